#ifndef MYMOU_MOUSEDEMO_H
#define MYMOU_MOUSEDEMO_H
// The mousedemo program. Returns its exit status.
int mousedemoMain(int argc, char* argv[]);
#endif
