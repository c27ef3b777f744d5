/*
 * Holds the library's colour table and the Color values that refer to it. A Color either points to
 * a table entry or, with a null pointer, carries its own three components. Refilling a system
 * entry therefore changes the effective components of all colours that point to it, without
 * touching them. Changing a single component first copies the entry's values and drops the
 * pointer, and Read and Write keep the two forms apart in the stream by bit 15 of the first word.
 */
#include "color.h"

#include "foundation/resourcevaluereader.h"
#include "kutils/stream.h"

namespace {

// Packs the high bytes with red lowest: Fixed(9, 0, 0, 0xFFFF) gets the reference 0x00FF0000. The
// name must equal the entry's position, because lookups go by index while GetColorName and Write
// use the stored name.
constexpr ColorTableEntry Fixed(uint16_t nName, uint16_t r, uint16_t g, uint16_t b) {
  return {nName, r, g, b,
          static_cast<uint32_t>(r >> 8) | (static_cast<uint32_t>(g >> 8) << 8) |
              (static_cast<uint32_t>(b >> 8) << 16)};
}

// A system entry is black until SetSystemColorEntry fills it.
constexpr ColorTableEntry System(uint16_t nName) { return {nName, 0, 0, 0, 0}; }

// One table for the whole library: the fixed colours never change and the system colours are
// the same for every task. Constant-initialised, so it exists before anything runs.
constinit ColorTableEntry aColorTable[COLOR_TABLE_COUNT] = {
    Fixed(0, 0, 0, 0),
    Fixed(1, 0, 0, 0x8000),
    Fixed(2, 0, 0x8000, 0),
    Fixed(3, 0, 0x8000, 0x8000),
    Fixed(4, 0x8000, 0, 0),
    Fixed(5, 0x8000, 0, 0x8000),
    Fixed(6, 0x8000, 0x8000, 0),
    Fixed(7, 0x8000, 0x8000, 0x8000),
    Fixed(8, 0xC000, 0xC000, 0xC000),
    Fixed(9, 0, 0, 0xFFFF),
    Fixed(10, 0, 0xFFFF, 0),
    Fixed(11, 0, 0xFFFF, 0xFFFF),
    Fixed(12, 0xFFFF, 0, 0),
    Fixed(13, 0xFFFF, 0, 0xFFFF),
    Fixed(14, 0xFFFF, 0xFFFF, 0),
    Fixed(15, 0xFFFF, 0xFFFF, 0xFFFF),
    System(16),
    System(17),
    System(18),
    System(19),
    System(20),
    System(21),
    System(22),
    System(23),
    System(24),
    System(25),
    System(26),
    System(27),
    System(28),
    System(29),
    System(30),
};

// The compact stream form: per component 0 (absent), 1 (high byte) or 2 (both bytes).
uint16_t CompactCode(uint16_t nValue) {
  // The low byte is tested first because a value that has one needs both bytes: 0x8012 gives 2,
  // 0x8000 gives 1 and 0 gives 0.
  if ((nValue & 0x00FF) != 0) return 2;
  if ((nValue & 0xFF00) != 0) return 1;
  return 0;
}

void WriteCompact(Stream& rStream, uint16_t nValue, uint16_t nCode) {
  // The low byte goes first, the order in which ReadCompact takes the bytes back.
  if (nCode == 2) rStream << static_cast<uint8_t>(nValue & 0xFF);
  if (nCode != 0) rStream << static_cast<uint8_t>(nValue >> 8);
}

uint16_t ReadCompact(Stream& rStream, uint16_t nCode) {
  uint8_t nLow = 0;
  uint8_t nHigh = 0;
  // A code with both bits set is read as two bytes: it cannot come from our writer, and two
  // bytes keep the most of whatever wrote it.
  if (nCode & 2) {
    rStream >> nLow >> nHigh;
  } else if (nCode & 1) {
    rStream >> nHigh;
  }
  return static_cast<uint16_t>(nLow | (nHigh << 8));
}

}  // namespace

void SetSystemColorEntry(ColorName eName, uint32_t nColorRef) {
  if (eName < COLOR_FIRST_SYSTEM || eName >= COLOR_TABLE_COUNT) return;
  // Full intensity must stay full: 0xFF becomes 0xFFFF, every other value v becomes v * 256.
  auto Widen = [](uint32_t v) -> uint16_t {
    v &= 0xFF;
    return static_cast<uint16_t>(v == 0xFF ? 0xFFFF : v << 8);
  };
  ColorTableEntry& r = aColorTable[eName];
  // For 0x00C080FF red becomes 0xFFFF, green 0x8000 and blue 0xC000; Widen masks off the higher
  // components left by the shifts.
  r.nRed = Widen(nColorRef);
  r.nGreen = Widen(nColorRef >> 8);
  r.nBlue = Widen(nColorRef >> 16);
  r.nColorRef = nColorRef;
}

const ColorTableEntry& GetColorTableEntry(ColorName eName) {
  // A name beyond the table, COL_NAME_USER included, yields entry 0, which is black.
  return aColorTable[eName < COLOR_TABLE_COUNT ? eName : 0];
}

void ResetSystemColorTable() {
  for (uint16_t n = COLOR_FIRST_SYSTEM; n < COLOR_TABLE_COUNT; ++n) aColorTable[n] = System(n);
}

Color::Color(ColorName eName) { SetColorName(eName); }

Color::Color(const ResourceId& rResId) {
  ResourceValueReader aReader(rResId, WindowType::Color, true);
  if (!aReader.IsOpen()) return;
  uint16_t nName = COL_NAME_USER;
  aReader.ReadShort(nRed);
  aReader.ReadShort(nGreen);
  aReader.ReadShort(nBlue);
  aReader.ReadShort(nName);
  // With a name inside the table the components just read stay in the object but no longer count,
  // since the getters prefer the entry.
  if (nName < COLOR_TABLE_COUNT) pEntry = &aColorTable[nName];
}

void Color::SetColorName(ColorName eName) {
  if (eName < COLOR_TABLE_COUNT) {
    pEntry = &aColorTable[eName];
    return;
  }
  // Any other name, 255 included, means no table entry: a predefined colour becomes black.
  if (pEntry != nullptr) {
    pEntry = nullptr;
    nRed = nGreen = nBlue = 0;
  }
}

ColorName Color::GetColorName() const {
  return pEntry ? static_cast<ColorName>(pEntry->nName) : COL_NAME_USER;
}

void Color::MakeUserColor() {
  // A user colour must return here, or its own components would be lost. For a predefined one the
  // copy has to come before the pointer is cleared, so that setting one component keeps the other
  // two.
  if (pEntry == nullptr) return;
  nRed = pEntry->nRed;
  nGreen = pEntry->nGreen;
  nBlue = pEntry->nBlue;
  pEntry = nullptr;
}

void Color::SetRed(uint16_t nNewRed) {
  MakeUserColor();
  nRed = nNewRed;
}

void Color::SetGreen(uint16_t nNewGreen) {
  MakeUserColor();
  nGreen = nNewGreen;
}

void Color::SetBlue(uint16_t nNewBlue) {
  MakeUserColor();
  nBlue = nNewBlue;
}

Color ColorFromBytes(uint8_t nRed, uint8_t nGreen, uint8_t nBlue) {
  Color aColor;
  // Multiplying by 257 repeats the byte: 0x80 becomes 0x8080 and 0xFF becomes 0xFFFF. The table's
  // grey holds 0x8000, so grey made from bytes differs from it even under IsRGBEqual.
  aColor.SetRed(static_cast<uint16_t>(nRed * 257));
  aColor.SetGreen(static_cast<uint16_t>(nGreen * 257));
  aColor.SetBlue(static_cast<uint16_t>(nBlue * 257));
  return aColor;
}

bool Color::operator==(const Color& r) const {
  // Comparing pointers is enough because there is one table. A predefined colour never equals a
  // user colour here, even with the same components; IsRGBEqual compares those.
  if (pEntry != nullptr || r.pEntry != nullptr) return pEntry == r.pEntry;
  return nRed == r.nRed && nGreen == r.nGreen && nBlue == r.nBlue;
}

bool Color::IsRGBEqual(const Color& r) const {
  return GetRed() == r.GetRed() && GetGreen() == r.GetGreen() && GetBlue() == r.GetBlue();
}

Stream& Color::Read(Stream& rStream, Color& rColor) {
  uint16_t nFlags = 0;
  rStream >> nFlags;
  // Names lie below 31, so a clear bit 15 marks a name and a set one marks components that follow.
  if ((nFlags & 0x8000) == 0) {
    // A name outside the table gives black rather than an entry that does not exist.
    rColor = Color(nFlags < COLOR_TABLE_COUNT ? static_cast<ColorName>(nFlags) : COL_NAME_USER);
    return rStream;
  }
  uint16_t nRed = 0;
  uint16_t nGreen = 0;
  uint16_t nBlue = 0;
  if (rStream.GetCompressMode() == COMPRESSMODE_FULL) {
    // Each component has a two-bit code: bits 0-1 for red, 4-5 for green, 8-9 for blue. The
    // compress mode must match the one used for writing, as the flags do not record it.
    nRed = ReadCompact(rStream, nFlags & 0x3);
    nGreen = ReadCompact(rStream, (nFlags >> 4) & 0x3);
    nBlue = ReadCompact(rStream, (nFlags >> 8) & 0x3);
  } else {
    rStream >> nRed >> nGreen >> nBlue;
  }
  rColor = Color();
  rColor.nRed = nRed;
  rColor.nGreen = nGreen;
  rColor.nBlue = nBlue;
  return rStream;
}

Stream& Color::Write(Stream& rStream, const Color& rColor) {
  if (rColor.pEntry != nullptr) {
    // Only the name is stored, so a system colour takes on the reader's current table value.
    rStream << rColor.pEntry->nName;
    return rStream;
  }
  if (rStream.GetCompressMode() != COMPRESSMODE_FULL) {
    rStream << uint16_t{0x8000} << rColor.nRed << rColor.nGreen << rColor.nBlue;
    return rStream;
  }
  const uint16_t nRed = CompactCode(rColor.nRed);
  const uint16_t nGreen = CompactCode(rColor.nGreen);
  const uint16_t nBlue = CompactCode(rColor.nBlue);
  // Red 0x8000, green 0 and blue 0x1234 have the codes 1, 0 and 2: the word is 0x8201, then come
  // 0x80, 0x34 and 0x12, five bytes instead of eight.
  rStream << static_cast<uint16_t>(0x8000 | nRed | (nGreen << 4) | (nBlue << 8));
  WriteCompact(rStream, rColor.nRed, nRed);
  WriteCompact(rStream, rColor.nGreen, nGreen);
  WriteCompact(rStream, rColor.nBlue, nBlue);
  return rStream;
}
