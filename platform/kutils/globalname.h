// GlobalName: a name of 128 bits that no other thing in the world has, as class ids of compound
// objects and of type libraries are. Its parts are one 32-bit number, two 16-bit numbers and
// eight bytes; its text is those parts in hexadecimal, "2C569F40-3E29-11D0-89CA-008029E4B0B1".
#pragma once

#include <cstdint>

#include "kutils/string.h"

class GlobalName {
 public:
  GlobalName() = default;  // all parts 0: the null name
  GlobalName(uint32_t n1, uint16_t n2, uint16_t n3, uint8_t b8, uint8_t b9, uint8_t b10,
             uint8_t b11, uint8_t b12, uint8_t b13, uint8_t b14, uint8_t b15);

  // Takes the name a text spells: 8, 4, 4, 4 and 12 hexadecimal digits (either case) joined
  // by "-", nothing around them. False, with the name unchanged, for any other text.
  [[nodiscard]] bool MakeId(const String& rText);
  // The text in upper case.
  String GetHexName() const;

  bool IsNull() const { return *this == GlobalName(); }

  uint32_t GetData1() const { return nData1; }
  uint16_t GetData2() const { return nData2; }
  uint16_t GetData3() const { return nData3; }
  uint8_t GetData4(uint16_t nIndex) const { return nIndex < 8 ? aData4[nIndex] : 0; }

  friend bool operator==(const GlobalName& a, const GlobalName& b) = default;

 private:
  uint32_t nData1 = 0;
  uint16_t nData2 = 0;
  uint16_t nData3 = 0;
  uint8_t aData4[8] = {};
};
