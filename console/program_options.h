// The options every program takes ahead of its own arguments, on every
// platform: --help and --version, answered on standard output, and "--",
// after which an argument that looks like an option is the program's own
// (a file named --help). Nothing else is an option.
#ifndef CONSOLE_PROGRAM_OPTIONS_H
#define CONSOLE_PROGRAM_OPTIONS_H

[[maybe_unused]] static const char kProgramOptionsHeaderId[] =
    "@(#)program_options.h 1.00 01/02/27";

// The release the programs say they are; their tests hold it to the
// project's version (PROJECT_VERSION).
#define TEXTMODE_VERSION "1.0"

// What a program says for --help: its name and its usage, a format for
// printOut (so a percent sign is written %%).
struct ProgramHelp {
    const char* name;
    const char* usage;
};

// Looks at the first argument. --help or --version is answered and the
// result is true, with *status the program's exit status: 0, or 1 when
// standard output could not take the answer. Otherwise the result is false
// and a "--" there is dropped from *argc and *argv, argv[0] kept.
bool answerOptions(const ProgramHelp& help, int* argc, char** argv[], int* status);

#endif
