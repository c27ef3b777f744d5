/*
 * Moves bytes between the utility library's stream interface and a storage's element. Attach binds
 * the stream to its element and picks where the bytes come from: shared memory, an own copy, or
 * the element's source in the file. GetData and PutData then work on that choice, and HandOver
 * gives changed bytes back to the element and marks the file modified. Attach has to come first,
 * since nothing else sets the element or the right to write.
 */
#include "jostream.h"

#include <gsf/gsf-input.h>

#include <algorithm>
#include <new>

#include "file/jofile.h"

JoStream::JoStream(const String& rName, uint16_t nNewMode, bool bNewTransacted)
    : aName(rName), nMode(nNewMode), bTransacted(bNewTransacted) {}

JoStream::~JoStream() {
  if (!bTransacted) HandOver();
}

uint32_t JoStream::Attach(jo::File& rFile, jo::Element& rElement, bool bEmpty) {
  pFile = &rFile;
  pElement = &rElement;
  bWritable = (nMode & JO_MODE_WRITING) != 0;
  if (bEmpty) {
    pBytes = new (std::nothrow) jo::Bytes;
    if (!pBytes) return ERRCODE_IO_OUTOFMEMORY;
    bChanged = true;  // emptying it is a change
    return ERRCODE_NONE;
  }
  if (rElement.GetSize() > JO_MAX_STREAM) return ERRCODE_IO_CANTREAD;
  pBytes = rElement.pBytes;
  // A stream that only reads needs no copy: it shares the element's bytes, or reads the source on
  // demand in GetData.
  if (pBytes || !bWritable || rElement.pSource == nullptr) return ERRCODE_NONE;
  // A stream that writes holds the bytes itself, read from the file once.
  auto* pCopy = new (std::nothrow) jo::Bytes;
  if (pCopy == nullptr) return ERRCODE_IO_OUTOFMEMORY;
  pBytes = pCopy;
  const auto nSize = static_cast<uint32_t>(rElement.nSourceSize);
  if (!pCopy->Resize(nSize)) return ERRCODE_IO_OUTOFMEMORY;
  if (nSize != 0 && (gsf_input_seek(rElement.pSource, 0, G_SEEK_SET) ||
                     gsf_input_read(rElement.pSource, nSize, pCopy->GetMutableData()) == nullptr))
    return ERRCODE_IO_CANTREAD;
  return ERRCODE_NONE;
}

uint32_t JoStream::GetSize() {
  if (pBytes) return pBytes->GetSize();
  return pElement ? static_cast<uint32_t>(std::min<uint64_t>(pElement->nSourceSize, JO_MAX_STREAM))
                  : 0;
}

uint32_t JoStream::GetData(uint32_t nOffset, void* pData, uint32_t nCount) {
  const uint32_t nSize = GetSize();
  if (nOffset >= nSize) return 0;
  // Cut to what is left: at offset 90 of 100 bytes, a request for 20 takes 10.
  const uint32_t nTake = std::min(nCount, nSize - nOffset);
  if (pBytes) {
    std::copy_n(pBytes->GetData() + nOffset, nTake, static_cast<uint8_t*>(pData));
    return nTake;
  }
  // libgsf's seek answers true when it fails.
  if (gsf_input_seek(pElement->pSource, nOffset, G_SEEK_SET) ||
      gsf_input_read(pElement->pSource, nTake, static_cast<guint8*>(pData)) == nullptr) {
    SetError(ERRCODE_IO_CANTREAD);
    return 0;
  }
  return nTake;
}

uint32_t JoStream::PutData(uint32_t nOffset, const void* pData, uint32_t nCount) {
  // Subtracting from the limit, with the offset capped first, keeps nOffset + nCount below from
  // wrapping around.
  if (!bWritable || !pBytes || nCount > JO_MAX_STREAM - std::min(nOffset, JO_MAX_STREAM))
    return 0;
  // Bytes that another holds (the element, or a stream reading them) stay as they are.
  if (pBytes->GetRefCount() > 1) {
    jo::Bytes* pCopy = pBytes->Clone();
    if (pCopy == nullptr) return 0;
    pBytes = pCopy;
  }
  const uint32_t nEnd = nOffset + nCount;
  if (nEnd > pBytes->GetSize() && !pBytes->Resize(nEnd)) return 0;
  pBytes->Put(nOffset, pData, nCount);
  bChanged = true;
  return nCount;
}

void JoStream::FlushData() {
  if (!bTransacted) HandOver();
}

void JoStream::HandOver() {
  if (!bChanged || !pElement) return;
  // From here on element and stream share the bytes, so the next PutData clones them before it
  // writes.
  pElement->pBytes = pBytes;
  pFile->SetModified();
  bChanged = false;
}

bool JoStream::Commit() {
  HandOver();
  return !HasError();
}

bool JoStream::ReadText(String& rText) {
  ReadByteString(rText);
  // Reaching the end means the length promised more than there was, so the partial text is
  // dropped.
  if (IsEof()) {
    rText = String();
    SetError(ERRCODE_IO_WRONGFORMAT);
  }
  return !HasError();
}
