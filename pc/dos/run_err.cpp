// RUNERR.COM: runs a DOS program with its standard error going to a file,
// which COMMAND.COM's redirections cannot do; scripts/dosbox-run brings the
// file back as the program's messages.
//   RUNERR FILE PROGRAM.COM [ARGUMENTS...]
// RUNERR exits with the program's status, 101 when DOS did not start it and
// 100 when FILE cannot be made or no program is named.
#include "pc/dos/dos.h"
#include "pc/dos/exec.h"
#include "pc/dos/startup.h"

namespace {

uint16_t nearOffset(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

// Carry set means AX holds DOS's error code.
bool dos(pc::Registers& regs) { return pc::dos::dosCall(regs); }

}  // namespace

int programMain(int argc, char* argv[]) {
    if (argc < 3) return 100;
    pc::Registers regs;
    regs.setAh(0x3C);  // create, or empty, the file
    regs.dx = nearOffset(argv[1]);
    if (dos(regs)) return 100;
    const uint16_t file = regs.ax;
    regs = {};
    regs.setAh(0x46);  // handle 2 becomes the file; the child inherits it
    regs.bx = file;
    regs.cx = 2;
    dos(regs);
    regs = {};
    regs.setAh(0x3E);
    regs.bx = file;
    dos(regs);

    pc::dos::keepOnlyOwnSegment();
    if (pc::dos::execute(argv[2], argv + 3, argc - 3) != 0) return 101;
    regs = {};
    regs.setAh(0x4D);  // the program's exit status
    dos(regs);
    return regs.al();
}
