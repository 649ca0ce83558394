#pragma once
// The system folder that holds bare-named INI files and that `Windows`
// folder-list sources are relative to.

#include <string>

namespace lingua::platform {

// The environment variable WINDIR when set and not empty, else "/etc".
// Never ends in '/' unless it is the root itself.
std::string WindowsFolder();

} // namespace lingua::platform
