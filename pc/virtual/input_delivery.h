// Input into the emulated PC as every front end delivers it, once its own
// events are turned into DOS keys (pc/shared/dos_key.h) and mouse changes
// (pc/shared/button_tracker.h).
#ifndef PC_VIRTUAL_INPUT_DELIVERY_H
#define PC_VIRTUAL_INPUT_DELIVERY_H

#include "pc/shared/button_tracker.h"
#include "pc/shared/dos_key.h"
#include "pc/virtual/machine.h"

namespace pc::virt {

// Queues the key's byte, or 00h and its code; a None key types nothing.
void deliverKey(Machine& machine, const DosKey& key);
// Moves the pointer to the change's cell, then presses or releases its
// button there.
void deliverMouse(Machine& machine, const MouseChange& change);

}  // namespace pc::virt

#endif
