#pragma once
// gettext PO as LinguaDesk writes it, through libgettextpo: msgctxt holds
// the unit's id, msgid the English source, msgstr the translation; the
// places go out as references, the notes as extracted comments. The header
// names the language and leaves Plural-Forms empty: language files have none.

#include <string>
#include <vector>

#include "editor/exchange/ExchangeFormats.h"
#include "editor/exchange/ExchangeUnits.h"

namespace lingua::editor::exchange {

ExportResult WritePoExport(const std::vector<ExchangeUnit>& units, const std::string& code, const std::string& path);

} // namespace lingua::editor::exchange
