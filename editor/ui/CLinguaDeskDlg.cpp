/*
 * The main window: a search field, a result list of English texts with their translations, an
 * optional editor pane under the list and a status line. Menus, buttons and shortcuts all reach a
 * table of id-range handlers through OnCommand, and the helper command objects handle whatever
 * that table does not cover. Edits go to the edit session as batches, from either the modal
 * CEditDlg or the pane. The session reports every applied batch back through an observer adapter
 * into OnEditsApplied, which either refreshes the status or refills the list. Ending with Accepted
 * means a language switch, after which the owner opens a fresh window at m_savedRect.
 */
#include "editor/ui/CLinguaDeskDlg.h"

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/FileFilter.h"
#include "editor/catalogue/LanguageSetup.h"
#include "editor/session/EditSession.h"
#include "editor/ui/AlsoReplaces.h"
#include "editor/ui/AppIcon.h"
#include "editor/ui/CEditDlg.h"
#include "editor/ui/EditObserverAdapter.h"
#include "editor/ui/EditQuality.h"
#include "editor/ui/EditorPane.h"
#include "editor/ui/ExchangeCommands.h"
#include "editor/ui/InstallationChoice.h"
#include "editor/ui/JournalStartup.h"
#include "editor/ui/MainMenu.h"
#include "editor/ui/MemoryCommands.h"
#include "editor/ui/QualityCommands.h"
#include "editor/ui/QualityFileCommands.h"
#include "editor/ui/ResultCellDelegate.h"
#include "editor/ui/ResultList.h"
#include "editor/ui/RevisionCommands.h"
#include "editor/ui/SearchOptionsBar.h"
#include "editor/ui/TextMatchers.h"
#include "editor/ui/TranslatorCommands.h"
#include "editor/ui/UiString.h"
#include "editor/ui/UserSettings.h"
#include "editor/ui/WindowSizes.h"

namespace lingua::editor::ui {

using ui::ResultRow;

namespace {

// The catalogue and session work in UTF-8 std::string, so Qt text is converted through UTF-16.
std::string Utf8(const QString& text)
{
    return lingua::Utf16ToUtf8(text.toStdU16String());
}

// Controls are named by their numeric id as text, so each one can be found by its id.
QString IdName(int id)
{
    return QString::number(id);
}

} // namespace

// With no session given, the window makes one over the context's catalogue and quality data and
// owns it; m_session points at whichever is in use, so the rest of the code only ever uses
// m_session.
CLinguaDeskDlg::CLinguaDeskDlg(catalogue::AppContext& context, std::string programFolder, int versionPosition,
                               const QRect& savedRect, QWidget* parent, session::EditSession* session)
    : QDialog(parent), m_context(context), m_programFolder(std::move(programFolder)),
      m_ownSession(session ? nullptr : std::make_unique<session::EditSession>(context.catalogue, context.quality)),
      m_session(session ? session : m_ownSession.get()), m_versionPosition(versionPosition), m_savedRect(savedRect)
{
    // The adapter calls OnEditsApplied for every batch the session applies, including the batches
    // this window starts itself.
    m_editObserver = std::make_unique<ui::EditObserverAdapter>(
        *m_session, [this](const session::EditOutcome& outcome) { OnEditsApplied(outcome); });
    // Mirroring is decided once, before any control exists.
    if (m_context.uiRightToLeft)
        setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("LinguaDesk"));
    setSizeGripEnabled(true);
    m_revisionCommands = new ui::RevisionCommands(this, m_context, m_programFolder);
    m_revisionCommands->SetSession(m_session);
    m_installationCommands = new ui::InstallationCommands(this, m_context.uiStringTable.get(), m_programFolder);
    m_qualityFileCommands = new ui::QualityFileCommands(this, m_context, m_programFolder);
    // The scope is built only when an exchange command runs, so it sees the filter, file choice
    // and check kinds current at that moment; m_options and m_translatorCommands do not exist yet
    // at this point, which is why they are read inside the lambda.
    m_exchangeCommands = new ui::ExchangeCommands(this, m_context, *m_session, m_programFolder, [this] {
        exchange::ExchangeScope scope;
        scope.filter = m_options->Filter();
        scope.files = m_options->Files();
        scope.versions = &m_versions;
        scope.checks = m_translatorCommands->CheckKinds();
        scope.machineMade = [this](const std::string& code, std::string_view english) {
            return m_session->IsMachineMade({code, std::string(english)});
        };
        return scope;
    });
    // RegisterCommands only stores lambdas; the ones that use m_memoryCommands or
    // m_translatorCommands run only after both are created below.
    RegisterCommands();
    CreateControls();
    m_memoryCommands = new ui::MemoryCommands(this, m_context, *m_session, *m_revisionCommands);
    // The translator commands reach the window only through these pointers and callbacks, so
    // m_list and m_options must already exist, which CreateControls has ensured.
    ui::TranslatorWindow window;
    window.window = this;
    window.list = m_list;
    window.options = m_options;
    window.revisionCommands = m_revisionCommands;
    window.versions = &m_versions;
    window.session = m_session;
    window.editRow = [this](int row, bool& goOn) { return EditRow(row, goOn); };
    window.editEntry = [this](const catalogue::TextEntry& entry) { return EditEntry(entry); };
    window.refill = [this] { RefillList(); };
    window.showFileColumn = [this](bool shown) { ShowFileColumn(shown); };
    m_translatorCommands = new ui::TranslatorCommands(m_context, m_programFolder, std::move(window));
    // InitDialog comes last because it reads the translator commands (check kinds, file column)
    // and, through BuildMenu, every command helper.
    InitDialog();
}

CLinguaDeskDlg::~CLinguaDeskDlg() = default;

// Keys are plain ASCII strings, widened to UTF-16 for the string table lookup.
QString CLinguaDeskDlg::Ui(const char* key) const
{
    return ui::UiString(m_context.uiStringTable.get(), lingua::Utf8ToUtf16(key));
}

void CLinguaDeskDlg::CreateControls()
{
    m_searchText = new QLineEdit(this);
    m_searchText->setObjectName(IdName(IDC_SEARCH_TEXT));

    m_searchButton = new QPushButton(QStringLiteral("Search"), this);
    m_searchButton->setObjectName(IdName(IDC_SEARCH));
    m_searchButton->setDefault(true);

    m_list = new ui::ResultList(this);
    m_list->setObjectName(IdName(IDC_RESULTS));
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setWordWrap(false);
    m_list->setItemDelegate(new ui::ResultCellDelegate(m_list));
    m_list->verticalHeader()->setVisible(false);
    // Each row is the font's height plus 6 pixels tall.
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->horizontalHeader()->setSectionsClickable(true);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->horizontalHeader()->setSortIndicatorShown(false);
    // Enter in the list searches, like everywhere else in the window.
    m_list->installEventFilter(this);
    // Tab and Shift+Tab leave the list instead of walking its cells.
    m_list->setTabKeyNavigation(false);
    // The pane's visibility comes from the saved user settings; m_paneOn also decides whether
    // editing a row opens a dialog or moves the focus into the pane.
    m_pane = new ui::EditorPane(m_context, *m_session, this);
    m_paneOn = ui::UserSettings::LoadEditorPane();
    m_pane->setVisible(m_paneOn);

    m_saveButton = new QPushButton(QStringLiteral("Save"), this);
    m_saveButton->setObjectName(IdName(IDC_SAVE));
    // Save and Cancel are never auto-default, so Enter keeps pressing Search, the default button.
    m_saveButton->setAutoDefault(false);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(IdName(IDC_CANCEL));
    m_cancelButton->setAutoDefault(false);

    // Receives the row count; nothing shows or reads it.
    m_count = new QLabel(QStringLiteral("Static"), this);
    m_count->setObjectName(IdName(IDC_COUNT));
    m_count->setVisible(false);
    m_status = new QLabel(this);
    m_status->setObjectName(IdName(IDC_STATUS));

    m_menuBar = new QMenuBar(this);
    m_menu = new ui::MainMenu(m_menuBar, m_context, m_versions, [this](int id) { OnCommand(id); });
    m_sort = new ui::SortArrow(m_list);

    m_options = new ui::SearchOptionsBar(m_context.uiStringTable.get(), ui::UserSettings::LoadSearchOptions(), this);

    // Each of the three buttons is at least 24 average characters wide; with 7-pixel characters
    // that is 168 pixels.
    const int buttonWidth = fontMetrics().averageCharWidth() * 24;
    for (QPushButton* button : {m_searchButton, m_saveButton, m_cancelButton})
        button->setMinimumWidth(buttonWidth);

    // The layout keeps what a resize must do: list and search text grow,
    // Search stays at the right, Save and Cancel stay in the lower corner.
    auto* top = new QHBoxLayout;
    top->addWidget(m_searchText, 1);
    top->addWidget(m_searchButton);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_count);
    // takes the room between the left edge and the buttons, never more
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_saveButton);
    bottom->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menuBar);
    layout->addLayout(top);
    layout->addWidget(m_options);
    // the pane under the list; the user moves the border between them
    m_listAndPane = new QSplitter(Qt::Vertical, this);
    m_listAndPane->setObjectName(QStringLiteral("listAndPane"));
    m_listAndPane->setChildrenCollapsible(false);
    m_listAndPane->addWidget(m_list);
    m_listAndPane->addWidget(m_pane);
    // the list keeps more rows than the pane takes lines
    m_listAndPane->setStretchFactor(0, 3);
    m_listAndPane->setStretchFactor(1, 2);
    layout->addWidget(m_listAndPane, 1);
    layout->addLayout(bottom);

    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // The default size is cut down to fit the screen; a saved geometry may replace it later in
    // InitDialog.
    resize(ui::WithinScreen(this, QSize(kDefaultWidth, kDefaultHeight)));

    connect(m_searchButton, &QPushButton::clicked, this, [this] { OnCommand(IDC_SEARCH); });
    // Ctrl+S and the Save button run the same IDC_SAVE command.
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this] { OnCommand(IDC_SAVE); });
    // Ctrl+F (the platform's Find key) from anywhere in the window: the search
    // text, selected so that typing starts a new search.
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        m_searchText->setFocus(Qt::ShortcutFocusReason);
        m_searchText->selectAll();
    });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { OnCommand(IDC_SAVE); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { OnCommand(IDC_CANCEL); });
    connect(m_options, &ui::SearchOptionsBar::optionsChanged, this, [this] { OnOptionsChanged(); });
    connect(m_options, &ui::SearchOptionsBar::filterChanged, this, [this] { OnFilterChanged(); });
    connect(m_list, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnRowDoubleClicked(index.row()); });
    // A new current row or a reset model refreshes the pane; ShowCurrentInPane returns at once
    // while the pane is off.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowCurrentInPane(); });
    connect(m_list->model(), &QAbstractItemModel::modelReset, this, [this] { ShowCurrentInPane(); });
    connect(m_pane, &ui::EditorPane::accepted, this, [this](const QString& text) { OnPaneAccepted(text); });
}

void CLinguaDeskDlg::InitDialog()
{
    const QIcon icon = ui::AppIcon();
    setWindowIcon(icon);

    // The version lists are loaded before BuildMenu, which builds the version menu from them at
    // m_versionPosition.
    m_versions.LoadVersionLists(m_programFolder);
    BuildMenu();

    QString textHeader = Ui("IDS_TEXT");
    // A table that gives "English Text" for IDS_TEXT leaves the translation header empty, and then
    // no language name is added to it either.
    if (textHeader == QLatin1String("English Text"))
        textHeader.clear();
    // The language being edited, in the title and over its column.
    if (const catalogue::LanguageInfo* language = m_context.currentLanguage) {
        const QString name = ui::LanguageName(m_context.uiStringTable.get(), language->code, language->name);
        if (!name.isEmpty()) {
            setWindowTitle(QStringLiteral("LinguaDesk \u2014 ") + name);
            if (!textHeader.isEmpty())
                textHeader += QStringLiteral(" \u2014 ") + name;
        }
    }
    m_list->SetHeaders(Ui("IDS_ENGLISH"), textHeader);
    ui::RowStates states;
    // A row without a catalogue entry is never marked as warned; otherwise its warnings are judged
    // under the check kinds chosen at the time the row is drawn.
    states.warned = [this](const ui::ResultRow& row) {
        return row.entry &&
               m_context.quality.RowWarningsOf(m_context.catalogue, *row.entry, m_translatorCommands->CheckKinds());
    };
    states.warningSign = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    states.untranslated = ui::UiString(m_context.uiStringTable.get(), u"IDS_ROW_UNTRANSLATED", "Untranslated");
    states.withWarnings = ui::UiString(m_context.uiStringTable.get(), u"IDS_ROW_WARNINGS", "Translated, with warnings");
    states.translated = ui::UiString(m_context.uiStringTable.get(), u"IDS_ROW_TRANSLATED", "Translated");
    states.files = [this](const ui::ResultRow& row) { return FilesTip(row); };
    m_list->SetRowStates(std::move(states));
    // The columns share the list's width.
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The file column is shown only when the translator commands have it switched on.
    if (m_translatorCommands->FileColumnShown())
        ShowFileColumn(true);

    // File names are listed in the order of the catalogue's files.
    QStringList fileNames;
    for (std::size_t file = 0; file < m_context.catalogue.Files().size(); ++file)
        fileNames << QString::fromStdString(m_context.catalogue.FileName(file));
    m_options->SetFileNames(fileNames);
    // The saved row filter and file choice are restored only once the file names are set.
    m_options->RestoreFilter(ui::UserSettings::LoadRowFilter(), ui::UserSettings::LoadFileChoice());

    m_searchButton->setText(Ui("IDS_SEARCH"));
    m_searchText->setAccessibleName(ui::WithoutMnemonic(Ui("IDS_SEARCH")));
    m_list->setAccessibleName(ui::UiString(m_context.uiStringTable.get(), u"IDS_RESULT_LIST", "Strings found"));
    m_saveButton->setText(Ui("IDS_SAVE"));
    m_cancelButton->setText(Ui("IDS_CANCEL"));

    // A rect kept by an earlier window of this run (a language switch) wins over the saved
    // geometry; the first window gets an empty QRect of width 0 and so takes the saved settings.
    if (m_savedRect.width() > 0)
        setGeometry(m_savedRect);
    else
        restoreGeometry(ui::UserSettings::LoadWindowGeometry());
    m_listAndPane->restoreState(ui::UserSettings::LoadPaneSplitter());
    // The flag makes UpdateStatus count the language's rows now; later calls without it reuse
    // those counts.
    UpdateStatus(true);
    m_searchText->setFocus();
}

QString CLinguaDeskDlg::FilesTip(const ui::ResultRow& row) const
{
    const std::vector<std::size_t> files = ui::RowFiles(row);
    // A row found in no file gets no tip.
    if (files.empty())
        return {};
    // a row repeated in very many files names the first ones
    constexpr std::size_t kMostNamed = 20;
    // The heading is singular for one file and plural otherwise; with 25 files, 20 names follow it
    // and then a line holding an ellipsis.
    QString tip = files.size() == 1 ? ui::UiString(m_context.uiStringTable.get(), u"IDS_ROW_FILE", "Language file:")
                                    : ui::UiString(m_context.uiStringTable.get(), u"IDS_ROW_FILES", "Language files:");
    for (std::size_t i = 0; i < files.size() && i < kMostNamed; ++i)
        tip += QLatin1Char('\n') + QString::fromStdString(m_context.catalogue.FileName(files[i]));
    if (files.size() > kMostNamed)
        tip += QStringLiteral("\n…");
    return tip;
}

void CLinguaDeskDlg::ShowFileColumn(bool shown)
{
    // Column 2 is the file column; a sort on it is cleared before the column goes, and the column
    // is removed by passing an empty header and no text function.
    if (!shown) {
        if (m_sort->Column() == 2)
            m_sort->Clear();
        m_list->SetFileColumn({}, {});
        return;
    }
    // The column's text joins the names of every file the row occurs in, separated by ", ".
    m_list->SetFileColumn(ui::UiString(m_context.uiStringTable.get(), u"IDS_FILE_COLUMN_HEADER", "Language file"),
                          [this](const ui::ResultRow& row) {
                              QStringList names;
                              for (std::size_t file : ui::RowFiles(row))
                                  names << QString::fromStdString(m_context.catalogue.FileName(file));
                              return names.join(QStringLiteral(", "));
                          });
}

void CLinguaDeskDlg::RegisterCommands()
{
    // Each handler covers the ids from first to last inclusive; `one` makes a range of a single id
    // whose handler ignores the id it is given.
    const auto one = [this](int id, std::function<void()> run) {
        m_commands.push_back({id, id, [run = std::move(run)](int) { run(); }});
    };
    // The language, version and check ranges pass the id on, so each handler can tell which item
    // was chosen.
    m_commands.push_back({ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST, [this](int id) { OnLanguageCommand(id); }});
    m_commands.push_back({ID_VERSION_ALL, ID_VERSION_LAST, [this](int id) { OnVersionCommand(id); }});
    // The check range has one id per check kind, starting at ID_CHECK_FIRST; with 5 kinds it runs
    // from ID_CHECK_FIRST to ID_CHECK_FIRST + 4.
    m_commands.push_back({ID_CHECK_FIRST, ID_CHECK_FIRST + catalogue::kCheckKindCount - 1,
                          [this](int id) { m_translatorCommands->ToggleCheckKind(id); }});
    one(IDC_SEARCH, [this] { OnSearch(); });
    one(IDC_SAVE, [this] { m_revisionCommands->Save(); });
    one(IDC_CANCEL, [this] { OnCancel(); });
    one(ID_EXPORT_FILE, [this] { m_revisionCommands->ExportToFile(); });
    one(ID_EXPORT_TEXT, [this] { m_revisionCommands->ExportToText(); });
    one(ID_REPORT, [this] { m_revisionCommands->Report(); });
    one(ID_REVISION_NOTE, [this] { m_revisionCommands->RevisionNote(); });
    one(ID_DEBUG_MARKING, [this] { OnDebugMarking(); });
    one(ID_NEXT_UNTRANSLATED, [this] { m_translatorCommands->NextUntranslated(true); });
    one(ID_PREVIOUS_UNTRANSLATED, [this] { m_translatorCommands->NextUntranslated(false); });
    one(ID_UNDO_EDIT, [this] { m_translatorCommands->UndoEdit(); });
    one(ID_PENDING_EDITS, [this] { m_translatorCommands->PendingEdits(); });
    one(ID_STATISTICS, [this] { m_translatorCommands->Statistics(); });
    one(ID_HISTORY, [this] { m_translatorCommands->History(); });
    one(ID_QUALITY_VIEW, [this] { m_translatorCommands->QualityView(); });
    one(ID_SPELLING_DICTIONARY, [this] { m_translatorCommands->SpellingDictionary(); });
    one(ID_EDITOR_PANE, [this] { OnEditorPane(); });
    one(ID_FILE_COLUMN, [this] { m_translatorCommands->ToggleFileColumn(); });
    one(ID_PRETRANSLATE, [this] { m_memoryCommands->PreTranslate(false); });
    one(ID_PRETRANSLATE_MACHINE, [this] { m_memoryCommands->PreTranslate(true); });
    one(ID_CONCORDANCE, [this] { m_memoryCommands->Concordance(); });
    one(ID_MEMORY_IMPORT, [this] { m_memoryCommands->ImportTmx(); });
    one(ID_MEMORY_EXPORT, [this] { m_memoryCommands->ExportTmx(); });
    one(ID_SHARED_MEMORY, [this] { m_memoryCommands->SharedMemory(); });
    m_commands.push_back(
        {ID_REFERENCE_FIRST, ID_REFERENCE_LAST, [this](int id) { m_memoryCommands->ToggleReferenceLanguage(id); }});
}

bool CLinguaDeskDlg::OnCommand(int id)
{
    // The first range, in the order of registration, that holds the id runs it.
    for (const CommandHandler& command : m_commands) {
        if (id >= command.first && id <= command.last) {
            command.run(id);
            return true;
        }
    }
    // Ids outside every range go to the installation, exchange and quality-file commands in that
    // order, stopping at the first that takes the id; the result is false when none does.
    return m_installationCommands->OnCommand(id) || m_exchangeCommands->OnCommand(id) ||
           m_qualityFileCommands->OnCommand(id);
}

void CLinguaDeskDlg::OnCancel()
{
    // KeepDraft runs before MayClose, so the close-time question counts the pane's unsaved text;
    // when MayClose refuses, the window stays open.
    m_pane->KeepDraft(); // what the pane holds counts as typed work
    if (m_revisionCommands->MayClose())
        done(QDialog::Rejected);
}

void CLinguaDeskDlg::OnSearch()
{
    const QString text = m_searchText->text();
    // With a row or file filter chosen, an empty text lists every row it lets through.
    if (text.isEmpty() && m_options->Filter() == catalogue::RowFilter::All &&
        m_options->Files().kind == catalogue::FileChoice::Kind::All)
        return;
    const catalogue::SearchOptions options = m_options->Options();
    // An empty text, or plain search options, use the catalogue's own search; any other options
    // search with a matcher built from the text and options, under a deadline.
    if (text.isEmpty() || options.IsPlainSearch()) {
        m_resultSet = m_context.catalogue.Search(Utf8(text));
        m_options->ShowMessage(QString());
    } else {
        const ui::MatcherChoice choice = ui::MakeMatcher(text, options);
        if (!choice.matcher) {
            // The rows of the last search stay; the window says why.
            m_options->ShowMessage(
                ui::UiString(m_context.uiStringTable.get(), u"IDS_ERR_PATTERN", "Invalid regular expression: %1")
                    .replace(QLatin1String("%1"), choice.error));
            return;
        }
        // A pattern that backtracks without end must not freeze the window.
        constexpr int kSearchMilliseconds = 10000;
        // SearchEntries polls the lambda; after 10 seconds it stops and returns what it has found,
        // with `stopped` set.
        const QDeadlineTimer deadline(kSearchMilliseconds);
        catalogue::SearchResult result = catalogue::SearchEntries(m_context.catalogue, choice.matcher, options.scope,
                                                                  [&deadline] { return deadline.hasExpired(); });
        m_resultSet = std::move(result.entries);
        m_options->ShowMessage(result.stopped ? ui::UiString(m_context.uiStringTable.get(), u"IDS_ERR_SEARCH_STOPPED",
                                                             "The search took too long and was stopped; "
                                                             "the list shows what it found until then.")
                                              : QString());
    }
    // FillList applies the version, file and row filters to m_resultSet.
    FillList();
    m_count->setText(QStringLiteral("Count: %1").arg(m_list->rowCount()));
    // Without the flag, the status line reuses the counts from the last edit.
    UpdateStatus();
}

void CLinguaDeskDlg::FillList()
{
    ui::VersionFilter filter;
    // Without a selected version, the version filter stays empty.
    if (m_versions.Selected())
        filter = [this](std::string_view english) { return m_versions.IsShown(english); };
    const catalogue::CTextCatalogue& texts = m_context.catalogue;
    const catalogue::CheckKinds kinds = m_translatorCommands->CheckKinds();
    ui::PrepareRowWarnings(m_context, m_programFolder);
    catalogue::EntryFilter warned;
    // Warnings are computed for the whole result set only under the WithWarnings filter; under any
    // other filter `warned` stays empty.
    if (m_options->Filter() == catalogue::RowFilter::WithWarnings) {
        m_context.quality.FindRowWarnings(texts, m_resultSet, kinds);
        warned = [this, kinds](const catalogue::TextEntry& entry) {
            return m_context.quality.RowWarningsOf(m_context.catalogue, entry, kinds) != 0;
        };
    }
    // An entry counts as machine-made when the session says so for its English in the catalogue's
    // language.
    const catalogue::EntryFilter machineMade = [this, &texts](const catalogue::TextEntry& entry) {
        return m_session->IsMachineMade({texts.LanguageCode(), std::string(entry.english)});
    };
    // An entry is listed only when it passes both the file filter and the row filter.
    catalogue::EntryFilter entries = catalogue::BothFilters(
        catalogue::MakeFileFilter(m_options->Files(), texts),
        catalogue::MakeEntryFilter(m_options->Filter(), texts, kinds, std::move(warned), machineMade));
    m_list->SetRows(ui::FillRows(m_resultSet, filter, entries,
                                 [&texts](const catalogue::TextEntry& entry) { return texts.RowText(entry); }));
}

void CLinguaDeskDlg::OnRowDoubleClicked(int row)
{
    bool goOn = false;
    // Only an accepted edit whose dialog was closed by Ctrl+Enter moves on to the next
    // untranslated row.
    if (EditRow(row, goOn) && goOn)
        m_translatorCommands->NextUntranslated(true);
}

bool CLinguaDeskDlg::EditRow(int row, bool& goOn)
{
    goOn = false;
    // A row out of range opens nothing, and goOn stays false.
    if (row < 0 || row >= m_list->rowCount())
        return false;
    // With the pane on no dialog opens, since the pane already shows the current row; returning
    // false means nothing was saved, so the caller does not go on.
    if (m_paneOn) {
        m_pane->FocusTranslation(); // the pane shows the current row
        return false;
    }
    CEditDlg edit(m_context, m_context.uiRightToLeft, this);
    // Column 0 holds the English and column 1 the shown text; a fallback row shows the English in
    // place of a missing translation.
    PrepareEditDialog(edit, m_list->Text(row, 0), m_list->Text(row, 1), m_list->IsFallback(row),
                      m_list->Rows()[static_cast<std::size_t>(row)].entry);
    if (edit.exec() != QDialog::Accepted)
        return false;
    goOn = edit.GoOn();
    AcceptRowText(row, edit.ResultText());
    return true;
}

void CLinguaDeskDlg::AcceptRowText(int row, const QString& newText)
{
    // ApplyRowText sends the edit to the session and updates the row's shown text first; only then
    // are the rows picked by RowsToRemoveAfterEdit merged into the edited row.
    ApplyRowText(row, newText);
    const std::vector<ResultRow>& rows = m_list->Rows();
    std::vector<std::u16string> english(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        english[i] = rows[i].english;
    const std::vector<int> removed = ui::RowsToRemoveAfterEdit(english, row);
    m_list->MergeRows(row, removed); // the edited row stays the current one
    // The edit changed the language's counts, so they are counted again.
    UpdateStatus(true);
}

void CLinguaDeskDlg::OnEditorPane()
{
    m_paneOn = !m_paneOn;
    ui::UserSettings::SaveEditorPane(m_paneOn);
    // The menu action is found by its object name, "command" followed by the id; if none is found,
    // only the pane changes.
    if (auto* item = findChild<QAction*>(QStringLiteral("command%1").arg(ID_EDITOR_PANE)))
        item->setChecked(m_paneOn);
    m_pane->setVisible(m_paneOn);
    ShowCurrentInPane();
}

void CLinguaDeskDlg::ShowCurrentInPane()
{
    if (!m_paneOn)
        return;
    // With no current index the row is -1, and the pane shows nothing.
    const int row = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
    if (row < 0 || row >= m_list->rowCount()) {
        m_pane->ShowNothing();
        return;
    }
    const ResultRow& shown = m_list->Rows()[static_cast<size_t>(row)];
    ui::EditorPane::Aids aids;
    aids.kinds = m_translatorCommands->CheckKinds();
    // PrepareQuality may fill aids.notice along with the services.
    aids.services = ui::PrepareQuality(m_context, m_programFolder, &aids.notice, this);
    aids.languageNames = m_memoryCommands->LanguageNames();
    // Memory suggestions are offered only for a row with a catalogue entry, and only when the pane
    // has a place for them.
    aids.memoryToCome = shown.entry != nullptr;
    m_pane->ShowRow(shown, std::move(aids));
    if (shown.entry && m_pane->Suggestions())
        m_memoryCommands->OfferSuggestions(*m_pane->Suggestions(), *shown.entry);
}

void CLinguaDeskDlg::OnPaneAccepted(const QString& text)
{
    const int row = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
    // With no current row nothing is saved.
    if (row < 0)
        return;
    AcceptRowText(row, text);
    // Under the Untranslated filter the next row to do is the next
    // untranslated one (edited rows stay listed until the next search);
    // otherwise the translator goes through the list in order.
    const int current = m_list->currentIndex().row();
    const bool untranslatedOnly = m_options->Filter() == catalogue::RowFilter::Untranslated;
    // In a list of 10 rows with row 9 current and no Untranslated filter, next is -1, and the
    // last-row message shows.
    const int next = untranslatedOnly                   ? ui::NextUntranslatedRow(m_list->Rows(), current, true)
                     : current + 1 < m_list->rowCount() ? current + 1
                                                        : -1;
    if (next < 0) {
        m_options->ShowMessage(untranslatedOnly ? ui::UiString(m_context.uiStringTable.get(), u"IDS_NONE_UNTRANSLATED",
                                                               "No other untranslated row in the list.")
                                                : ui::UiString(m_context.uiStringTable.get(), u"IDS_LAST_ROW",
                                                               "That was the last row of the list."));
        // The pane is shown again with the current row as it was just saved.
        ShowCurrentInPane(); // what was saved
        return;
    }
    // The next row becomes the current one, is scrolled into view and gets the typing focus, and
    // the currentRowChanged signal loads it into the pane.
    const QModelIndex index = m_list->model()->index(next, 0);
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index);
    m_pane->FocusTranslation();
}

void CLinguaDeskDlg::PrepareEditDialog(CEditDlg& edit, const QString& english, const QString& shown, bool fallback,
                                       const catalogue::TextEntry* entry)
{
    edit.SetEnglishText(english);
    edit.SetTranslation(shown);
    // the English standing in for a missing translation is replaced by typing
    edit.SelectTranslationOnOpen(fallback);
    QString notice;
    // The quality services and any notice are prepared for each dialog, and the same services
    // serve both the warnings and the quality marks.
    const catalogue::CheckServices services = ui::PrepareQuality(m_context, m_programFolder, &notice, this);
    edit.AddWarningsAndGoOnKey(m_translatorCommands->CheckKinds(), &services, notice);
    ui::AddQualityMarks(edit, m_context.uiStringTable.get(), m_context.quality, services);
    // the other translations of the English that OK would replace
    const std::vector<session::ReplacedText> replaced =
        m_session->AlsoReplaces(Utf8(english), {}, fallback ? std::string() : Utf8(shown));
    // The replaced texts are captured by value, so the function keeps them for as long as the
    // dialog calls it.
    edit.AddAlsoReplaces([this, replaced](const QString& typed) {
        return ui::AlsoReplacesText(m_context.uiStringTable.get(), m_context.catalogue, replaced, typed);
    });
    if (entry)
        m_memoryCommands->AddSuggestions(edit, *entry);
}

std::optional<std::string> CLinguaDeskDlg::EditEntry(const catalogue::TextEntry& shown)
{
    catalogue::CTextCatalogue& texts = m_context.catalogue;
    std::vector<catalogue::TextEntry*> sameEnglish;
    catalogue::TextEntry* entry = nullptr;
    // The entry is looked up again in the live catalogue by file and string, because `shown` may
    // come from an earlier state.
    for (const auto& candidate : texts.Entries()) {
        if (candidate->file == shown.file && candidate->string == shown.string)
            entry = candidate.get();
        if (candidate->english == shown.english)
            sameEnglish.push_back(candidate.get());
    }
    // If no entry matches, or its English now differs, nothing is edited and nullopt comes back.
    if (!entry || entry->english != shown.english)
        return std::nullopt; // the catalogue changed meanwhile
    const auto fromUtf8 = [](std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    const std::string_view text = texts.RowText(*entry);
    const QString english = fromUtf8(entry->english);
    CEditDlg edit(m_context, m_context.uiRightToLeft, this);
    // An empty row text opens the dialog with the English as a selected fallback, so typing
    // replaces it.
    PrepareEditDialog(edit, english, text.empty() ? english : fromUtf8(text), text.empty(), entry);
    if (edit.exec() != QDialog::Accepted)
        return std::nullopt;
    session::EditBatch batch;
    batch.source = session::EditSource::Dialog;
    // One edit: the catalogue's language code, the entry's English and the dialog's result text.
    batch.edits.push_back({texts.LanguageCode(), std::string(entry->english), Utf8(edit.ResultText())});
    m_session->ApplyEdits(batch);
    // The result is the row text as the catalogue holds it after the session has applied the edit.
    return std::string(texts.RowText(*entry));
}

void CLinguaDeskDlg::ApplyRowText(int row, const QString& newText)
{
    const catalogue::TextEntry* entry = m_list->Rows()[static_cast<size_t>(row)].entry;
    // A row without an entry is keyed by the English text in column 0.
    const std::string english = entry ? std::string(entry->english) : Utf8(m_list->Text(row, 0));
    session::EditBatch batch;
    // The source tells OnEditsApplied that this row is already brought up to date here.
    batch.source = m_paneOn ? session::EditSource::Pane : session::EditSource::Dialog;
    batch.edits.push_back({m_context.catalogue.LanguageCode(), english, Utf8(newText)});
    m_session->ApplyEdits(batch);
    m_list->SetShown(row, newText);
}

void CLinguaDeskDlg::OnEditsApplied(const session::EditOutcome& outcome)
{
    // A journal failure is reported to the user when it happened during this batch.
    if (outcome.journalFailedNow && m_session->Journal())
        ui::TellJournalFailed(m_context, *m_session->Journal(), this);
    // A batch that applied nothing changes nothing on screen.
    if (outcome.done.empty())
        return;
    switch (outcome.source) {
    case session::EditSource::Dialog:
    case session::EditSource::Pane:
    case session::EditSource::DebugMarking:
        break; // the edited row is brought up to it where it was edited
    default:
        // Batches from other sources (exchange, memory and the like) refill and re-sort the whole
        // list, which also updates the status.
        RefillList(); // a batch from elsewhere may reach any row
        return;
    }
    UpdateStatus(true);
}

void CLinguaDeskDlg::OnDebugMarking()
{
    session::EditBatch batch;
    batch.source = session::EditSource::DebugMarking;
    for (int row = 0; row < m_list->rowCount(); ++row) {
        const catalogue::TextEntry* entry = m_list->Rows()[static_cast<size_t>(row)].entry;
        const QString marked = m_list->Text(row, 1) + QStringLiteral("_DebugText");
        batch.edits.push_back({m_context.catalogue.LanguageCode(),
                               entry ? std::string(entry->english) : Utf8(m_list->Text(row, 0)), Utf8(marked)});
        m_list->SetShown(row, marked);
    }
    m_session->ApplyEdits(batch);
}

void CLinguaDeskDlg::OnOptionsChanged()
{
    // A change of search options is only saved; it takes effect at the next search.
    ui::UserSettings::SaveSearchOptions(m_options->Options());
}

void CLinguaDeskDlg::OnFilterChanged()
{
    ui::UserSettings::SaveRowFilter(m_options->Filter(), m_options->FilesKey());
    // After saving the filter, anything left to search for (text, row filter or file choice)
    // searches again; otherwise the list is refilled from the last search's results.
    if (!m_searchText->text().isEmpty() || m_options->Filter() != catalogue::RowFilter::All ||
        m_options->Files().kind != catalogue::FileChoice::Kind::All)
        OnSearch();
    else
        RefillList(); // back to every row of the last search
}

void CLinguaDeskDlg::RefillList()
{
    FillList();
    // The refilled rows are sorted again the way the user last sorted them.
    m_sort->SortAgain();
    m_count->setText(QStringLiteral("Count: %1").arg(m_list->rowCount()));
    UpdateStatus(true); // an edit may have been taken back
}

void CLinguaDeskDlg::UpdateStatus(bool edited)
{
    const catalogue::CTextCatalogue& texts = m_context.catalogue;
    // Counts are computed again only when the flag is set; otherwise the last m_counts stay.
    if (edited)
        m_counts = catalogue::CountLanguage(texts, texts.LanguageCode());
    size_t pending = 0;
    // Pending edits are summed over the revisions of every language, not only the current one.
    for (const auto& language : texts.Revisions())
        pending += language.second.size();
    // With 40 rows shown, 300 translated, 12 untranslated and 5 pending, the default text reads
    // "40 rows shown | 300 translated, 12 untranslated | 5 pending edits".
    m_status->setText(ui::UiString(m_context.uiStringTable.get(), u"IDS_STATUS_LINE",
                                   "%1 rows shown | %2 translated, %3 untranslated | %4 pending edits")
                          .replace(QLatin1String("%1"), QString::number(m_list->rowCount()))
                          .replace(QLatin1String("%2"), QString::number(m_counts.translated))
                          .replace(QLatin1String("%3"), QString::number(m_counts.untranslated))
                          .replace(QLatin1String("%4"), QString::number(pending)));
    m_status->setToolTip(m_status->text()); // whole, where a narrow window cuts it
}

void CLinguaDeskDlg::BuildMenu()
{
    // The callback adds the tools items in a fixed order: exchange, translator, editor pane,
    // quality file, memory, installation.
    m_menu->Build(m_versionPosition, [this](QMenu* exportMenu, QMenu* tools) {
        const auto add = [this](QMenu* menu, int id, const QString& caption, bool nameFromFile) {
            return m_menu->AddCommand(menu, id, caption, nameFromFile);
        };
        m_exchangeCommands->AddTo(exportMenu, tools, add);
        m_translatorCommands->AddTo(tools, add);
        QAction* pane = add(tools, ID_EDITOR_PANE,
                            ui::UiString(m_context.uiStringTable.get(), u"IDS_EDITOR_PANE", "Ed&itor pane"), false);
        // The pane item is checkable and starts checked as m_paneOn is; OnEditorPane keeps it in
        // step later.
        pane->setCheckable(true);
        pane->setChecked(m_paneOn);
        m_qualityFileCommands->AddTo(tools, add);
        m_memoryCommands->AddTo(tools, add);
        m_installationCommands->AddTo(tools, add);
    });
}

void CLinguaDeskDlg::OnLanguageCommand(int id)
{
    const int language = m_menu->ChooseLanguage(id);
    // A negative choice means the language stays, and nothing happens.
    if (language < 0)
        return;
    // The language is switched before the window ends; m_savedRect keeps the current geometry for
    // the window the owner opens next.
    catalogue::SwitchLanguage(m_context, m_context.languages[static_cast<std::size_t>(language)], m_programFolder);
    m_savedRect = geometry();
    done(QDialog::Accepted);
}

void CLinguaDeskDlg::OnVersionCommand(int id)
{
    const int position = m_menu->ChooseVersion(id);
    // A negative position leaves the version position unchanged.
    if (position >= 0)
        m_versionPosition = position;
}

void CLinguaDeskDlg::done(int result)
{
    // Every ending goes through done, so the window geometry and splitter state are saved on
    // Cancel, on close and on a language switch alike.
    ui::UserSettings::SaveWindowLayout(saveGeometry(), m_listAndPane->saveState());
    QDialog::done(result);
}

void CLinguaDeskDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape never closes the main window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CLinguaDeskDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only Return and Enter in the list are taken, to run Search; every other key goes on as
    // usual.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnCommand(IDC_SEARCH);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CLinguaDeskDlg::closeEvent(QCloseEvent* event)
{
    // Closing the window is the Cancel command: the close-time question
    // decides.
    event->ignore();
    // The close is ignored here, so OnCancel alone decides: it ends the window with done(Rejected)
    // only when MayClose agrees.
    OnCancel();
}

} // namespace lingua::editor::ui
