/*
 * Turns a 128-bit name into its text of 36 characters and back. Both directions pass through 16
 * bytes in the order the digits are written, high byte first, and walk the same table of group
 * lengths, so what GetHexName writes, MakeId reads back to an equal name.
 */
#include "kutils/globalname.h"

namespace {

// The value of a hexadecimal digit, or -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The groups of digits in the text, and the fields they fill.
constexpr uint16_t kGroups[5] = {8, 4, 4, 4, 12};
constexpr uint16_t kTextLen = 36;

}  // namespace

GlobalName::GlobalName(uint32_t n1, uint16_t n2, uint16_t n3, uint8_t b8, uint8_t b9, uint8_t b10,
                       uint8_t b11, uint8_t b12, uint8_t b13, uint8_t b14, uint8_t b15)
    : nData1(n1), nData2(n2), nData3(n3), aData4{b8, b9, b10, b11, b12, b13, b14, b15} {}

bool GlobalName::MakeId(const String& rText) {
  // 36 is 32 digits and 4 dashes; with the length settled first, the GetChar calls below stay
  // inside the text.
  if (rText.Len() != kTextLen) return false;
  // The 32 digits in order, as 16 bytes.
  uint8_t aBytes[16] = {};
  uint16_t nPos = 0;
  uint16_t nDigit = 0;
  for (uint16_t nGroup = 0; nGroup < 5; ++nGroup) {
    if (nGroup > 0 && rText.GetChar(nPos++) != '-') return false;
    for (uint16_t i = 0; i < kGroups[nGroup]; ++i, ++nDigit) {
      const int nValue = HexDigit(rText.GetChar(nPos++));
      if (nValue < 0) return false;
      // Two digits make a byte: for "2C" the first leaves 0x02 and the second turns it into 0x2C.
      aBytes[nDigit / 2] = static_cast<uint8_t>(aBytes[nDigit / 2] << 4 | nValue);
    }
  }
  // The parts are written only after the whole text has passed, so a failure leaves the old name
  // in place.
  nData1 = static_cast<uint32_t>(aBytes[0]) << 24 | static_cast<uint32_t>(aBytes[1]) << 16 |
           static_cast<uint32_t>(aBytes[2]) << 8 | aBytes[3];
  nData2 = static_cast<uint16_t>(aBytes[4] << 8 | aBytes[5]);
  nData3 = static_cast<uint16_t>(aBytes[6] << 8 | aBytes[7]);
  for (uint16_t i = 0; i < 8; ++i) aData4[i] = aBytes[8 + i];
  return true;
}

String GlobalName::GetHexName() const {
  static const char kDigits[] = "0123456789ABCDEF";
  const uint8_t aBytes[16] = {
      static_cast<uint8_t>(nData1 >> 24), static_cast<uint8_t>(nData1 >> 16),
      static_cast<uint8_t>(nData1 >> 8),  static_cast<uint8_t>(nData1),
      static_cast<uint8_t>(nData2 >> 8),  static_cast<uint8_t>(nData2),
      static_cast<uint8_t>(nData3 >> 8),  static_cast<uint8_t>(nData3),
      aData4[0], aData4[1], aData4[2], aData4[3], aData4[4], aData4[5], aData4[6], aData4[7]};
  char aText[kTextLen];
  uint16_t nPos = 0;
  uint16_t nByte = 0;
  for (uint16_t nGroup = 0; nGroup < 5; ++nGroup) {
    if (nGroup > 0) aText[nPos++] = '-';
    // kGroups counts digits, so half of it is the group's bytes: 4, 2, 2, 2 and 6.
    for (uint16_t i = 0; i < kGroups[nGroup] / 2; ++i, ++nByte) {
      aText[nPos++] = kDigits[aBytes[nByte] >> 4];
      aText[nPos++] = kDigits[aBytes[nByte] & 0x0F];
    }
  }
  return String(aText, kTextLen);
}
