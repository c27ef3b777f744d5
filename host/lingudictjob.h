// knhost lingu dict: the user's dictionaries of a machine root: list them with their words,
// add a word to one (made and activated when it is new) and remove a word from one.
#pragma once

#define LINGU_DICT_USAGE                                                                      \
  "usage: knhost lingu dict list [--root DIR]\n"                                             \
  "usage: knhost lingu dict add NAME WORD [--negative] [--root DIR]\n"                       \
  "usage: knhost lingu dict remove NAME WORD [--root DIR]\n"                                 \
  "  Lists the user dictionaries (in C:\\LINGU\\USER of the machine) with their words, or\n"  \
  "  adds a word to the dictionary NAME (an 8.3 name such as mine.dic; a new one is made\n"   \
  "  and activated, negative with --negative: its words are reported as misspelt), or\n"     \
  "  removes one. The active dictionaries are kept in the machine's settings.\n"

// Runs the arguments after "lingu dict"; answers the exit code (0 done, 1 failed, 2 usage).
int RunLinguDictJob(int nArgs, const char* const* ppArgs);
