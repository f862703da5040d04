#ifndef MYSCR_SCREENDEMO_H
#define MYSCR_SCREENDEMO_H
// The screendemo program. Returns its exit status.
int screendemoMain(int argc, char* argv[]);
#endif
