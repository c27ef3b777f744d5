// Reading profile strings of any length: the first read of a profile string uses one shared
// 4096-byte buffer of the library when it is free (a nested read takes its own), and a read
// whose answer fills the buffer to within 2 bytes is repeated with a buffer 2048 bytes larger.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/string.h"

constexpr uint16_t PROFILE_BUFFER_SIZE = 4096;
constexpr uint16_t PROFILE_BUFFER_GROWTH = 2048;

class ProfileBuffer {
 public:
  ProfileBuffer() = default;
  ProfileBuffer(const ProfileBuffer&) = delete;
  ProfileBuffer& operator=(const ProfileBuffer&) = delete;
  ~ProfileBuffer();

  // GetPrivateProfileString of the file (WIN.INI's GetProfileString when null); a null key
  // reads the section's key names, each ended by a zero. The answer's length; the bytes are
  // in GetData() until the next read.
  uint16_t Read(const char* pSection, const char* pKey, const char* pDefault, const char* pFile);
  const char* GetData() const { return pData; }
  uint16_t GetSize() const { return nSize; }

 private:
  // A buffer of nWant bytes: the shared one for the first size while it is free; false
  // without memory.
  bool Acquire(uint16_t nWant);
  void Release();

  char* pData = nullptr;
  uint16_t nSize = 0;
  std::unique_ptr<char[]> pOwn;  // null while the shared buffer is used
};

// A value as a String (the text up to its zero).
String ReadProfileString(const char* pSection, const char* pKey, const char* pDefault,
                         const char* pFile);
