// The mail record reader on outside bytes: what it reads is written again and must read back
// to the same bytes (when it has no body message, whose writing makes new boundaries).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pelfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize > PEL_MAX_MESSAGE) return 0;
  MemoryStream aIn(pData, static_cast<uint32_t>(nSize));
  PelMailRecord aRecord;
  if (aRecord.Read(aIn, "C:\\MAIL\\M.LTM") != PelStatus::Ok) {
    if (aRecord.GetRecipientCount() != 0 || aIn.GetError() != ERRCODE_IO_WRONGFORMAT) std::abort();
    return 0;
  }
  for (uint16_t i = 0; i < aRecord.GetAttachmentCount(); ++i) (void)aRecord.OpenAttachment(i);
  if (aRecord.GetBody() != nullptr) pelfuzz::Exercise(*aRecord.GetBody());
  MemoryStream aOut;
  const PelStatus eWrite = aRecord.Write(aOut);
  if (aRecord.GetBody() != nullptr || eWrite != PelStatus::Ok) return 0;
  MemoryStream aAgainIn(aOut.GetBuffer(), aOut.GetEnd());
  PelMailRecord aBack;
  if (aBack.Read(aAgainIn, "C:\\MAIL\\M.LTM") != PelStatus::Ok) std::abort();
  MemoryStream aAgain;
  if (aBack.Write(aAgain) != PelStatus::Ok || aAgain.GetEnd() != aOut.GetEnd() ||
      std::memcmp(aAgain.GetBuffer(), aOut.GetBuffer(), aOut.GetEnd()) != 0)
    std::abort();
  return 0;
}
