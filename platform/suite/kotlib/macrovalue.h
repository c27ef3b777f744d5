// MacroValue: a value as a macro reads or sets one member of an item: a text or a 16-bit
// number, with the 16-bit flag word whose bits 4 to 11 name the member. Either kind is read as
// the other: a number as its decimal text, a text as the number it starts with (0 for none).
#pragma once

#include <cstdint>

#include "kutils/string.h"

class MacroValue {
 public:
  explicit MacroValue(uint16_t nNewFlags = 0) : nFlags(nNewFlags) {}

  uint16_t GetFlags() const { return nFlags; }
  void SetFlags(uint16_t nNewFlags) { nFlags = nNewFlags; }
  uint8_t GetMemberId() const { return static_cast<uint8_t>((nFlags >> 4) & 0xFF); }
  // The flag word that names a member.
  static uint16_t MemberFlags(uint8_t nMemberId) { return static_cast<uint16_t>(nMemberId << 4); }

  bool IsText() const { return bText; }
  bool PutString(const String& rText);
  bool PutInteger(int16_t nNumber);
  String GetString() const;
  int16_t GetInteger() const;

 private:
  uint16_t nFlags;
  bool bText = false;
  String aText;
  int16_t nValue = 0;
};
