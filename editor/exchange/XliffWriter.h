#pragma once
// XLIFF 1.2 and 2.0 as LinguaDesk writes them: one file element, one unit
// per exchange unit with its English source, its translation as target when
// there is one, and the translator's notes.

#include <string>
#include <vector>

#include "editor/exchange/ExchangeFormats.h"
#include "editor/exchange/ExchangeUnits.h"

namespace lingua::editor::exchange {

// The document for `units` of language `code`; units whose texts XML cannot
// carry (control characters, bytes that are no UTF-8) are listed in
// `result.leftOut` and left out.
std::string XliffContent(const std::vector<ExchangeUnit>& units, const std::string& code, ExchangeFormat version,
                         ExportResult& result);

// Writes that document to `path`.
ExportResult WriteXliffFile(const std::vector<ExchangeUnit>& units, const std::string& code, ExchangeFormat version,
                            const std::string& path);

} // namespace lingua::editor::exchange
