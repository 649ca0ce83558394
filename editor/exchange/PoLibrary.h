#pragma once
// libgettextpo's reading, checking and writing with its problems collected
// as lines and reasons. The library ends a call by a fatal error that must
// not return to it; these functions take that back to the caller as false.

#include <gettext-po.h>

#include <string>
#include <vector>

#include "editor/exchange/ExchangeDocument.h"

namespace lingua::editor::exchange {

// The file at `path`, or null when a fatal error stopped reading. Errors
// the reader got past are in `problems` too.
po_file_t ReadPoFile(const std::string& path, std::vector<ExchangeProblem>& problems);

// The checks msgfmt applies to a whole file, errors only.
void CheckPoFile(po_file_t file, std::vector<ExchangeProblem>& problems);

// False, with the reason in `problems`, when the file was not written.
bool WritePoFile(po_file_t file, const std::string& path, std::vector<ExchangeProblem>& problems);

} // namespace lingua::editor::exchange
