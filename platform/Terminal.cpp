/*
 * Tells whether standard input is a terminal, through isatty.
 */
#include "platform/Terminal.h"

#include <unistd.h>

namespace lingua::platform {

bool StandardInputIsTerminal()
{
    return isatty(STDIN_FILENO) != 0;
}

} // namespace lingua::platform
