#pragma once
// The files both programs write for Windows readers end their lines in CR LF.

#include <string>
#include <string_view>

namespace lingua {

// Appends `text` to `out` with every LF written as CR LF.
void AppendWithCrLf(std::string& out, std::string_view text);

} // namespace lingua
