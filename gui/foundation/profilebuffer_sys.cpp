/*
 * Fetches a profile string into a buffer that grows until the answer clearly fits, or until the
 * size limit is reached.
 */
#include "foundation/profilebuffer.h"
#include "win16.h"

namespace {

// The profile functions count in 16 bits.
constexpr uint16_t kLargest = 0x7FFF;

}  // namespace

uint16_t ProfileBuffer::Read(const char* pSection, const char* pKey, const char* pDefault,
                             const char* pFile) {
  uint16_t nWant = PROFILE_BUFFER_SIZE;
  for (;;) {
    if (!Acquire(nWant)) return 0;
    const auto nBuffer = static_cast<win16::INT>(nSize);
    const win16::INT nGot =
        pFile ? win16::GetPrivateProfileString(pSection, pKey, pDefault, pData, nBuffer, pFile)
              : win16::GetProfileString(pSection, pKey, pDefault, pData, nBuffer);
    const uint16_t nLen = nGot > 0 ? static_cast<uint16_t>(nGot) : 0;
    // An answer of 4094 bytes in 4096 is retried with 6144; growth ends at 30720, since 32768
    // would exceed kLargest.
    if (nLen + 2 < nSize || nSize > kLargest - PROFILE_BUFFER_GROWTH) return nLen;
    nWant = static_cast<uint16_t>(nSize + PROFILE_BUFFER_GROWTH);
  }
}
