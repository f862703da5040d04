/*
 * Passes keys to the machine's keyboard queue and mouse changes, turned from cells into driver
 * units, to its mouse driver.
 */
#include "pc/virtual/input_delivery.h"

namespace pc::virt {

void deliverKey(Machine& machine, const DosKey& key) {
    switch (key.kind) {
    case DosKey::Kind::None: break;
    case DosKey::Kind::Byte: machine.keyboard().type(key.code); break;
    case DosKey::Kind::Extended: machine.keyboard().typeExtended(key.code); break;
    }
}

void deliverMouse(Machine& machine, const MouseChange& change) {
    constexpr int kUnits = MouseDriver::kUnitsPerCell;
    // The move comes first because press and release record the pointer's present position; column
    // 10 becomes unit 80.
    machine.mouse().moveTo(change.col * kUnits, change.row * kUnits);
    switch (change.kind) {
    case MouseChange::Kind::Move: break;
    case MouseChange::Kind::Press: machine.mouse().press(change.button); break;
    case MouseChange::Kind::Release: machine.mouse().release(change.button); break;
    }
}

}  // namespace pc::virt
