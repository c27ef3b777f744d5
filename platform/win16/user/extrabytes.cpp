/*
 * Stores a fixed-size block of bytes that is read and written as little-endian words and longs by
 * byte offset. Both setters first call the matching getter, which does the range check and fetches
 * the previous value, so a failed call changes nothing. Longs also go into a map keyed by offset,
 * and a read decides between map and bytes by comparing their low 32 bits.
 */
#include "user/extrabytes.h"

namespace win16::user {

ExtraBytes::ExtraBytes(INT size) : bytes_(size > 0 ? static_cast<std::size_t>(size) : 0, 0) {}

bool ExtraBytes::Fits(INT offset, INT size) const {
  // The sign is tested first because a negative offset cast to size_t would become huge and could
  // wrap in the sum.
  return offset >= 0 &&
         static_cast<std::size_t>(offset) + static_cast<std::size_t>(size) <= bytes_.size();
}

uint32_t ExtraBytes::Low32(INT offset) const {
  std::size_t o = static_cast<std::size_t>(offset);
  return static_cast<uint32_t>(bytes_[o]) | (static_cast<uint32_t>(bytes_[o + 1]) << 8) |
         (static_cast<uint32_t>(bytes_[o + 2]) << 16) |
         (static_cast<uint32_t>(bytes_[o + 3]) << 24);
}

bool ExtraBytes::GetWord(INT offset, WORD* value) const {
  if (!Fits(offset, 2)) return false;
  std::size_t o = static_cast<std::size_t>(offset);
  *value = static_cast<WORD>(bytes_[o] | (bytes_[o + 1] << 8));
  return true;
}

// The map is left alone here; GetLong notices when the changed bytes no longer match an entry.
bool ExtraBytes::SetWord(INT offset, WORD value, WORD* previous) {
  if (!GetWord(offset, previous)) return false;
  std::size_t o = static_cast<std::size_t>(offset);
  bytes_[o] = LOBYTE(value);
  bytes_[o + 1] = HIBYTE(value);
  return true;
}

// Without a matching map entry the four bytes are sign-extended, so FF FF FF FF reads as -1.
bool ExtraBytes::GetLong(INT offset, intptr_t* value) const {
  if (!Fits(offset, 4)) return false;
  uint32_t low = Low32(offset);
  auto it = whole_.find(offset);
  // The whole value counts only while the bytes still hold its low half.
  if (it != whole_.end() && static_cast<uint32_t>(it->second) == low)
    *value = it->second;
  else
    *value = static_cast<intptr_t>(static_cast<int32_t>(low));
  return true;
}

bool ExtraBytes::SetLong(INT offset, intptr_t value, intptr_t* previous) {
  if (!GetLong(offset, previous)) return false;
  uint32_t low = static_cast<uint32_t>(value);
  std::size_t o = static_cast<std::size_t>(offset);
  for (int i = 0; i < 4; ++i)
    bytes_[o + static_cast<std::size_t>(i)] = static_cast<BYTE>(low >> (8 * i));
  // A long written over part of another one ends that one's whole value.
  for (INT other = offset - 3; other <= offset + 3; ++other)
    if (other != offset) whole_.erase(other);
  // Longs starting up to three bytes away overlap this one: a write at 4 drops entries at 1 to 3
  // and 5 to 7.
  whole_[offset] = value;
  return true;
}

}  // namespace win16::user
