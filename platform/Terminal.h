#pragma once
// Whether someone can answer on the terminal: a question asked with standard
// input redirected would read its answer from a file or get none.

namespace lingua::platform {

bool StandardInputIsTerminal();

} // namespace lingua::platform
