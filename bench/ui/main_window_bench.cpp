// LinguaDesk's main window on a catalogue of N strings, on whatever Qt
// platform is set (run it with QT_QPA_PLATFORM=offscreen): a search that
// lists every row, sorting by each column, a rare search, an edit of a row
// of a full list, and a language switch's reload. Prints seconds per step;
// every step includes the events it leaves for the window (layout, paint).
// Then the search options and row filters: a plain search beside the same
// search as a regular expression and without case, and the filters with no
// search text.
//
//     lingua_ui_bench [N ...]        (default: 10000 100000 300000)

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/AppContext.h"
#include "editor/ui/CEditDlg.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/ResultList.h"
#include "editor/ui/SearchOptionsBar.h"

using lingua::LanguageFileRecords;
using namespace lingua::editor::catalogue;
using namespace lingua::editor::ui;

namespace {

constexpr int kStringsPerDocument = 10000;

const char* const kWords[] = {"file",  "open",   "save",     "note",    "folder", "cannot", "found",  "selected",
                              "items", "export", "settings", "changes", "page",   "print",  "delete", "copy"};
const char* const kJapanese[] = {"ファイル", "開く",     "保存", "ノート",       "フォルダー", "できません",
                                 "見つかり", "選択済み", "項目", "エクスポート", "設定",       "変更",
                                 "ページ",   "印刷",     "削除", "コピー"};

// A language file of `count` strings; every tenth English sentence repeats
// ("Open file %d of" seven numbers) with many translations, the rest carry
// their serial number.
std::string LanguageFileText(int first, int count)
{
    std::string text = "<Strings>\n";
    unsigned seed = static_cast<unsigned>(first) * 2654435761u + 1;
    for (int i = first; i < first + count; ++i) {
        std::string english;
        std::string japanese;
        if (i % 10 == 0) {
            english = "Open file %d of " + std::to_string(i % 7);
            // translated apart in many modules: up to 500 translations each
            japanese = "ファイル %d を開く " + std::to_string(i % 7) + "-" + std::to_string(i / 70 % 500);
        } else {
            const int words = 3 + static_cast<int>(seed % 9);
            for (int w = 0; w < words; ++w) {
                seed = seed * 1103515245u + 12345u;
                const unsigned k = (seed >> 16) % (sizeof kWords / sizeof *kWords);
                english += (w ? " " : "") + std::string(kWords[k]);
                japanese += kJapanese[k];
            }
            english += " %s #" + std::to_string(i);
            japanese += "%s#" + std::to_string(i);
        }
        const std::string id = "IDS_" + std::to_string(i);
        // one string in fifty still waits for its Japanese text
        const std::string ja = i % 50 == 7 ? "<JA></JA>" : "<JA>" + japanese + "</JA>";
        text += "<" + id + "><EN>" + english + "</EN><DE>" + english + " (de)</DE>" + ja + "</" + id + ">\n";
    }
    return text + "</Strings>\n";
}

double Seconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Runs `action` and the events it leaves, and prints the time.
template <typename Action>
void Step(const char* name, int strings, Action action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    QCoreApplication::processEvents();
    std::printf("%-44s %8d %9.3f s\n", name, strings, Seconds(timer));
    std::fflush(stdout);
}

void Measure(int strings, const std::string& folder)
{
    AppContext context;
    context.languages.push_back({1, u"German", u"DE", false, 7, 0});
    context.languages.push_back({2, u"Japanese", u"JA", false, 17, 0});
    context.currentLanguage = &context.languages[1];
    for (int first = 0; first < strings; first += kStringsPerDocument) {
        auto file = std::make_unique<LanguageFileRecords>();
        file->ReadBytes(LanguageFileText(first, std::min(kStringsPerDocument, strings - first)));
        context.catalogue.AddFile(std::move(file));
    }
    context.catalogue.LoadLanguage("JA");

    auto window = std::make_unique<CLinguaDeskDlg>(context, folder);
    window->show();
    QCoreApplication::processEvents();
    auto* search = window->findChild<QLineEdit*>(QString::number(CLinguaDeskDlg::IDC_SEARCH_TEXT));
    QHeaderView* header = window->ResultList()->horizontalHeader();

    search->setText(QStringLiteral("e"));
    Step("search: every row", strings, [&] { window->OnCommand(CLinguaDeskDlg::IDC_SEARCH); });
    Step("sort: English ascending", strings, [&] { emit header->sectionClicked(0); });
    Step("sort: English descending", strings, [&] { emit header->sectionClicked(0); });
    Step("sort: Translation ascending", strings, [&] { emit header->sectionClicked(1); });
    Step("search: every row again (list was full)", strings, [&] { window->OnCommand(CLinguaDeskDlg::IDC_SEARCH); });

    // An edit of a repeated sentence in the full list: the dialog is answered
    // as soon as it opens.
    lingua::editor::ui::ResultList* list = window->ResultList();
    int row = 0;
    while (row < list->rowCount() && !list->Text(row, 0).startsWith(QStringLiteral("Open file")))
        ++row;
    if (row < list->rowCount()) {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<CEditDlg*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->findChild<QPlainTextEdit*>(QString::number(CEditDlg::IDC_TRANSLATION))
                ->setPlainText(QStringLiteral("ファイル %d を開く (edited)"));
            dialog->findChild<QPushButton*>(QString::number(CEditDlg::IDOK))->click();
        });
        Step("edit: a repeated sentence in the full list", strings,
             [&] { emit list->doubleClicked(list->model()->index(row, 0)); });
    }

    search->setText(QStringLiteral("#1234"));
    Step("search: rare text", strings, [&] { window->OnCommand(CLinguaDeskDlg::IDC_SEARCH); });

    // The same search, plain and with each option.
    using lingua::editor::ui::SearchOptionsBar;
    auto* options = window->OptionsBar();
    auto* matchCase = options->findChild<QCheckBox*>(QString::number(SearchOptionsBar::IDC_MATCH_CASE));
    auto* pattern = options->findChild<QCheckBox*>(QString::number(SearchOptionsBar::IDC_REGULAR_EXPRESSION));
    auto* show = options->findChild<QComboBox*>(QString::number(SearchOptionsBar::IDC_SHOW));
    search->setText(QStringLiteral("folder"));
    Step("search: plain \"folder\"", strings, [&] { window->OnCommand(CLinguaDeskDlg::IDC_SEARCH); });
    matchCase->setChecked(false);
    Step("search: \"folder\", any case", strings, [&] { window->OnCommand(CLinguaDeskDlg::IDC_SEARCH); });
    matchCase->setChecked(true);
    pattern->setChecked(true);
    Step("search: regular expression \"folder\"", strings, [&] { window->OnCommand(CLinguaDeskDlg::IDC_SEARCH); });
    search->setText(QStringLiteral("^open .* #1[0-9]*5$"));
    Step("search: regular expression \"^open .* #1[0-9]*5$\"", strings,
         [&] { window->OnCommand(CLinguaDeskDlg::IDC_SEARCH); });
    pattern->setChecked(false);
    search->clear();
    Step("filter: untranslated, no search text", strings,
         [&] { show->setCurrentIndex(static_cast<int>(RowFilter::Untranslated)); });
    Step("filter: edited in this run, no search text", strings,
         [&] { show->setCurrentIndex(static_cast<int>(RowFilter::EditedThisRun)); });
    Step("filter: with warnings, no search text", strings,
         [&] { show->setCurrentIndex(static_cast<int>(RowFilter::WithWarnings)); });
    show->setCurrentIndex(static_cast<int>(RowFilter::All));
    search->setText(QStringLiteral("e"));
    window->OnCommand(CLinguaDeskDlg::IDC_SEARCH);
    QCoreApplication::processEvents();
    Step("close a window with a full list", strings, [&] { window.reset(); });
    Step("language switch: reload and new window", strings, [&] {
        context.catalogue.LoadLanguage("DE");
        window = std::make_unique<CLinguaDeskDlg>(context, folder);
        window->show();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The options the steps toggle are the user's own settings: kept away
    // from the real ones.
    QTemporaryDir userConfig;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userConfig.path());
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {10000, 100000, 300000};

    // The window reads its version lists from its folder: an empty one.
    std::string folder = (std::filesystem::temp_directory_path() / "lingua-ui-bench-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return 1;
    folder += "/";
    std::printf("%-44s %8s %11s\n", "step", "strings", "time");
    for (int strings : sizes) {
        if (strings > 0)
            Measure(strings, folder);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
