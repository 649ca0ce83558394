/*
 * Turns the program's argument words into a HeadlessRequest and supplies the help lines for the
 * modes without a window. A first pass only looks for a mode word. Without one, the request comes
 * back as Mode::None with nothing else read, so the window path keeps every argument. Otherwise
 * the words are read in order, each option taking the following word as its value. The first
 * problem stops the scan. The checks of how the options combine run only when every word was well
 * formed.
 */
#include "editor/headless/HeadlessRequest.h"

#include <algorithm>

namespace lingua::editor::headless {

HeadlessRequest ReadHeadlessRequest(const std::vector<std::string>& arguments)
{
    HeadlessRequest request;
    // Example: {"D:/game", "--language", "de"} has no mode word, so it returns Mode::None with no
    // problem, although --language is present.
    const bool headless = std::any_of(arguments.begin(), arguments.end(), [](const std::string& word) {
        return word == "--export" || word == "--import" || word == "--check";
    });
    if (!headless)
        return request;
    // A second mode word records the problem, and the loop then stops because problem is no longer
    // empty. Example: "--check --export f.xlf" reads f.xlf as the value, then sets "--export: only
    // one of --export, --import and --check".
    const auto setMode = [&request](HeadlessRequest::Mode mode, const std::string& word) {
        if (request.mode != HeadlessRequest::Mode::None && request.problem.empty())
            request.problem = word + ": only one of --export, --import and --check";
        request.mode = mode;
    };
    for (std::size_t i = 0; i < arguments.size() && request.problem.empty(); ++i) {
        const std::string& word = arguments[i];
        const bool takesValue = word == "--export" || word == "--import" || word == "--package" ||
                                word == "--language" || word == "--format";
        std::string value;
        if (takesValue) {
            // An empty next word counts as a missing value. A next word beginning with '-' is
            // taken as the value: "--export --check" exports to a file named "--check".
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                request.problem = word + " needs a value";
                break;
            }
            value = arguments[++i];
        }
        if (word == "--export") {
            setMode(HeadlessRequest::Mode::Export, word);
            request.file = value;
        } else if (word == "--import") {
            setMode(HeadlessRequest::Mode::Import, word);
            request.file = value;
        } else if (word == "--check") {
            setMode(HeadlessRequest::Mode::Check, word);
        } else if (word == "--package") {
            request.package = value;
        } else if (word == "--language") {
            request.language = value;
        } else if (word == "--format") {
            request.format = value;
        } else if (word.empty() || word.front() == '-' || !request.folder.empty()) {
            request.problem = word.empty() ? "an empty folder name" : word;
        } else {
            request.folder = word;
        }
    }
    if (!request.problem.empty())
        return request;
    using Mode = HeadlessRequest::Mode;
    // Only the first failing combination is reported. Mode is never None here: a mode word was
    // present, and a mode word whose value was missing already returned with its problem.
    if (request.folder.empty())
        request.problem = "no installation folder given";
    else if (request.mode == Mode::Import && request.package.empty())
        request.problem = "--import needs --package OUT";
    else if (request.mode != Mode::Import && !request.package.empty())
        request.problem = "--package goes with --import only";
    else if (request.mode == Mode::Import && !request.format.empty())
        request.problem = "--import reads the format from the file";
    else if (request.mode == Mode::Export && !request.format.empty() && request.format != "xliff12" &&
             request.format != "xliff20" && request.format != "po")
        request.problem = "--format " + request.format + ": xliff12, xliff20 or po";
    else if (request.mode == Mode::Check && !request.format.empty() && request.format != "text" &&
             request.format != "csv" && request.format != "json")
        request.problem = "--format " + request.format + ": text, csv or json";
    return request;
}

// Returned as a static string; the caller prints it after its own --help lines.
const char* HeadlessUsage()
{
    return "Without a window (no display needed):\n"
           "  LinguaDesk FOLDER --export FILE [--language CODE] [--format xliff12|xliff20|po]\n"
           "      writes the language's texts for an outside translator (format by default from FILE's\n"
           "      extension: .po is PO, anything else XLIFF 1.2)\n"
           "  LinguaDesk FOLDER --import FILE --package OUT [--language CODE]\n"
           "      prints the import preview's verdict of every unit and writes the accepted edits as a\n"
           "      patch program OUT; no language file is changed (--language: for a file naming none)\n"
           "  LinguaDesk FOLDER --check [--language CODE] [--format text|csv|json]\n"
           "      prints the Quality review's findings; exit 1 when there are any, 0 when none\n"
           "Exit codes of these modes: 0 done, 1 failed (or findings), 2 bad usage.\n";
}

} // namespace lingua::editor::headless
