/*
 * Presents a file's tree of elements through storages that each hold one node of it. The file
 * constructor takes the root; OpenStream and OpenStorage use Find to look up or make a child and
 * wrap it in a new object that works on the same file. Changes go into the tree and are marked on
 * the file, which Commit then writes, whichever storage it was called on. A failed open still
 * yields an object, carrying the error.
 */
#include "jostorage.h"

#include <algorithm>
#include <new>

#include "file/jofile.h"

namespace {

bool IsError(uint32_t nCode) {
  return (nCode & ERRCODE_WARNING_MASK) == 0 && (nCode & ERRCODE_CODE_MASK) != 0;
}

}  // namespace

JoStorage::JoStorage(const String& rFile, uint16_t nNewMode, uint16_t nVersion, bool bTransacted)
    : aName(rFile), nMode(nNewMode) {
  if (aName.Len() != rFile.Len()) {
    nError = ERRCODE_IO_OUTOFMEMORY;
    return;
  }
  nError = jo::File::Open(rFile, nMode, nVersion, bTransacted, pFile);
  if (pFile) pElement = &pFile->GetRoot();
}

JoStorage::JoStorage(jo::File* pNewFile, jo::Element* pNewElement, const String& rName,
                     uint16_t nNewMode, uint32_t nNewDepth, uint32_t nNewError)
    : aName(rName), nMode(nNewMode), nDepth(nNewDepth), nError(nNewError) {
  if (aName.Len() != rName.Len()) SetError(ERRCODE_IO_OUTOFMEMORY);
  // Without an element or with an error, file and element both stay null; elsewhere a set pElement
  // implies a set pFile.
  if (pNewElement == nullptr || HasError()) return;
  pFile = pNewFile;
  pElement = pNewElement;
}

JoStorage::~JoStorage() = default;

bool JoStorage::HasError() const { return IsError(nError); }

void JoStorage::SetError(uint32_t nNewError) {
  if (nNewError == ERRCODE_NONE) return;
  if (nError == ERRCODE_NONE || (!IsError(nError) && IsError(nNewError))) nError = nNewError;
}

// Both must allow it: a storage opened for reading refuses writes even in a writable file.
bool JoStorage::CanWrite() const {
  return (nMode & JO_MODE_WRITING) != 0 && pFile && pFile->IsWritable();
}

std::vector<JoElementInfo> JoStorage::GetElements() const {
  std::vector<JoElementInfo> aInfos;
  if (!pElement) return aInfos;
  for (const CountedRef<jo::Element>& pChild : pElement->aChildren) {
    JoElementInfo& rInfo = aInfos.emplace_back();
    rInfo.aName = pChild->aName;
    rInfo.bStorage = pChild->bStorage;
    // Larger sizes are reported as 0xFFFFFFFF instead of wrapping.
    rInfo.nSize = static_cast<uint32_t>(std::min<uint64_t>(pChild->GetSize(), 0xFFFFFFFFu));
  }
  return aInfos;
}

bool JoStorage::IsStream(const String& rName) const {
  const jo::Element* pFound = pElement ? pElement->Find(rName) : nullptr;
  return pFound != nullptr && !pFound->bStorage;
}

bool JoStorage::IsStorage(const String& rName) const {
  const jo::Element* pFound = pElement ? pElement->Find(rName) : nullptr;
  return pFound != nullptr && pFound->bStorage;
}

// The right to write is checked before the lookup, so a writing mode is refused on a read-only
// storage even for an element that exists. On success rError is left alone.
jo::Element* JoStorage::Find(const String& rName, uint16_t nElementMode, bool bStorage,
                             uint32_t& rError) {
  if (HasError() || !pElement) {
    rError = HasError() ? nError : ERRCODE_IO_NOTEXISTS;
    return nullptr;
  }
  const bool bWrite = (nElementMode & JO_MODE_WRITING) != 0;
  if (bWrite && !CanWrite()) {
    rError = ERRCODE_IO_ACCESSDENIED;
    return nullptr;
  }
  if (jo::Element* pFound = pElement->Find(rName)) {
    if (pFound->bStorage == bStorage) return pFound;
    rError = ERRCODE_IO_NOTEXISTS;  // there is one of the other kind
    return nullptr;
  }
  if (!bWrite || (nElementMode & JO_MODE_NOCREATE) != 0) {
    rError = ERRCODE_IO_NOTEXISTS;
    return nullptr;
  }
  // Nothing is made that the library would refuse to read back.
  if (!jo::IsValidName(rName) || pFile->GetElementCount() >= JO_MAX_ELEMENTS ||
      (bStorage && nDepth + 1 > JO_MAX_DEPTH)) {
    // With the limit at 32, a storage at depth 31 may still hold another, and one at depth 32 may
    // not.
    rError = ERRCODE_IO_ACCESSDENIED;
    return nullptr;
  }
  auto* pNew = new (std::nothrow) jo::Element(bStorage);
  // Held from here on, so that the return on a failed allocation below gives the element up.
  CountedRef<jo::Element> pHeld(pNew);
  if (pNew != nullptr) {
    pNew->aName = rName;
    if (!bStorage) pNew->pBytes = new (std::nothrow) jo::Bytes;
  }
  if (pNew == nullptr || pNew->aName.Len() != rName.Len() || (!bStorage && !pNew->pBytes)) {
    rError = ERRCODE_IO_OUTOFMEMORY;
    return nullptr;
  }
  // Joined to the tree only once complete, so a failure above changes nothing. The tree's
  // reference keeps the element alive after pHeld goes; the count must follow, since the limit
  // above is tested against it.
  pElement->aChildren.push_back(pHeld);
  pFile->AddElements(1);
  pFile->SetModified();
  return pNew;
}

CountedRef<JoStream> JoStorage::OpenStream(const String& rName, uint16_t nStreamMode,
                                      bool bStreamTransacted) {
  auto* pNew = new (std::nothrow) JoStream(rName, nStreamMode, bStreamTransacted);
  CountedRef<JoStream> pStream(pNew);
  if (pNew == nullptr) return pStream;
  uint32_t nOpenError = ERRCODE_NONE;
  if (pNew->GetName().Len() != rName.Len()) {
    nOpenError = ERRCODE_IO_OUTOFMEMORY;
  } else if (jo::Element* pFound = Find(rName, nStreamMode, false, nOpenError)) {
    // Attach is told to empty the stream for either mode, whether the element was found or has
    // just been made.
    const bool bEmpty = (nStreamMode & (JO_MODE_TRUNC | JO_MODE_CREATE)) != 0;
    nOpenError = pNew->Attach(*pFile, *pFound, bEmpty);
  }
  pNew->SetError(nOpenError);
  return pStream;
}

CountedRef<JoStorage> JoStorage::OpenStorage(const String& rName, uint16_t nStorageMode) {
  uint32_t nOpenError = ERRCODE_NONE;
  jo::Element* pFound = Find(rName, nStorageMode, true, nOpenError);
  if (pFound != nullptr && (nStorageMode & (JO_MODE_TRUNC | JO_MODE_CREATE)) != 0 &&
      !pFound->aChildren.empty()) {
    // Counted before the children are cleared, as afterwards there would be nothing left to count.
    pFile->AddElements(-static_cast<int64_t>(pFound->CountAll()));
    pFound->aChildren.clear();
    pFile->SetModified();
  }
  // pFound may be null here; the constructor then keeps only the name, the mode, the depth and the
  // error.
  return new (std::nothrow)
      JoStorage(pFile.Get(), pFound, rName, nStorageMode, nDepth + 1, nOpenError);
}

bool JoStorage::Commit() {
  if (HasError() || !pFile) return false;
  // A failure stays on the storage, so further commits answer false until ResetError is called.
  SetError(pFile->Commit());
  return !HasError();
}
