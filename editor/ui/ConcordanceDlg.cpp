/*
 * Lets the user look up a phrase in the catalogue and the translation memory, and lists each hit
 * with its English text, its translation and where it came from. The constructor builds the phrase
 * box, the default Search button, the three-column hit list with its row-details panel and a Close
 * button. Both Search and Return run Find. Find clears the list, converts the phrase to UTF-8 and
 * asks FindConcordance for at most kMostHits hits.
 */
#include "editor/ui/ConcordanceDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/session/Concordance.h"
#include "editor/ui/UiString.h"

#include "editor/ui/RowDetails.h"
#include "editor/ui/SharedColumns.h"
#include "editor/ui/WindowSizes.h"

namespace lingua::editor::ui {

ConcordanceDlg::ConcordanceDlg(const catalogue::AppContext& context, memory::ITranslationMemory* memory,
                               QWidget* parent)
    : QDialog(parent), m_context(context), m_memory(memory), m_phrase(new QLineEdit(this)),
      m_find(new QPushButton(this)), m_hits(new QTreeWidget(this))
{
    const localisation::CLanguage* strings = context.uiStringTable.get();
    setWindowTitle(WithoutMnemonic(UiString(strings, u"IDS_CONCORDANCE", "&Concordance")));
    setLayoutDirection(context.uiRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    m_phrase->setObjectName(QString::number(IDC_PHRASE));
    m_find->setObjectName(QString::number(IDC_FIND));
    m_hits->setObjectName(QString::number(IDC_HITS));
    m_find->setText(UiString(strings, u"IDS_SEARCH", "&Search"));
    m_find->setDefault(true);
    m_hits->setHeaderLabels({UiString(strings, u"IDS_ENGLISH", "English"),
                             UiString(strings, u"IDS_TEXT", "Translation"),
                             UiString(strings, u"IDS_CONCORDANCE_FROM", "From")});
    m_hits->setRootIsDecorated(false);
    ShareColumns(m_hits, m_hits->header(), TextColumnShapes(3, {EnglishColumn, TranslationColumn, FromColumn}));
    auto* close = new QPushButton(UiString(strings, u"IDS_CLOSE", "Close"), this);
    close->setObjectName(QString::number(IDC_CLOSE));
    auto* top = new QHBoxLayout;
    top->addWidget(m_phrase, 1);
    top->addWidget(m_find);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_hits, 1);
    layout->addWidget(MakeRowDetails(m_hits, {EnglishColumn, TranslationColumn, FromColumn},
                                     UiString(strings, u"IDS_ROW_DETAILS", "The chosen row"), this));
    layout->addLayout(bottom);
    resize(WithinScreen(this, QSize(900, 520)));
    connect(m_find, &QPushButton::clicked, this, &ConcordanceDlg::Find);
    connect(m_phrase, &QLineEdit::returnPressed, this, &ConcordanceDlg::Find);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void ConcordanceDlg::Find()
{
    // Each search clears the old hits first, so the list only ever shows the latest search.
    m_hits->clear();
    const std::string phrase = Utf16ToUtf8(m_phrase->text().toStdU16String());
    std::vector<session::ConcordanceHit> hits;
    session::FindConcordance(m_context.catalogue, m_memory, phrase, kMostHits,
                             hits); // a failing memory leaves its part out
    const QString memoryName = UiString(m_context.uiStringTable.get(), u"IDS_FROM_MEMORY", "translation memory");
    for (const session::ConcordanceHit& hit : hits) {
        QString from = QString::fromStdString(hit.origin);
        // Memory hits are labelled with the localised memory name, followed by ": " and their
        // origin when they have one. Catalogue hits show only their origin.
        if (hit.fromMemory)
            from = memoryName + (from.isEmpty() ? QString() : QStringLiteral(": ") + from);
        new QTreeWidgetItem(m_hits, {QString::fromStdString(hit.english), QString::fromStdString(hit.text), from});
    }
}

} // namespace lingua::editor::ui
