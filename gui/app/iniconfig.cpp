/*
 * Caches groups and their keys in binary trees in front of a profile file, while writes go
 * straight to the file. SetGroup only notes a name; CurrentGroup finds or creates the node when it
 * is needed, and a second list in each group serves access by index. ReadKey and GetKeyCount call
 * CheckFile first, which may free the whole cache, so a Group reference obtained before such a
 * call must not be used after it.
 */
#include "app/iniconfig.h"

#include <vector>

#include "foundation/profilebuffer.h"

namespace {

struct KeyNode {
  String aKey;
  String aValue;
  std::unique_ptr<KeyNode> pLess;
  std::unique_ptr<KeyNode> pGreater;
};

// Binary trees ordered by the names ignoring case.
template <class TNode>
std::unique_ptr<TNode>* FindSlot(std::unique_ptr<TNode>* ppRoot, const String& rName,
                                 const String TNode::*pName) {
  // Stops at the matching node or at the empty slot where the name belongs, so a caller can insert
  // through the returned pointer.
  while (*ppRoot) {
    const StringCompare e = ((**ppRoot).*pName).CompareIgnoreCase(rName);
    if (e == COMPARE_EQUAL) break;
    ppRoot = e == COMPARE_GREATER ? &(*ppRoot)->pLess : &(*ppRoot)->pGreater;
  }
  return ppRoot;
}

struct KeyListEntry {
  String aKey;
  std::unique_ptr<String> pValue;  // null until read
};

}  // namespace

struct IniConfig::Group {
  String aName;
  std::unique_ptr<Group> pLess;
  std::unique_ptr<Group> pGreater;
  std::unique_ptr<KeyNode> pKeyRoot;
  std::unique_ptr<std::vector<KeyListEntry>> pKeyList;  // null while not loaded
};

struct IniConfig::Cache {
  std::unique_ptr<Group> pGroupRoot;
  Group* pCurGroup = nullptr;
  String aGroupName;
  uint32_t nFileTime = 0;
  uint32_t nFileDate = 0;

  // pCurGroup points into the tree and has to go with it; aGroupName stays, so CurrentGroup can
  // build the node again.
  void Drop() {
    pGroupRoot.reset();
    pCurGroup = nullptr;
  }
};

IniConfig::IniConfig() : IniConfig(GetDefaultFileName()) {}

IniConfig::IniConfig(const String& rFileName)
    : aFileName(rFileName), pCache(std::make_unique<Cache>()) {}

IniConfig::~IniConfig() = default;

String IniConfig::InFolder(const String& rDir, const String& rName) {
  String aPath = rDir;
  if (aPath.IsEmpty() || aPath.GetChar(aPath.Len() - 1) != '\\') aPath += '\\';
  aPath += rName;
  return aPath;
}

String IniConfig::MakeFileName(const String& rDir, const String& rName) {
  return InFolder(rDir.IsEmpty() ? GetWindowsDir() : rDir, rName + ".ini");
}

void IniConfig::SetGroup(const String& rGroup) {
  if (pCache->pCurGroup && pCache->pCurGroup->aName.EqualsIgnoreCase(rGroup)) return;
  pCache->pCurGroup = nullptr;
  pCache->aGroupName = rGroup;
}

const String& IniConfig::GetGroup() const { return pCache->aGroupName; }

void IniConfig::DeleteGroup(const String& rGroup) {
  // A null key makes the profile function remove the whole section.
  WriteProfile(rGroup.GetStr(), nullptr, nullptr);
  pCache->Drop();
}

void IniConfig::CheckFile() {
  if (nLockCount != 0) return;
  uint32_t nTime = 0;
  uint32_t nDate = 0;
  GetFileTime(nTime, nDate);
  if (nTime == pCache->nFileTime && nDate == pCache->nFileDate) return;
  pCache->Drop();
  pCache->nFileTime = nTime;
  pCache->nFileDate = nDate;
}

IniConfig::Group& IniConfig::CurrentGroup() {
  if (!pCache->pCurGroup) {
    std::unique_ptr<Group>* ppSlot =
        FindSlot(&pCache->pGroupRoot, pCache->aGroupName, &Group::aName);
    if (!*ppSlot) {
      *ppSlot = std::make_unique<Group>();
      (*ppSlot)->aName = pCache->aGroupName;
    }
    pCache->pCurGroup = ppSlot->get();
  }
  return *pCache->pCurGroup;
}

String IniConfig::ReadKey(const String& rKey) { return ReadKey(rKey, String()); }

String IniConfig::ReadKey(const String& rKey, const String& rDefault) {
  CheckFile();
  Group& rGroup = CurrentGroup();
  std::unique_ptr<KeyNode>* ppSlot = FindSlot(&rGroup.pKeyRoot, rKey, &KeyNode::aKey);
  if (*ppSlot) return (*ppSlot)->aValue;
  String aValue;
  if (!HasProfileKey(rGroup.aName, rKey, aValue))
    return ReadProfile(rGroup.aName, rKey.GetStr(), rDefault);
  *ppSlot = std::make_unique<KeyNode>();
  (*ppSlot)->aKey = rKey;
  (*ppSlot)->aValue = aValue;
  return aValue;
}

void IniConfig::WriteKey(const String& rKey, const String& rValue) {
  WriteProfile(pCache->aGroupName.GetStr(), rKey.GetStr(), rValue.GetStr());
  if (nLockCount == 0) {
    pCache->Drop();
    return;
  }
  Group& rGroup = CurrentGroup();
  // The list may lack a new key or hold the old value, so it is loaded again on demand. A key not
  // yet in the tree isn't added; its next read fetches it.
  rGroup.pKeyList.reset();
  std::unique_ptr<KeyNode>* ppSlot = FindSlot(&rGroup.pKeyRoot, rKey, &KeyNode::aKey);
  if (*ppSlot) (*ppSlot)->aValue = rValue;
}

void IniConfig::DeleteKey(const String& rKey) {
  WriteProfile(pCache->aGroupName.GetStr(), rKey.GetStr(), nullptr);
  pCache->Drop();
}

void IniConfig::LoadKeyList(Group& rGroup) {
  if (rGroup.pKeyList) return;
  ProfileBuffer aBuffer;
  const uint16_t nLen = aBuffer.Read(rGroup.aName.GetStr(), nullptr, "", aFileName.GetStr());
  // An empty or missing group leaves pKeyList null, so the next call asks the file again.
  if (nLen == 0 || !aBuffer.GetData()) return;
  auto pList = std::make_unique<std::vector<KeyListEntry>>();
  const char* p = aBuffer.GetData();
  // The names lie one after another, each ended by a zero byte: for A and BC, n goes 0, 2, 5 and
  // stops at the length of 5.
  for (uint16_t n = 0; n < nLen && p[n];) {
    String aKey(p + n);
    n = static_cast<uint16_t>(n + aKey.Len() + 1);
    pList->push_back(KeyListEntry{aKey, nullptr});
  }
  rGroup.pKeyList = std::move(pList);
}

uint16_t IniConfig::GetKeyCount() {
  // GetKeyName and ReadKeyAt don't test the time stamp before they index the list, so a loop over
  // the keys should begin with this call.
  CheckFile();
  Group& rGroup = CurrentGroup();
  LoadKeyList(rGroup);
  return rGroup.pKeyList ? static_cast<uint16_t>(rGroup.pKeyList->size()) : 0;
}

String IniConfig::GetKeyName(uint16_t n) {
  Group& rGroup = CurrentGroup();
  LoadKeyList(rGroup);
  if (!rGroup.pKeyList || n >= rGroup.pKeyList->size()) return String();
  return (*rGroup.pKeyList)[n].aKey;
}

String IniConfig::ReadKeyAt(uint16_t n) {
  Group& rGroup = CurrentGroup();
  LoadKeyList(rGroup);
  if (!rGroup.pKeyList || n >= rGroup.pKeyList->size()) return String();
  KeyListEntry& rEntry = (*rGroup.pKeyList)[n];
  if (!rEntry.pValue) {
    // The read may drop the cache, and the list with it.
    const String aKey = rEntry.aKey;
    String aValue = ReadKey(aKey, String());
    // The group is looked up afresh because rGroup and rEntry may be gone. The value is kept only
    // if the same index still holds the same key, and is returned either way.
    Group& rNow = CurrentGroup();
    if (rNow.pKeyList && n < rNow.pKeyList->size() && (*rNow.pKeyList)[n].aKey == aKey)
      (*rNow.pKeyList)[n].pValue = std::make_unique<String>(aValue);
    return aValue;
  }
  return *rEntry.pValue;
}

void IniConfig::LockCache() {
  if (nLockCount == 0) CheckFile();
  ++nLockCount;
}

void IniConfig::UnlockCache() {
  // An unlock too many stays at 0 instead of wrapping to 65535, which would lock the cache.
  if (nLockCount) --nLockCount;
}
