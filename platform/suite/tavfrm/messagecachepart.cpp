/*
 * Registers the part with its manager when built and withdraws it when destroyed. OpenStream hands
 * out an independent copy of the bytes, so a reader may outlive the part and its stream.
 */
#include "tavfrm/messagecachepart.h"

#include <new>

#include "kutils/memorystream.h"
#include "tavfrm/messagemanager.h"

MessageCachePart::MessageCachePart(MessageManager& rManager, const String& rUrl,
                                   const String& rMimeType, Stream* pStream, bool bTakeOver)
    : pManager(&rManager),
      aUrl(rUrl),
      aMimeType(rMimeType),
      pPartStream(pStream),
      pOwned(bTakeOver ? pStream : nullptr) {
  rManager.AddPart(*this);
}

// The fields end only after this body, so the counted reference still holds the manager during the
// call.
MessageCachePart::~MessageCachePart() { pManager->RemovePart(*this); }

std::unique_ptr<Stream> MessageCachePart::OpenStream() const {
  if (pPartStream == nullptr) return nullptr;
  // Put back on the failing path too, since GetStream hands out this same stream.
  const uint32_t nKept = pPartStream->Tell();
  const uint32_t nSize = pPartStream->Seek(STREAM_SEEK_TO_END);
  std::unique_ptr<uint8_t[]> pBytes(new (std::nothrow) uint8_t[nSize == 0 ? 1 : nSize]);
  std::unique_ptr<MemoryStream> pCopy(new (std::nothrow) MemoryStream(nSize == 0 ? 16 : nSize, 64));
  if (!pBytes || !pCopy) {
    pPartStream->Seek(nKept);
    return nullptr;
  }
  pPartStream->Seek(0);
  const uint32_t nRead = pPartStream->Read(pBytes.get(), nSize);
  pPartStream->Seek(nKept);
  // A short read gives a shorter copy, not a failure.
  pCopy->Write(pBytes.get(), nRead);
  pCopy->Seek(0);
  if (pCopy->HasError()) return nullptr;
  return pCopy;
}
