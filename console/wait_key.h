// The standard pause.
#pragma once

namespace varnix {

// Beeps, writes " Press a key to continue." at the cursor in CurrentAttr and waits for one
// key, which is discarded.
void WaitKeyMessage();

} // namespace varnix
