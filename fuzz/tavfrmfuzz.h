// What the fuzz targets of the framework's message cache share: the invariant check, and the
// test that what was read back writes the bytes it was read from.
#pragma once

#include <cstdlib>
#include <cstring>

#include "kutils/memorystream.h"

namespace tavfrmfuzz {

inline void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

// rBack (read from rWritten) written again gives rWritten byte for byte.
template <class T>
void WritesTheSame(const T& rBack, const MemoryStream& rWritten) {
  MemoryStream aAgain;
  Check(rBack.Write(aAgain));
  Check(aAgain.GetEnd() == rWritten.GetEnd() &&
        std::memcmp(aAgain.GetBuffer(), rWritten.GetBuffer(), rWritten.GetEnd()) == 0);
}

}  // namespace tavfrmfuzz
