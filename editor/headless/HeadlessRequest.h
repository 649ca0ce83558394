#pragma once
// The command line of LinguaDesk's modes without a window:
//   FOLDER --export FILE [--language CODE] [--format xliff12|xliff20|po]
//   FOLDER --import FILE --package OUT [--language CODE]
//   FOLDER --check [--language CODE] [--format text|csv|json]

#include <string>
#include <vector>

namespace lingua::editor::headless {

struct HeadlessRequest {
    enum class Mode {
        None, // no headless word: the window starts
        Export,
        Import,
        Check,
    };
    Mode mode = Mode::None;
    std::string problem; // bad usage when not empty (exit 2)
    std::string folder;  // as given
    std::string file;    // --export or --import
    std::string package; // --package
    std::string language;
    std::string format; // as given; empty: the default of the mode
};

// Mode::None when no word names a headless mode.
HeadlessRequest ReadHeadlessRequest(const std::vector<std::string>& arguments);

// The lines --help adds for these modes.
const char* HeadlessUsage();

} // namespace lingua::editor::headless
