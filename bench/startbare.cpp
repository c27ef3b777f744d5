// A program linked as the host is, with the library's shared objects, that does nothing: its
// process start is what the start benchmark measures the library's own cost beside.
#include "app/librarystart.h"

int main(int nArgs, char**) {
  // Never true; the call keeps the library among what the program needs.
  if (nArgs > 1000) return LibraryStart() ? 1 : 2;
  return 0;
}
