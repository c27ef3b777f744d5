// The news reader on outside bytes: the article's header from a stream, the rest as its body,
// whose parts are read when asked for.
#include <cstddef>
#include <cstdint>

#include "pelfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize > PEL_MAX_MESSAGE) return 0;
  MemoryStream aIn(pData, static_cast<uint32_t>(nSize));
  PelMessage aMessage;
  if (aMessage.ReadNewsHeader(aIn) != PelStatus::Ok) return 0;
  if (aIn.Tell() > nSize) std::abort();
  auto pBody = std::make_unique<MemoryStream>(512, 64);
  pBody->Write(pData + aIn.Tell(), aIn.Remaining());
  aMessage.SetBodyStream(std::move(pBody));
  pelfuzz::Exercise(aMessage);
  return 0;
}
