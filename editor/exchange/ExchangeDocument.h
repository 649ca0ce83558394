#pragma once
// An exchange file as read back: its units with the id, English source and
// translation each, or the problems that refuse it.

#include <optional>
#include <string>
#include <vector>

#include "editor/exchange/ExchangeFormats.h"

namespace lingua::editor::exchange {

// Why a file, or a unit in it, is refused. Line 0: the file as a whole.
struct ExchangeProblem {
    int line = 0;
    std::string reason;
};

struct ExchangeDocumentUnit {
    std::string id; // empty when the file carries none
    std::string source;
    std::optional<std::string> target; // none: no translation given
    int line = 0;
    // Why the target is not to be taken although the unit has one (a state
    // short of translated, an untranslated segment, a code whose text the
    // file lacks); empty when it may be taken.
    std::string held;
};

struct ExchangeDocument {
    ExchangeFormat format = ExchangeFormat::Po;
    // The language the file states; empty when it states none.
    std::string language;
    std::vector<ExchangeDocumentUnit> units;
};

// Largest exchange file read; far above any language's texts.
constexpr unsigned long long kMaxExchangeFileBytes = 256ull << 20;

// Reads an XLIFF (1.1, 1.2 or 2.0) or PO file, told apart by its content.
// False, with every problem found, when the file cannot be taken: it cannot
// be read, is malformed, or is a PO file msgfmt would reject.
bool ReadExchangeFile(const std::string& path, ExchangeDocument& document, std::vector<ExchangeProblem>& problems);

// The same for XLIFF bytes; `name` names them in messages.
bool ReadXliff(const std::string& bytes, const std::string& name, ExchangeDocument& document,
               std::vector<ExchangeProblem>& problems);
// The same for PO bytes.
bool ReadPo(const std::string& bytes, ExchangeDocument& document, std::vector<ExchangeProblem>& problems);

} // namespace lingua::editor::exchange
