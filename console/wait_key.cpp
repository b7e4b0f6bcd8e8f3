/*
 * Holds the caller until one key arrives, without telling which key it was.
 */
#include "console/wait_key.h"

#include "console/beep.h"
#include "console/keys.h"
#include "console/screen_output.h"

namespace varnix {

void WaitKeyMessage() {
    Beep();
    WriteText(" Press a key to continue.");
    ReadKeyCode();
}

} // namespace varnix
