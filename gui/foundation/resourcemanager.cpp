/*
 * Finds resources by type and id and reads them through a stack of open contexts. GetResource
 * makes its manager current, locates the resource and pushes a context; Increment moves the read
 * position and closes a resource without children at its end, which brings back the manager that
 * was current before. The data of the task holds the named libraries, counted and shared by file
 * name, the program's own library and the default manager. Contexts must be closed in the reverse
 * order of opening, because reads and child lookups use the top one.
 */
#include "foundation/resourcemanager.h"

#include <cstring>
#include <iterator>
#include <new>

#include "foundation/exception.h"
#include "foundation/foundationdata.h"
#include "kutils/allocation.h"

namespace {

ResourceManagerData* TaskResourceData() {
  FoundationData* pData = GetFoundationData();
  return pData ? pData->pResourceData.get() : nullptr;
}

// The header at p, when its sizes fit the nBytes it has: a global size of at least a header
// and within the bytes, a local size of at least a header and within the global size.
bool CheckHeader(const uint8_t* p, uint32_t nBytes, uint16_t& rGlobal, uint16_t& rLocal) {
  if (nBytes < RESOURCE_HEADER_SIZE) return false;
  // The header is four words: id at 0, type at 2, global size at 4 and local size at 6. The local
  // part is the header with the resource's own data; the children fill the rest of the global
  // size.
  rGlobal = ResourceManager::GetShort(p + 4);
  rLocal = ResourceManager::GetShort(p + 6);
  return rGlobal >= RESOURCE_HEADER_SIZE && rGlobal <= nBytes && rLocal >= RESOURCE_HEADER_SIZE &&
         rLocal <= rGlobal;
}

uint16_t HeaderType(const uint8_t* p) { return ResourceManager::GetShort(p + 2); }
uint16_t HeaderId(const uint8_t* p) { return ResourceManager::GetShort(p); }

bool IsInside(const ResourceContext& c, const uint8_t* p) {
  return c.pStart && p >= c.pStart && p < c.pStart + c.nGlobalSize;
}

}  // namespace

// ---- Reading the format ---------------------------------------------------------------------

uint16_t ResourceManager::GetShort(const void* pData) {
  const auto* p = static_cast<const uint8_t*>(pData);
  // The low byte comes first: 0x34 0x12 gives 0x1234. Reading by bytes also works at odd
  // addresses.
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ResourceManager::GetLong(const void* pData) {
  const auto* p = static_cast<const uint8_t*>(pData);
  // The high word comes first, although each word starts with its low byte: 0x02 0x01 0x04 0x03
  // gives 0x01020304.
  return (static_cast<uint32_t>(GetShort(p)) << 16) | GetShort(p + 2);
}

uint16_t ResourceManager::GetStringSize(const void* pData, uint16_t nMax) {
  const auto* p = static_cast<const uint8_t*>(pData);
  const void* pZero = std::memchr(p, 0, nMax);
  if (!pZero) return nMax;
  uint32_t nSize = static_cast<uint32_t>(static_cast<const uint8_t*>(pZero) - p) + 1;
  // The size with its zero is rounded up to even: "abc" takes 4 bytes, "abcd" takes 5 and a
  // filler, so 6. The cap at nMax keeps the step within the data, as does the return above for a
  // text without a zero.
  nSize = (nSize + 1) & ~1u;
  return static_cast<uint16_t>(nSize < nMax ? nSize : nMax);
}

uint16_t ResourceManager::GetString(String& rStr, const void* pData, uint16_t nMax) {
  const auto* p = static_cast<const char*>(pData);
  const void* pZero = std::memchr(p, 0, nMax);
  uint16_t nLen = pZero ? static_cast<uint16_t>(static_cast<const char*>(pZero) - p) : nMax;
  rStr.Assign(p, nLen);
  return GetStringSize(pData, nMax);
}

// ---- Libraries ------------------------------------------------------------------------------

ResourceManagerData* CreateResourceManagerData() {
  return new (std::nothrow) ResourceManagerData{};
}

void DestroyResourceManagerData(ResourceManagerData* pData) {
  if (!pData) return;
  ResourceManager::FreeAll(pData);
  // Whoever still holds a manager must not find a current one that is gone.
  pData->pCurrentManager = nullptr;
  delete pData;
}

void ResourceManagerDataDeleter::operator()(ResourceManagerData* pData) const {
  DestroyResourceManagerData(pData);
}

ResourceLibrary* AcquireResourceLibrary(const char* pFileName) {
  ResourceManagerData* pData = TaskResourceData();
  if (!pData) return nullptr;
  if (!pFileName) {
    if (!pData->pOwnLibrary) pData->pOwnLibrary = LoadResourceLibrary(nullptr);
    return pData->pOwnLibrary;
  }
  // One file is one module whatever the letter case, so one node too.
  String aName(pFileName);
  // ppLink is the address of the link, not of the node. When no name matches it ends at the null
  // link of the tail, so the new node is appended there, even to an empty list.
  ResourceLibrary** ppLink = &pData->pLibraries;
  for (; *ppLink; ppLink = &(*ppLink)->pNext) {
    if ((*ppLink)->aFileName.EqualsIgnoreCase(aName)) {
      ++(*ppLink)->nRefCount;
      return *ppLink;
    }
  }
  ResourceLibrary* pLibrary = LoadResourceLibrary(pFileName);
  if (!pLibrary) return nullptr;
  pLibrary->aFileName = aName;
  *ppLink = pLibrary;
  return pLibrary;
}

void ReleaseResourceLibrary(ResourceLibrary* pLibrary) {
  ResourceManagerData* pData = TaskResourceData();
  if (!pData || !pLibrary) return;
  // Only libraries on the list are counted. The program's own one is held in pOwnLibrary, is not
  // found here and so stays until FreeAll.
  for (ResourceLibrary** ppLink = &pData->pLibraries; *ppLink; ppLink = &(*ppLink)->pNext) {
    if (*ppLink != pLibrary) continue;
    if (pLibrary->bOwnModule) return;
    if (pLibrary->nRefCount > 1) {
      --pLibrary->nRefCount;
      return;
    }
    *ppLink = pLibrary->pNext;
    FreeResourceLibrary(pLibrary);
    delete pLibrary;
    return;
  }
}

void ResourceManager::FreeAll(ResourceManagerData* pData) {
  if (!pData) return;
  // Libraries go whatever their count; each is unlinked before it is freed, so the list stays
  // valid throughout.
  while (ResourceLibrary* pLibrary = pData->pLibraries) {
    pData->pLibraries = pLibrary->pNext;
    FreeResourceLibrary(pLibrary);
    delete pLibrary;
  }
  if (ResourceManager* pDefault = pData->pDefaultManager) {
    // Cleared before the delete, so that the manager being destroyed can no longer be found as the
    // default.
    pData->pDefaultManager = nullptr;
    delete pDefault;
  }
  // This follows the default manager, whose destructor may still free native resources through
  // this library.
  delete pData->pOwnLibrary;  // its module is the program's and stays
  pData->pOwnLibrary = nullptr;
}

// ---- Managers -------------------------------------------------------------------------------

ResourceManager::ResourceManager(ResourceLibrary* pNewLibrary)
    : pLibrary(pNewLibrary), aContexts{}, nDepth(0) {}

ResourceManager::ResourceManager(const char* pFileName)
    : ResourceManager(AcquireResourceLibrary(pFileName)) {
  // The manager is usable even so: without a library it still reads data in memory and children of
  // open resources.
  if (!pLibrary) Fail();
}

ResourceManager::~ResourceManager() {
  // Contexts left open still hold their native resources.
  for (; nDepth > 0; --nDepth) {
    const ResourceContext& c = aContexts[nDepth];
    if (c.nFlags & RSC_CONTEXT_LOADED) FreeNativeResource(pLibrary, c.pStart, c.hNative);
  }
  if (ResourceManagerData* pData = TaskResourceData()) {
    // A cleared current manager makes GetResourceManager fall back to the default one instead of
    // returning a deleted object.
    if (pData->pCurrentManager == this) pData->pCurrentManager = nullptr;
    if (pData->pDefaultManager == this) pData->pDefaultManager = nullptr;
  }
  // This comes last because freeing the open contexts above still needs the library.
  ReleaseResourceLibrary(pLibrary);
}

// Fills aCodes in the order to be tried: the language's own code, then the fallbacks that differ
// from it. 0x0416 gives 55, 33, 01, 44, 49 and so uses all five places; 0x0407 gives 49, 01, 44. A
// language not in the table starts with 01.
uint16_t ResourceManager::GetCountryCodes(LanguageType eLanguage, const char* aCodes[5]) {
  struct Entry {
    LanguageType eLanguage;
    const char* pCode;
  };
  static constexpr Entry aTable[] = {
      {0x0009, "44"}, {0x0809, "44"}, {0x1809, "44"}, {0x1C09, "44"}, {0x2009, "44"},
      {0x0C09, "61"}, {0x1409, "61"}, {0x0407, "49"}, {0x0807, "49"}, {0x0C07, "49"},
      {0x1007, "49"}, {0x1407, "49"}, {0x040C, "33"}, {0x080C, "33"}, {0x100C, "33"},
      {0x140C, "33"}, {0x0816, "33"}, {0x0C0C, "02"}, {0x0014, "47"}, {0x0414, "47"},
      {0x0410, "39"}, {0x0810, "39"}, {0x0413, "31"}, {0x0813, "31"}, {0x0405, "42"},
      {0x0406, "45"}, {0x040B, "05"}, {0x040E, "36"}, {0x0415, "48"}, {0x0416, "55"},
      {0x0419, "07"}, {0x041B, "04"}, {0x041D, "46"},
  };
  const char* pOwn = "01";
  // The low 10 bits are the primary language, the bits above them the sublanguage: 0x0C0A splits
  // into 0x000A and 3 and gets 34 without a table entry.
  uint16_t nSub = static_cast<uint16_t>(eLanguage >> 10);
  if ((eLanguage & 0x03FF) == 0x000A && nSub >= 1 && nSub <= 16) {
    pOwn = "34";
  } else {
    for (const Entry& r : aTable)
      if (r.eLanguage == eLanguage) pOwn = r.pCode;
  }
  uint16_t nCount = 0;
  aCodes[nCount++] = pOwn;
  const char* aLater[] = {(eLanguage == 0x0416 || eLanguage == 0x0C0C) ? "33" : nullptr, "01", "44",
                          "49"};
  for (const char* pCode : aLater)
    if (pCode && std::strcmp(pCode, pOwn) != 0) aCodes[nCount++] = pCode;
  return nCount;
}

ResourceManager* ResourceManager::CreateForLanguage(const char* pPrefix, LanguageType eLanguage) {
  // This test must precede the next one, since it can itself yield LANGUAGE_SYSTEM, which is
  // resolved there.
  if (eLanguage == 1023) {
    FoundationData* pData = GetFoundationData();
    eLanguage = pData ? pData->nLanguage : LANGUAGE_SYSTEM;
  }
  if (eLanguage == LANGUAGE_SYSTEM) eLanguage = GetSystemLanguage();
  const char* aCodes[5];
  uint16_t nCount = GetCountryCodes(eLanguage, aCodes);
  for (uint16_t i = 0; i < nCount; ++i) {
    // Prefix "abc" and code 49 ask for "abc49.dll". The first library that loads ends the search.
    String aName(pPrefix ? pPrefix : "");
    aName += aCodes[i];
    aName += ".dll";
    if (ResourceLibrary* pLibrary = AcquireResourceLibrary(aName.GetStr())) {
      ResourceManager* pManager = new (std::nothrow) ResourceManager(pLibrary);
      // The manager's destructor would release the library; without a manager the reference is
      // given back here.
      if (!pManager) ReleaseResourceLibrary(pLibrary);
      return pManager;
    }
  }
  return nullptr;
}

String ResourceManager::GetFileName() const { return pLibrary ? pLibrary->aFileName : String(); }

void ResourceManager::SetResourceManager(ResourceManager* pManager) {
  if (ResourceManagerData* pData = TaskResourceData()) pData->pCurrentManager = pManager;
}

ResourceManager* ResourceManager::GetResourceManager() {
  ResourceManagerData* pData = TaskResourceData();
  if (!pData) return nullptr;
  // The default manager over the program's own library is made on first need and kept for later
  // calls. Null is returned when it cannot be made.
  if (!pData->pCurrentManager) {
    if (!pData->pDefaultManager) {
      ResourceLibrary* pOwn = AcquireResourceLibrary(nullptr);
      if (pOwn) pData->pDefaultManager = new (std::nothrow) ResourceManager(pOwn);
    }
    pData->pCurrentManager = pData->pDefaultManager;
  }
  return pData->pCurrentManager;
}

bool ResourceManager::Fail() {
  ReportException(EXC_RESOURCE);
  return false;
}

// ---- Contexts -------------------------------------------------------------------------------

uint32_t ResourceManager::BytesAt(const uint8_t* pData, uint32_t nGiven) const {
  // The search runs from the innermost context outwards, so data embedded in an open resource is
  // bounded by that resource, and nGiven counts only for data outside them all.
  for (int16_t i = nDepth; i > 0; --i) {
    const ResourceContext& c = aContexts[i];
    if (IsInside(c, pData)) return static_cast<uint32_t>(c.pStart + c.nGlobalSize - pData);
  }
  return nGiven ? nGiven : 0xFFFF;  // the holder's own block: its header is trusted
}

const uint8_t* ResourceManager::FindChild(uint16_t nType, uint16_t nId, uint32_t& rBytes) const {
  // Slot 0 of aContexts is not used: depth 0 means that nothing is open.
  if (nDepth <= 0) return nullptr;
  const ResourceContext& c = aContexts[nDepth];
  if (!c.pStart || !c.pPosition) return nullptr;
  // Children start after the local part and follow one another by global size. With a local size
  // of 40, the first child is at 40, and if it has 24 bytes the next is at 64. Stepping by global
  // size passes over grandchildren, so only direct children are found.
  const uint8_t* p = c.pStart + c.nLocalSize;
  const uint8_t* pEnd = c.pStart + c.nGlobalSize;
  while (pEnd - p >= RESOURCE_HEADER_SIZE) {
    uint32_t nLeft = static_cast<uint32_t>(pEnd - p);
    uint16_t nGlobal = GetShort(p + 4);
    // A size that steps nowhere or out of the parent ends the search.
    if (nGlobal < RESOURCE_HEADER_SIZE || nGlobal > nLeft) return nullptr;
    if (HeaderType(p) == nType && HeaderId(p) == nId) {
      rBytes = nGlobal;
      return p;
    }
    p += nGlobal;
  }
  return nullptr;
}

bool ResourceManager::GetResource(const ResourceId& rId, const void* pOwner) {
  // An id bound to another manager is opened on that manager's stack, not on this one.
  if (rId.GetManager() && rId.GetManager() != this)
    return rId.GetManager()->GetResource(rId, pOwner);

  uint16_t nType = static_cast<uint16_t>(rId.GetLookupType());
  uint16_t nId = rId.GetId() & ~RSC_DONTRELEASE;
  ResourceManager* pPrev = nullptr;
  if (ResourceManagerData* pData = TaskResourceData()) {
    // Kept in the new context, from which PopContext makes it current again.
    pPrev = pData->pCurrentManager;
    pData->pCurrentManager = this;
  }
  // The stack has room for so many contexts; a deeper resource is not found.
  if (nDepth >= RSC_MAXDEPTH) return Fail();

  const uint8_t* pRes = nullptr;
  uint32_t nBytes = 0;
  uint16_t nFlags = (rId.GetId() & RSC_DONTRELEASE) ? 0 : RSC_CONTEXT_AUTOPOP;
  uint32_t hNative = 0;
  // The sources are tried in order: data given by the id, children of the resource being read,
  // then the library. Given data must have the right type, though its id is not compared, and when
  // it does not fit, no other source is tried.
  if (rId.GetData()) {
    pRes = rId.GetData();
    nBytes = BytesAt(pRes, rId.GetDataSize());
    if (nBytes < RESOURCE_HEADER_SIZE || HeaderType(pRes) != nType) pRes = nullptr;
  } else if ((pRes = FindChild(nType, nId, nBytes)) == nullptr && pLibrary) {
    pRes = LoadNativeResource(pLibrary, hNative, nBytes, nId, nType);
    if (pRes) nFlags |= RSC_CONTEXT_LOADED;
  }
  uint16_t nGlobal = 0;
  uint16_t nLocal = 0;
  if (pRes && !CheckHeader(pRes, nBytes, nGlobal, nLocal)) {
    // No context will own this native resource, so it has to be freed here.
    if (nFlags & RSC_CONTEXT_LOADED) FreeNativeResource(pLibrary, pRes, hNative);
    pRes = nullptr;
  }
  if (!pRes) return Fail();

  ++nDepth;
  // Both pointers start at the header, so the reader must step over RESOURCE_HEADER_SIZE bytes
  // first, as Resource::GetResource does.
  aContexts[nDepth] =
      ResourceContext{pRes, pRes, nFlags, hNative, pOwner, nId, pPrev, nGlobal, nLocal};
  return true;
}

void ResourceManager::PopContext(const void*) {
  if (nDepth <= 0) return;
  ResourceContext& c = aContexts[nDepth];
  if (c.nFlags & RSC_CONTEXT_LOADED) FreeNativeResource(pLibrary, c.pStart, c.hNative);
  // Read before the slot is cleared. If it is this manager, as for a child read within its parent,
  // the current manager is left as it is.
  ResourceManager* pPrev = c.pPrevManager;
  c = ResourceContext{};
  --nDepth;
  if (pPrev != this) SetResourceManager(pPrev);
}

const uint8_t* ResourceManager::Increment(uint16_t nBytes) {
  if (nDepth <= 0) return nullptr;
  ResourceContext& c = aContexts[nDepth];
  const uint8_t* pEnd = c.pStart + c.nLocalSize;
  uint32_t nLeft = static_cast<uint32_t>(pEnd - c.pPosition);
  // A step too far stops at the end of the local part: with 6 bytes left, 10 moves by 6.
  c.pPosition += nBytes < nLeft ? nBytes : nLeft;
  // Kept apart because PopContext clears the context that c refers to.
  const uint8_t* pPosition = c.pPosition;
  // A resource with children stays open at the end of its own data, or they could no longer be
  // found; whoever opened it must pop it.
  if (c.nGlobalSize == c.nLocalSize && pPosition == pEnd && (c.nFlags & RSC_CONTEXT_AUTOPOP))
    PopContext(c.pOwner);
  return pPosition;
}

const uint8_t* ResourceManager::GetPosition() const {
  return nDepth > 0 ? aContexts[nDepth].pPosition : nullptr;
}

uint16_t ResourceManager::GetRemainSize() const {
  if (nDepth <= 0) return 0;
  const ResourceContext& c = aContexts[nDepth];
  // Children are not counted. Directly after GetResource the header still is.
  return static_cast<uint16_t>(c.pStart + c.nLocalSize - c.pPosition);
}

bool ResourceManager::IsAvailable(const ResourceId& rId, const void* pOwner) const {
  if (rId.GetManager() && rId.GetManager() != this)
    return rId.GetManager()->IsAvailable(rId, pOwner);
  uint16_t nType = static_cast<uint16_t>(rId.GetLookupType());
  uint16_t nId = rId.GetId() & ~RSC_DONTRELEASE;
  // Children and given data count only for the owner of the top context, or when no owner is
  // named. Any other owner gets its answer from the library alone, and false for given data.
  bool bOwnReader = !pOwner || (nDepth > 0 && aContexts[nDepth].pOwner == pOwner);
  if (bOwnReader) {
    uint32_t nBytes = 0;
    const uint8_t* pRes = rId.GetData() ? rId.GetData() : FindChild(nType, nId, nBytes);
    if (pRes) {
      if (rId.GetData()) nBytes = BytesAt(pRes, rId.GetDataSize());
      uint16_t nGlobal = 0;
      uint16_t nLocal = 0;
      // A child that matches but has bad sizes gives false without asking the library, just as
      // GetResource would fail on it.
      return CheckHeader(pRes, nBytes, nGlobal, nLocal) && HeaderType(pRes) == nType;
    }
  } else if (rId.GetData()) {
    return false;
  }
  return pLibrary && FindNativeResource(pLibrary, nId, nType);
}

void* ResourceManager::CopyResource(const ResourceId& rId) {
  if (!GetResource(rId)) return nullptr;
  // The push made the target manager current; the copy is read through it.
  ResourceManager* pManager = rId.GetManager() ? rId.GetManager() : this;
  const ResourceContext& c = pManager->aContexts[pManager->nDepth];
  // Noted now, because Increment below may close the context and clear what c refers to.
  bool bChildren = c.nGlobalSize != c.nLocalSize;
  // Nothing has been read yet, so this is the whole local part with its header; children are left
  // out of the copy.
  uint16_t nSize = pManager->GetRemainSize();
  void* pCopy = Allocate(nSize);
  if (pCopy) std::memcpy(pCopy, c.pStart, nSize);
  // This runs even when there was no memory for the copy, so the context does not stay open. A
  // resource with children does not close by itself and is popped afterwards.
  pManager->Increment(c.nLocalSize);
  if (bChildren) pManager->PopContext();
  return pCopy;
}

// ---- Automatic help ids -----------------------------------------------------------------------

uint32_t ResourceManager::GetAutoHelpId() {
  FoundationData* pData = GetFoundationData();
  ResourceManagerData* pResData = pData ? pData->pResourceData.get() : nullptr;
  if (!pResData || !pData->bAutoHelpId || !pResData->pCurrentManager) return 0;
  const ResourceManager& r = *pResData->pCurrentManager;
  // Only an outermost resource or one opened directly within it can have an automatic id; 0 means
  // none.
  if (r.nDepth != 1 && r.nDepth != 2) return 0;

  const ResourceContext& rOuter = r.aContexts[1];
  if (rOuter.nId < 1 || rOuter.nId > 32767 || !rOuter.pStart) return 0;
  uint32_t nClass = 0;
  switch (static_cast<WindowType>(HeaderType(rOuter.pStart))) {
    case WindowType::TabPage: nClass = 1; break;
    case WindowType::ModalDialog: nClass = 2; break;
    case WindowType::FloatingWindow: nClass = 3; break;
    case WindowType::ModelessDialog: nClass = 4; break;
    case WindowType::WorkWindow: nClass = 5; break;
    case WindowType::DockingWindow: nClass = 6; break;
    default: return 0;
  }
  // The class fills bits 29 to 31, the outer id bits 14 to 28, the control code bits 9 to 13 and
  // the inner id bits 0 to 8. The limits of 32767 and 511 keep the fields from overlapping.
  // PushButton 5 in ModalDialog 100 gives 0x40000000 + 0x190000 + 0x1200 + 5, so 0x40191205.
  uint32_t nHelpId = (nClass << 29) + (static_cast<uint32_t>(rOuter.nId) << 14);
  if (r.nDepth == 1) return nHelpId;

  const ResourceContext& rInner = r.aContexts[2];
  if (rInner.nId < 1 || rInner.nId > 511 || !rInner.pStart) return 0;
  static constexpr WindowType aControls[] = {
      WindowType::TabControl,   WindowType::RadioButton, WindowType::CheckBox,
      WindowType::TriStateBox,  WindowType::Edit,        WindowType::MultiLineEdit,
      WindowType::MultiListBox, WindowType::ListBox,     WindowType::ComboBox,
      WindowType::PushButton,   WindowType::SpinField,   WindowType::PatternField,
      WindowType::NumericField, WindowType::MetricField, WindowType::CurrencyField,
      WindowType::DateField,    WindowType::TimeField,   WindowType::ImageRadioButton,
      WindowType::NumericBox,   WindowType::MetricBox,   WindowType::CurrencyBox,
      WindowType::DateBox,      WindowType::TimeBox,     WindowType::ImageButton,
      WindowType::MenuButton,   WindowType::MoreButton,
  };
  auto eInner = static_cast<WindowType>(HeaderType(rInner.pStart));
  // The place in aControls is the code, so reordering the table would change existing help ids.
  // Its five bits have room for 32 types, of which 26 are used.
  for (uint32_t nCode = 0; nCode < std::size(aControls); ++nCode)
    if (aControls[nCode] == eInner) return nHelpId + (nCode << 9) + rInner.nId;
  return 0;
}
