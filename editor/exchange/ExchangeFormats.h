#pragma once
// The exchange files LinguaDesk writes and reads: XLIFF 1.2 and 2.0, gettext PO.

#include <string>
#include <vector>

namespace lingua::editor::exchange {

enum class ExchangeFormat {
    Xliff12,
    Xliff20,
    Po,
};

// The language tag the English source goes out with.
constexpr const char* kSourceLanguage = "en";

constexpr const char* kXliff12Namespace = "urn:oasis:names:tc:xliff:document:1.2";
constexpr const char* kXliff20Namespace = "urn:oasis:names:tc:xliff:document:2.0";

// What writing one exchange file gave.
struct ExportResult {
    bool written = false;
    std::string error; // why nothing was written
    // Units that cannot go out in the format, "id: reason" each.
    std::vector<std::string> leftOut;
    int unitCount = 0; // units written
};

} // namespace lingua::editor::exchange
