/*
 * Appends text byte by byte with a CR before each LF, so an existing CR LF becomes CR CR LF.
 */
#include "common/LineEnds.h"

namespace lingua {

void AppendWithCrLf(std::string& out, std::string_view text)
{
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
}

} // namespace lingua
