// Machine suggestions: the protection of a string's symbols, the engine
// process's failures (missing, stalled, echoing), and the real engine over
// the UI strings of the demo and a generated installation.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <thread>

#include "common/LanguageFileReader.h"
#include "common/LanguageFileRecords.h"
#include "common/TextCodec.h"
#include "editor/catalogue/FormatSymbolCheck.h"
#include "editor/catalogue/MarkupScan.h"
#include "editor/machine/MachinePairs.h"
#include "editor/machine/MachineTranslator.h"
#include "editor/machine/ProtectedText.h"
#include "tests/support/ChildRun.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::machine;
namespace fs = std::filesystem;

namespace {

// Symbols, accelerators, markup, escapes, line breaks and stream syntax: the
// engine sees none of them, and they come back in place.
const char* const kRoundTrips[] = {
    "Open File...",
    "&Open File...",
    "Save &As",
    "E&xit",
    "Tom && Jerry",
    "%d items selected",
    "Save changes to %s?",
    "%1 of %2",
    "{0} files in {name}",
    "Line one\\nLine two",
    "Line one\nLine two\r\nthree\tfour",
    "<b>Bold</b> and <a href=\"x\">link</a>",
    "Fish &amp; chips &lt;tag&gt;",
    "Progress: 100% [done] ^$/@<>{}\\ ~",
    "  padded  ",
    "Loading\u2026",
    "%5.2f MB of %-10s (%3d%%)",
};

// Each sample goes through Protect, and the stream is handed back untouched, as an engine that
// only echoes would do. Restore must then rebuild the exact original, and KeepsSymbols must accept
// a text compared with itself.
TEST(ProtectedText, EchoedStreamGivesTheTextBack)
{
    for (const char* english : kRoundTrips) {
        const ProtectedText text = Protect(english);
        // No raw percent, ampersand, newline, carriage return or tab may reach the engine. For
        // example, the stream for "Tom && Jerry" must hold no '&'.
        EXPECT_EQ(text.stream.find_first_of("%&\n\r\t"), std::string::npos) << english << ": " << text.stream;
        // Comparing against an optional means a refused restore (nullopt) shows up as a mismatch
        // with the stream printed, not as a crash.
        EXPECT_EQ(Restore(text.stream, text), std::optional<std::string>(english)) << text.stream;
        EXPECT_TRUE(KeepsSymbols(english, english)) << english;
    }
}

// Each symbol comes back from the "[ld" marker carrying its index in text.symbols, so "[ld1]"
// restores "%d". Blocks may be reordered, but every index must appear exactly once. A missing,
// repeated, out-of-range, unclosed or non-numeric marker is refused, and so is engine markup of
// the "^...$" kind.
TEST(ProtectedText, AnswersThatLoseOrInventABlockAreRefused)
{
    const ProtectedText text = Protect("Copy %s to %d");
    ASSERT_EQ(text.symbols, (std::vector<std::string>{"%s", "%d"}));
    EXPECT_EQ(Restore("Copiar [ld0] a [ld1]", text), std::optional<std::string>("Copiar %s a %d"));
    EXPECT_EQ(Restore("[ld1] copiar [ld0]", text), std::optional<std::string>("%d copiar %s"));
    // Each answer breaks a different rule of the markers, and every one must yield nullopt rather
    // than a partial text.
    for (const char* broken : {"Copiar [ld0] a", "Copiar [ld0] [ld0] [ld1]", "Copiar [ld0] [ld1] [ld2]",
                               "Copiar [ld0] [ld1", "^copy<vblex>$ [ld0] [ld1]", "Copiar [ldx] [ld0] [ld1]"})
        EXPECT_FALSE(Restore(broken, text).has_value()) << broken;
    // Reordered arguments of other types would break the format: not kept.
    EXPECT_FALSE(KeepsSymbols("Copy %s to %d", "%d copiar %s"));
}

// The protected accelerator is put back before the first word that starts with the original
// letter, ignoring case, so "&As" goes to "archivo". Failing that, it goes before the answer's
// first letter. Text inside a restored block is skipped, and a multi-byte UTF-8 letter is kept
// whole. The first case also shows the trailing "..." coming back although the answer lacks it.
TEST(ProtectedText, AcceleratorGoesBackOnTheTranslatedWord)
{
    struct Case {
        const char* english;
        const char* answer;
        const char* suggestion;
    } const cases[] = {
        {"&Open File...", "Abrir archivo", "&Abrir archivo..."},
        {"Save &As", "Guardar como archivo", "Guardar como &archivo"}, // the same letter, a word's first
        {"Save &As", "Guardar como", "&Guardar como"},                 // no word with it: the first letter
        {"&Save %s", "[ld0] guardar", "%s &guardar"},                  // never inside a block
        {"&Datei",
         "\xC3\x9C"
         "bersicht",
         "&\xC3\x9C"
         "bersicht"}, // a letter of more than one byte
    };
    for (const Case& c : cases) {
        const ProtectedText text = Protect(c.english);
        EXPECT_EQ(Restore(c.answer, text), std::optional<std::string>(c.suggestion)) << c.english;
    }
}

// Only files ending in ".mode" are read, and of the five only "en-gl" and "eng-spa" are kept,
// sorted by name. The reversed "spa-eng" and the "cat_valencia" variant are dropped.
TEST(MachinePairs, FollowWhatIsInstalled)
{
    ScratchFolder modes;
    for (const char* name : {"eng-spa.mode", "spa-eng.mode", "en-gl.mode", "eng-cat_valencia.mode", "eng-epo.txt"})
        modes.Write(name, "lt-proc x\n");
    const std::vector<MachinePair> pairs = InstalledPairs(modes.Root());
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].mode, "en-gl");
    EXPECT_EQ(pairs[1].mode, "eng-spa");
    // ModeFor accepts the language as a two-letter code in either case, a three-letter code, or a
    // locale name with region and encoding.
    for (const char* language : {"ES", "es", "spa", "es_ES.UTF-8"})
        EXPECT_EQ(ModeFor(pairs, language), "eng-spa") << language;
    EXPECT_EQ(ModeFor(pairs, "GL"), "en-gl");
    // An unknown or empty language gives an empty mode, not an error.
    EXPECT_EQ(ModeFor(pairs, "DE"), "");
    EXPECT_EQ(ModeFor(pairs, ""), "");
    // A modes folder that does not exist gives an empty list.
    EXPECT_TRUE(InstalledPairs(modes.Path() + "missing").empty());
}

// A stand-in engine: a shell script in the scratch folder.
std::string Script(const ScratchFolder& folder, const std::string& name, const std::string& body)
{
    // The "#!/bin/sh" line lets the file be started directly as the engine command.
    const std::string path = folder.Write(name, "#!/bin/sh\n" + body + "\n");
    // Without the execute bits the process could not start; the result of chmod is not checked.
    chmod(path.c_str(), 0755);
    return path;
}

// Each case must make Suggest return false in under five seconds, with a notice holding the
// expected phrase. In "no such pair" the command stays at its default, but the modes folder is the
// empty scratch root, so "eng-spa" is not found. The "out of step" script writes two
// NUL-terminated pieces before being asked, then stalls.
TEST(MachineEngine, FailuresAreNoticesWithinTheTimeout)
{
    ScratchFolder folder;
    struct Case {
        const char* what;
        std::vector<std::string> command;
        std::string modesFolder;
        const char* notice;
    } const cases[] = {
        {"missing", {folder.Path() + "no-such-engine"}, kApertiumModes, "is not installed"},
        {"no such pair", {}, folder.Root(), "is not installed"},
        {"stalls", {Script(folder, "stall", "exec sleep 30")}, kApertiumModes, "did not answer in time"},
        {"ends", {Script(folder, "end", "exit 3")}, kApertiumModes, "stopped"},
        {"out of step", {Script(folder, "skip", "printf 'x\\0y\\0'; exec sleep 30")}, kApertiumModes, "out of order"},
    };
    for (const Case& c : cases) {
        EngineOptions options;
        options.command = c.command;
        options.modesFolder = c.modesFolder;
        options.startTimeout = std::chrono::milliseconds(500);
        MachineTranslator translator(options);
        std::vector<std::optional<std::string>> suggestions;
        std::string notice;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(translator.Suggest("eng-spa", {"Open file", "Close"}, suggestions, notice)) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what << " hung";
        EXPECT_NE(notice.find(c.notice), std::string::npos) << c.what << ": " << notice;
        // Even on failure, suggestions holds one empty entry per text, here two, so a caller can
        // index it by text.
        EXPECT_EQ(suggestions, (std::vector<std::optional<std::string>>(2))) << c.what;
    }
}

// WarmUp must return before the engine is up, so Ready is polled every 10 ms. One 20-second
// deadline, `until`, covers both the working engine and the broken one.
TEST(MachineEngine, WarmUpRunsBesideTheCallerAndReportsAFailure)
{
    ScratchFolder folder;
    EngineOptions echo;
    echo.command = {Script(folder, "echo-engine", "exec cat")};
    MachineTranslator translator(echo);
    EXPECT_FALSE(translator.Ready("eng-spa"));
    translator.WarmUp("eng-spa");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!translator.Ready("eng-spa") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(translator.Ready("eng-spa"));
    // A successful start leaves no notice behind.
    EXPECT_EQ(translator.TakeNotice(), "");

    EngineOptions missing;
    missing.command = {folder.Path() + "no-such-engine"};
    MachineTranslator broken(missing);
    // The failure to start cannot be returned by WarmUp, so it arrives later through TakeNotice,
    // which is polled until it is non-empty.
    broken.WarmUp("eng-spa");
    std::string notice;
    while (notice.empty() && std::chrono::steady_clock::now() < until) {
        notice = broken.TakeNotice();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_NE(notice.find("is not installed"), std::string::npos) << notice;
    EXPECT_FALSE(broken.Ready("eng-spa"));
}

// The engine echoes the protected stream, so every restored text equals its English and is offered
// as nothing. Running the same translator twice checks that a kept process still pairs each answer
// with its own text.
TEST(MachineEngine, EchoingEngineKeepsEachTextApartAndOffersNothing)
{
    ScratchFolder folder;
    EngineOptions options;
    options.command = {Script(folder, "echo-engine", "exec cat")};
    MachineTranslator translator(options);
    for (int round = 0; round < 2; ++round) { // the process is kept: the second round reuses it
        std::vector<std::optional<std::string>> suggestions;
        std::string notice;
        ASSERT_TRUE(translator.Suggest("eng-spa", {"Open file", "%s", "Close"}, suggestions, notice)) << notice;
        // an unchanged text is no suggestion; symbols alone are not sent
        EXPECT_EQ(suggestions, (std::vector<std::optional<std::string>>(3)));
    }
}

// English texts of every language file below `folder`, each once.
void CollectEnglish(const fs::path& folder, std::set<std::string>& texts)
{
    // Files that are not ".xml" or that ReadLanguageFile rejects are skipped. The set drops
    // repeated texts, and empty English is never added. recursive_directory_iterator throws if
    // `folder` does not exist.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".xml")
            continue;
        lingua::LanguageFileRecords records;
        if (!lingua::ReadLanguageFile(ReadBytes(entry.path().string()), records))
            continue;
        for (std::size_t i = 0; i < records.StringCount(); ++i)
            if (!records.English(i).empty())
                texts.insert(std::string(records.English(i)));
    }
}

// This needs the real "eng-spa" pair installed. The demo's strings and a generated installation
// give more than 500 unique texts, which are sent in a single Suggest call.
TEST(MachineEngine, RealEngineKeepsEverySymbolOfTheInstallationsStrings)
{
    const std::string mode = ModeFor(InstalledPairs(), "es");
    ASSERT_EQ(mode, "eng-spa") << "scripts/install-deps.sh installs apertium and apertium-eng-spa";
    ScratchFolder generated;
    const ChildResult made = RunChild("/usr/bin/python3",
                                      {LINGUA_SOURCE_DIR "/bench/make_installation.py", generated.Root(), "--files",
                                       "2", "--min", "250", "--max", "250", "--demo", LINGUA_SOURCE_DIR "/demo"},
                                      {}, {}, generated.Root());
    ASSERT_EQ(made.exitCode, 0) << made.err;
    std::set<std::string> unique;
    CollectEnglish(LINGUA_SOURCE_DIR "/demo", unique);
    CollectEnglish(generated.Root(), unique);
    const std::vector<std::string> english(unique.begin(), unique.end());
    ASSERT_GT(english.size(), 500u);

    MachineTranslator translator;
    std::vector<std::optional<std::string>> suggestions;
    std::string notice;
    ASSERT_TRUE(translator.Suggest(mode, english, suggestions, notice)) << notice;
    size_t offered = 0;
    size_t withSymbols = 0;
    size_t withSymbolsOffered = 0;
    for (size_t i = 0; i < english.size(); ++i) {
        // A text counts as having symbols when Protect found any symbol block or an accelerator.
        const bool symbols = !Protect(english[i]).symbols.empty() || Protect(english[i]).accelerator;
        withSymbols += symbols;
        if (!suggestions[i])
            continue;
        ++offered;
        withSymbolsOffered += symbols;
        const std::string& s = *suggestions[i];
        // What the edit dialog would say of it, and the accelerators.
        EXPECT_FALSE(
            lingua::editor::catalogue::FirstDifferingSymbol(lingua::Utf8ToUtf16(english[i]), lingua::Utf8ToUtf16(s)))
            << english[i] << " => " << s;
        EXPECT_EQ(lingua::editor::catalogue::Accelerators(english[i]), lingua::editor::catalogue::Accelerators(s))
            << english[i] << " => " << s;
        EXPECT_EQ(s.find('\0'), std::string::npos);
    }
    std::printf("%zu English texts, %zu suggestions; %zu of %zu texts with symbols got one\n", english.size(), offered,
                withSymbolsOffered, withSymbols);
    // Protection works: most texts with symbols still get a suggestion.
    EXPECT_GT(withSymbolsOffered * 2, withSymbols);
    EXPECT_GT(offered * 2, english.size());
}

} // namespace
