// A look at a compound file's header, allocation table and directory before libgsf reads it:
// libgsf reads the whole directory at once and walks it recursively, and loses memory on an
// entry that two links lead to. A directory far beyond what the library reads, or one whose
// links do not make a tree, is refused before it can cost memory and stack.
#pragma once

namespace jo {

// True when the file (an open descriptor) is a compound file whose directory chain has room
// for no more than twice the elements the library reads (the rest being unused entries) and
// whose entries make a tree (none reached twice, no loop, no sibling of the root); false for
// anything else, a damaged chain included.
[[nodiscard]] bool IsDirectoryWithinLimit(int nFd);

}  // namespace jo
