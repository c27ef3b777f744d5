// The extra bytes of a class or a window. Words and longs sit at their Win16 offsets; a long
// is also kept whole beside the bytes, so that a pointer stored there survives on a 64-bit
// host while a word written over it still takes effect.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "win16/types.h"

namespace win16::user {

class ExtraBytes {
 public:
  explicit ExtraBytes(INT size = 0);

  bool GetWord(INT offset, WORD* value) const;
  bool SetWord(INT offset, WORD value, WORD* previous);
  bool GetLong(INT offset, intptr_t* value) const;
  bool SetLong(INT offset, intptr_t value, intptr_t* previous);

 private:
  bool Fits(INT offset, INT size) const;
  uint32_t Low32(INT offset) const;

  std::vector<BYTE> bytes_;
  std::map<INT, intptr_t> whole_;
};

}  // namespace win16::user
