/*
 * Packs a field's record into a block of fixed size for the drag server and reads it back. Both
 * directions go through the names in the same order and use the same offsets, so a change to one
 * must be made in the other. Numbers are stored byte by byte, which keeps the layout independent
 * of the processor and of padding.
 */
#include "views/querydesign/tbxtabdraginfo.h"

#include <cstring>

#include "app/clipboard.h"

namespace {

// The numbers follow the four name slots, 4 * 256 = 1024; the type's two bytes at 1034 end the
// block at 1036.
constexpr size_t kWindowOffset = 1024;
constexpr size_t kPositionOffset = 1028;
constexpr size_t kReservedOffset = 1032;
constexpr size_t kTypeOffset = 1034;

void Put16(uint8_t* p, uint16_t n) {
  p[0] = static_cast<uint8_t>(n & 0xFF);
  p[1] = static_cast<uint8_t>(n >> 8);
}

void Put32(uint8_t* p, uint32_t n) {
  Put16(p, static_cast<uint16_t>(n & 0xFFFF));
  Put16(p + 2, static_cast<uint16_t>(n >> 16));
}

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(Get16(p)) | (static_cast<uint32_t>(Get16(p + 2)) << 16);
}

}  // namespace

// The initial fill supplies each name's closing zero, so 255 characters still fit. After false the
// block may be partly filled and must not be sent.
bool TbxTabDragInfo::WriteBlock(uint32_t nWindowRef, Block& rBlock) const {
  rBlock.fill(0);
  const String* aNames[] = {&aTableName, &aAlias, &aFieldName, &aQualifier};
  for (size_t n = 0; n < 4; ++n) {
    const String& r = *aNames[n];
    // A zero inside a name would end it early on the other side as well.
    if (r.Len() >= kNameSize || r.Search('\0') != STRING_NOTFOUND) return false;
    std::memcpy(rBlock.data() + n * kNameSize, r.GetStr(), r.Len());
  }
  Put32(rBlock.data() + kWindowOffset, nWindowRef);
  // An unset position of -1 travels as 0xFFFFFFFF and is read back as -1.
  Put32(rBlock.data() + kPositionOffset, static_cast<uint32_t>(nPosition));
  Put16(rBlock.data() + kReservedOffset, nReserved);
  Put16(rBlock.data() + kTypeOffset, nDataType);
  return true;
}

// All four ends are found before the first name is assigned, so a refused block leaves the record
// as it was.
bool TbxTabDragInfo::ReadBlock(const uint8_t* pData, size_t nSize, uint32_t& rWindowRef) {
  if (!pData || nSize != kBlockSize) return false;
  String* aNames[] = {&aTableName, &aAlias, &aFieldName, &aQualifier};
  size_t aLens[4];
  for (size_t n = 0; n < 4; ++n) {
    const void* pEnd = std::memchr(pData + n * kNameSize, 0, kNameSize);
    if (!pEnd) return false;
    aLens[n] = static_cast<size_t>(static_cast<const uint8_t*>(pEnd) - (pData + n * kNameSize));
  }
  for (size_t n = 0; n < 4; ++n)
    aNames[n]->Assign(reinterpret_cast<const char*>(pData + n * kNameSize),
                      static_cast<uint16_t>(aLens[n]));
  pWindow = nullptr;
  rWindowRef = Get32(pData + kWindowOffset);
  nPosition = static_cast<int32_t>(Get32(pData + kPositionOffset));
  nReserved = Get16(pData + kReservedOffset);
  nDataType = Get16(pData + kTypeOffset);
  return true;
}

uint32_t TbxTabDragInfo::Format() { return Clipboard::RegisterFormat("TbxTabDragInfo"); }
