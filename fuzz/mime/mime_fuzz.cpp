// The message reader on outside bytes, under its limits: whatever it reads is walked, copied
// and written again.
#include <cstddef>
#include <cstdint>

#include "pelfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize > PEL_MAX_MESSAGE) return 0;
  PelMessage aMessage;
  if (aMessage.ReadBytes(pData, static_cast<uint32_t>(nSize)) != PelStatus::Ok) {
    if (aMessage.GetPartCount() != 0) std::abort();  // a refused read keeps nothing
    return 0;
  }
  pelfuzz::Exercise(aMessage);
  return 0;
}
