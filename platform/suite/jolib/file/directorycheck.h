// A look at a compound file's header and allocation table before libgsf reads it: libgsf reads
// the whole directory at once, and walks it recursively, so a directory far beyond what the
// library reads is refused before it can cost memory and stack.
#pragma once

namespace jo {

// True when the file (an open descriptor) is a compound file whose directory chain has room
// for no more than twice the elements the library reads (the rest being unused entries); false
// for anything else, a damaged chain included.
[[nodiscard]] bool IsDirectoryWithinLimit(int nFd);

}  // namespace jo
