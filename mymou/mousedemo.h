#ifndef MYMOU_MOUSEDEMO_H
#define MYMOU_MOUSEDEMO_H

[[maybe_unused]] static const char kMousedemoHeaderId[] = "@(#)mousedemo.h 1.10 05/22/91";
// The mousedemo program. Returns its exit status.
int mousedemoMain(int argc, char* argv[]);
#endif
