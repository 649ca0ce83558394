/*
 * Shows the user's spelling words in a sorted list with multiple selection, adds typed words and
 * removes selected ones, and on OK writes back only what changed since the dialog opened. The
 * words read in the constructor are kept in m_shownFirst; accept compares the list's current words
 * with them to make the added and removed sets it passes to ChangeUserWords. A failed read is
 * shown in the problem label, and a failed write in a message box, with the dialog left open.
 */
#include "editor/ui/UserWordsDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <iterator>
#include <set>

#include "editor/catalogue/UserWordList.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

UserWordsDlg::UserWordsDlg(const localisation::CLanguage* strings, bool rightToLeft, std::string path, QWidget* parent)
    : QDialog(parent), m_strings(strings), m_rightToLeft(rightToLeft), m_path(std::move(path)),
      m_words(new QListWidget(this)), m_newWord(new QLineEdit(this)), m_problem(new QLabel(this))
{
    setObjectName(QStringLiteral("userWords"));
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setWindowTitle(WithoutMnemonic(UiString(strings, u"IDS_USER_WORDS", "&Your spelling words")));
    // Each control's objectName is its id as decimal text, so it can be found by that id.
    m_words->setObjectName(QString::number(IDC_WORDS));
    m_words->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With sorting on, a word added later takes its sorted place.
    m_words->setSortingEnabled(true);
    std::string reason;
    // ReadUserWordList fills m_shownFirst and, on failure, `reason`, which the message below shows
    // beside the path.
    const bool read = catalogue::ReadUserWordList(m_path, m_shownFirst, reason);
    for (const std::string& word : m_shownFirst)
        m_words->addItem(QString::fromStdString(word));
    m_newWord->setObjectName(QString::number(IDC_NEW_WORD));
    m_problem->setObjectName(QString::number(IDC_WORD_PROBLEM));
    m_problem->hide();
    if (!read) {
        // OK will refuse too: the file is never written over from an empty list.
        m_problem->setText(UiString(strings, u"IDS_USER_WORDS_NOT_READ", "Your words could not be read:") +
                           QLatin1Char('\n') + QString::fromStdString(m_path + " (" + reason + ")"));
        m_problem->show();
    }

    auto* add = new QPushButton(UiString(strings, u"IDS_ADD_WORD", "&Add"), this);
    add->setObjectName(QString::number(IDC_ADD_WORD));
    auto* remove = new QPushButton(UiString(strings, u"IDS_REMOVE_WORDS", "&Remove"), this);
    remove->setObjectName(QString::number(IDC_REMOVE_WORDS));
    connect(add, &QPushButton::clicked, this, [this] { AddTyped(); });
    connect(remove, &QPushButton::clicked, this, &UserWordsDlg::RemoveSelected);
    // Enter in the field adds the word rather than closing the dialog.
    connect(m_newWord, &QLineEdit::returnPressed, this, [this] { AddTyped(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(UiString(strings, u"IDS_OK", "&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(UiString(strings, u"IDS_CANCEL", "Ca&ncel"));
    // With auto-default off, Enter in the word field reaches its returnPressed handler instead of
    // pressing OK.
    for (QAbstractButton* button : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setAutoDefault(false);
    // Goes to the override of accept, which writes the file before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &UserWordsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_words, 0, 0, 1, 2);
    layout->addWidget(m_newWord, 1, 0);
    layout->addWidget(add, 1, 1);
    layout->addWidget(m_problem, 2, 0, 1, 2);
    layout->addWidget(remove, 3, 1);
    layout->addWidget(buttons, 4, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    resize(360, 420);
}

QStringList UserWordsDlg::Words() const
{
    QStringList words;
    for (int i = 0; i < m_words->count(); ++i)
        words << m_words->item(i)->text();
    return words;
}

bool UserWordsDlg::AddTyped()
{
    // UserWord yields the word to store, or nothing when the typed text is not one word.
    const std::optional<std::string> word = catalogue::UserWord(m_newWord->text().toStdString());
    if (!word) {
        m_problem->setText(UiString(m_strings, u"IDS_NOT_A_WORD", "One word, without blanks."));
        m_problem->show();
        return false;
    }
    m_problem->hide();
    const QString text = QString::fromStdString(*word);
    // A word already listed is not added twice; the match is exact and case-sensitive, so "Word"
    // and "word" both stay.
    if (m_words->findItems(text, Qt::MatchExactly).isEmpty())
        m_words->addItem(text);
    // The field is cleared only on success, so rejected text stays for correction.
    m_newWord->clear();
    return true;
}

void UserWordsDlg::RemoveSelected()
{
    // Deleting the items takes them out of the list widget.
    qDeleteAll(m_words->selectedItems());
}

void UserWordsDlg::accept()
{
    // The set sorts and removes duplicates, as std::set_difference needs sorted ranges. With {a,
    // b} read and {b, c} listed, added is {c} and removed is {a}.
    std::set<std::string> words;
    for (const QString& word : Words())
        words.insert(word.toStdString());
    // Only what was changed here changes the file: words it gained meanwhile stay.
    std::set<std::string> added;
    std::set<std::string> removed;
    std::set_difference(words.begin(), words.end(), m_shownFirst.begin(), m_shownFirst.end(),
                        std::inserter(added, added.end()));
    std::set_difference(m_shownFirst.begin(), m_shownFirst.end(), words.begin(), words.end(),
                        std::inserter(removed, removed.end()));
    std::string reason;
    if (!catalogue::ChangeUserWords(m_path, added, removed, reason)) {
        MessageRequest request;
        request.caption = ApplicationTitle();
        request.text = UiString(m_strings, u"IDS_USER_WORDS_NOT_WRITTEN", "Your words could not be written:") +
                       QLatin1Char('\n') + QString::fromStdString(m_path) + QLatin1Char('\n') +
                       QString::fromStdString(reason);
        request.rightToLeft = m_rightToLeft;
        MessageBoxes::Show(this, request);
        // Returning without QDialog::accept keeps the dialog open with the user's changes.
        return;
    }
    QDialog::accept();
}

} // namespace lingua::editor::ui
