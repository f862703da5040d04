/*
 * Installs an emulated machine, draws a line on it through Screen, then prints one on the host's
 * standard output.
 */
#include <cstdio>
#include "myscr/myscr.h"
#include "pc/virtual/machine.h"
int main() {
    pc::virt::Machine machine;
    pc::virt::Machine::install(&machine);
    Screen screen;
    screen.writeText(10, 10, 0x1F, "drawn by an installed Screen");
    std::printf("drawn by an installed Screen\n");
    return 0;
}
