#ifndef MYSCR_SCREENDEMO_H
#define MYSCR_SCREENDEMO_H

[[maybe_unused]] static const char kScreendemoHeaderId[] = "@(#)screendemo.h 1.10 05/22/91";
// The screendemo program. Returns its exit status.
int screendemoMain(int argc, char* argv[]);
#endif
