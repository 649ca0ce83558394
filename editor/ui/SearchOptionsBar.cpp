/*
 * Builds the search options row and turns its controls into catalogue search settings. The
 * constructor creates the check boxes, the three combo boxes and the hidden message label, sets
 * them from the given SearchOptions and connects them to the bar's two signals. Options, Filter
 * and Files read the controls back by casting combo indexes to the catalogue enums, so item order
 * is part of the contract. SetFileNames fills the file list after construction, and FilesKey and
 * RestoreFilter turn the Show and Files choice into a settings string and back without emitting
 * any signal.
 */
#include "editor/ui/SearchOptionsBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

namespace {

template <typename Control>
Control* Named(Control* control, int id)
{
    // The objectName is the control id in decimal, e.g. "1030" for IDC_MATCH_CASE, so a control
    // can be found by its id.
    control->setObjectName(QString::number(id));
    return control;
}

} // namespace

SearchOptionsBar::SearchOptionsBar(const localisation::CLanguage* strings, const catalogue::SearchOptions& options,
                                   QWidget* parent)
    : QWidget(parent)
{
    // Each caption comes from the UI string table by key, with the English fallback used by
    // UiString when the table has no entry.
    auto text = [strings](const char16_t* key, const char* fallback) { return UiString(strings, key, fallback); };
    m_matchCase = Named(new QCheckBox(text(u"IDS_MATCH_CASE", "Match &case"), this), IDC_MATCH_CASE);
    m_wholeWord = Named(new QCheckBox(text(u"IDS_WHOLE_WORD", "&Whole word"), this), IDC_WHOLE_WORD);
    m_regularExpression =
        Named(new QCheckBox(text(u"IDS_REGULAR_EXPRESSION", "Regular e&xpression"), this), IDC_REGULAR_EXPRESSION);

    // Items stand in the order of SearchScope and RowFilter.
    m_lookIn = Named(new QComboBox(this), IDC_LOOK_IN);
    m_lookIn->addItem(text(u"IDS_LOOK_IN_BOTH", "English and translation"));
    m_lookIn->addItem(text(u"IDS_LOOK_IN_ENGLISH", "English only"));
    m_lookIn->addItem(text(u"IDS_LOOK_IN_TRANSLATION", "Translation only"));
    m_show = Named(new QComboBox(this), IDC_SHOW);
    // Options() and Filter() turn these indexes straight into enum values, so inserting, removing
    // or reordering an item shifts every later value.
    m_show->addItem(text(u"IDS_SHOW_ALL", "All strings"));
    m_show->addItem(text(u"IDS_SHOW_UNTRANSLATED", "Untranslated"));
    m_show->addItem(text(u"IDS_SHOW_EDITED", "Edited in this run"));
    m_show->addItem(text(u"IDS_SHOW_WARNINGS", "With warnings"));
    m_show->addItem(text(u"IDS_SHOW_MACHINE", "Machine-made, unchecked"));
    // The first two items stand for all files and all but LinguaDesk's own
    // string table, the catalogue's files follow.
    m_files = Named(new QComboBox(this), IDC_FILES);
    m_files->addItem(text(u"IDS_FILES_ALL", "All files"));
    m_files->addItem(text(u"IDS_FILES_NOT_OWN", "All but LinguaDesk's own strings"));
    // With a minimum contents length of 16 characters, long file names added later do not force
    // the combo, and so the window, wider.
    m_files->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_files->setMinimumContentsLength(16);

    auto* lookInLabel = new QLabel(text(u"IDS_LOOK_IN", "Look &in:"), this);
    lookInLabel->setBuddy(m_lookIn);
    auto* showLabel = new QLabel(text(u"IDS_SHOW", "S&how:"), this);
    showLabel->setBuddy(m_show);
    auto* filesLabel = new QLabel(text(u"IDS_FILES", "&Files:"), this);
    filesLabel->setBuddy(m_files);

    m_message = Named(new QLabel(this), IDC_MESSAGE);
    m_message->setWordWrap(true);
    // Red text marks a search that could not run; the label stays hidden until ShowMessage gets a
    // non-empty text.
    m_message->setStyleSheet(QStringLiteral("color: #b00020;"));
    m_message->setVisible(false);

    // Only the search options are taken from `options`; Show and Files start at item 0 (all
    // strings, all files) until RestoreFilter sets them.
    m_matchCase->setChecked(options.matchCase);
    m_wholeWord->setChecked(options.wholeWord);
    m_regularExpression->setChecked(options.regularExpression);
    m_lookIn->setCurrentIndex(static_cast<int>(options.scope));

    // Rows, so the captions fit a window of the smallest width too.
    auto* switches = new QHBoxLayout;
    switches->setContentsMargins(0, 0, 0, 0);
    switches->addWidget(m_matchCase);
    switches->addWidget(m_wholeWord);
    switches->addWidget(m_regularExpression);
    switches->addStretch(1);
    auto* choices = new QHBoxLayout;
    choices->setContentsMargins(0, 0, 0, 0);
    choices->addWidget(lookInLabel);
    choices->addWidget(m_lookIn);
    choices->addSpacing(12);
    choices->addWidget(showLabel);
    choices->addWidget(m_show);
    choices->addStretch(1);
    // A row of its own: file names are long, and the window's smallest width stays.
    auto* files = new QHBoxLayout;
    files->setContentsMargins(0, 0, 0, 0);
    files->addWidget(filesLabel);
    files->addWidget(m_files, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(switches);
    layout->addLayout(choices);
    layout->addLayout(files);
    layout->addWidget(m_message);

    // Search option changes and filter changes go to separate signals, so a listener can re-filter
    // without searching again.
    for (QCheckBox* box : {m_matchCase, m_wholeWord, m_regularExpression})
        connect(box, &QCheckBox::toggled, this, &SearchOptionsBar::optionsChanged);
    connect(m_lookIn, &QComboBox::currentIndexChanged, this, &SearchOptionsBar::optionsChanged);
    connect(m_show, &QComboBox::currentIndexChanged, this, &SearchOptionsBar::filterChanged);
    connect(m_files, &QComboBox::currentIndexChanged, this, &SearchOptionsBar::filterChanged);
}

catalogue::SearchOptions SearchOptionsBar::Options() const
{
    catalogue::SearchOptions options;
    options.matchCase = m_matchCase->isChecked();
    options.wholeWord = m_wholeWord->isChecked();
    options.regularExpression = m_regularExpression->isChecked();
    // The look-in index converts back to SearchScope by position, e.g. item 2 becomes the third
    // enumerator.
    options.scope = static_cast<catalogue::SearchScope>(m_lookIn->currentIndex());
    return options;
}

catalogue::RowFilter SearchOptionsBar::Filter() const
{
    // The RowFilter value is the Show combo index, so it depends on the item order set in the
    // constructor.
    return static_cast<catalogue::RowFilter>(m_show->currentIndex());
}

namespace {

// Items 0 ("All files") and 1 ("All but LinguaDesk's own strings") always lead the Files combo,
// and catalogue files start at this index.
constexpr int kFixedFileItems = 2;

} // namespace

catalogue::FileChoice SearchOptionsBar::Files() const
{
    catalogue::FileChoice choice;
    const int item = m_files->currentIndex();
    // Item 0, and -1 for an empty combo, both leave the FileChoice as it was constructed.
    if (item == 1)
        choice.kind = catalogue::FileChoice::Kind::AllButOwnStrings;
    else if (item >= kFixedFileItems) {
        choice.kind = catalogue::FileChoice::Kind::One;
        // The file index counts from the first catalogue name, e.g. combo item 4 is file 2 of the
        // list given to SetFileNames.
        choice.file = static_cast<std::size_t>(item - kFixedFileItems);
    }
    return choice;
}

void SearchOptionsBar::SetFileNames(const QStringList& names)
{
    // While the list is rebuilt, the blocker stops currentIndexChanged, so no filterChanged is
    // emitted; the caller must re-filter if needed.
    const QSignalBlocker quiet(m_files);
    // Removes only the catalogue file names from the end, keeping both fixed items, so calling
    // this again with new names replaces the old ones.
    while (m_files->count() > kFixedFileItems)
        m_files->removeItem(m_files->count() - 1);
    m_files->addItems(names);
    // Any earlier file choice falls back to all files, because the old index may now point at a
    // different file.
    m_files->setCurrentIndex(0);
}

QString SearchOptionsBar::FilesKey() const
{
    const int item = m_files->currentIndex();
    // A chosen file is kept by its shown name, e.g. "file:" followed by "menus.rc"; RestoreFilter
    // looks that name up again.
    if (item >= kFixedFileItems)
        return QStringLiteral("file:") + m_files->currentText();
    // Item 0, and also -1, is saved as "all".
    return item == 1 ? QStringLiteral("notOwn") : QStringLiteral("all");
}

void SearchOptionsBar::RestoreFilter(catalogue::RowFilter filter, const QString& filesKey)
{
    const QSignalBlocker quietShow(m_show);
    const QSignalBlocker quietFiles(m_files);
    const int show = static_cast<int>(filter);
    // A stored filter outside the Show items, e.g. from a settings file, falls back to item 0 (all
    // strings).
    m_show->setCurrentIndex(show >= 0 && show < m_show->count() ? show : 0);
    int item = 0;
    if (filesKey == QLatin1String("notOwn"))
        item = 1;
    else if (filesKey.startsWith(QLatin1String("file:"))) {
        // mid(5) removes the five characters of "file:". The match is exact and case-sensitive, so
        // a renamed file is not found.
        const int found = m_files->findText(filesKey.mid(5), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        // A match on one of the two fixed captions is not accepted as a file, and the choice falls
        // back to all files.
        item = found >= kFixedFileItems ? found : 0;
    }
    m_files->setCurrentIndex(item);
}

void SearchOptionsBar::ShowMessage(const QString& text)
{
    m_message->setText(text);
    // Hiding the label on empty text means the layout gives up its row until the next message.
    m_message->setVisible(!text.isEmpty());
}

QString SearchOptionsBar::Message() const
{
    return m_message->text();
}

} // namespace lingua::editor::ui
