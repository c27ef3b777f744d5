// Fields of the callers' parameter blocks, read and written in place. The blocks are memory of
// the calling program, so numbers and pointers are in its own byte order and alignment is
// whatever the offset gives.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace win16::hmmw {

inline uint16_t ReadU16(const uint8_t* block, size_t offset) {
  uint16_t value = 0;
  std::memcpy(&value, block + offset, sizeof value);
  return value;
}

inline void WriteU16(uint8_t* block, size_t offset, uint16_t value) {
  std::memcpy(block + offset, &value, sizeof value);
}

inline void WriteU32(uint8_t* block, size_t offset, uint32_t value) {
  std::memcpy(block + offset, &value, sizeof value);
}

inline uint32_t ReadU32(const uint8_t* block, size_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, block + offset, sizeof value);
  return value;
}

inline void* ReadPointer(const uint8_t* block, size_t offset) {
  void* value = nullptr;
  std::memcpy(&value, block + offset, sizeof value);
  return value;
}

// False when the field holds no terminating zero.
inline bool ReadText(const uint8_t* block, size_t offset, size_t width, std::string& text) {
  const auto* begin = reinterpret_cast<const char*>(block + offset);
  const void* zero = std::memchr(begin, 0, width);
  if (zero == nullptr) return false;
  text.assign(begin, static_cast<const char*>(zero));
  return true;
}

// False, writing an empty text, when the text and its zero do not fit.
inline bool WriteText(uint8_t* block, size_t offset, size_t width, std::string_view text) {
  if (text.size() >= width) {
    block[offset] = 0;
    return false;
  }
  std::memcpy(block + offset, text.data(), text.size());
  block[offset + text.size()] = 0;
  return true;
}

}  // namespace win16::hmmw
