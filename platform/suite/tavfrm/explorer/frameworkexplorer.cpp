#include "tavfrm/explorer/frameworkexplorer.h"

#include <algorithm>

#include "tavfrm/frameworkapplication.h"

FrameworkExplorer::~FrameworkExplorer() = default;

FrameworkExplorer* FrameworkExplorer::Get() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  return pApp ? pApp->GetExplorer() : nullptr;
}

void FrameworkExplorer::RegisterKind(ExplorerCreateFunc pCreate, const String& rName,
                                     const String& rTitle, ExplorerLayoutFunc pLayout,
                                     uint16_t nCommand) {
  if (!pCreate) return;
  aKinds.push_back({pCreate, rName, rTitle, pLayout, nCommand});
}

void FrameworkExplorer::RegisterChildKind(ExplorerCreateFunc pParent,
                                          const ExplorerChildKindRecord* pRecord) {
  if (pParent && pRecord && pRecord->pCreate) aChildKinds.push_back({pParent, pRecord});
}

void FrameworkExplorer::RegisterFileType(const ExplorerFileTypeRecord* pRecord) {
  if (pRecord && pRecord->pCreate && pRecord->pExtension) aFileTypes.push_back(pRecord);
}

const ExplorerKind* FrameworkExplorer::FindKind(ExplorerCreateFunc pCreate) const {
  for (const ExplorerKind& r : aKinds)
    if (r.pCreate == pCreate) return &r;
  return nullptr;
}

std::vector<ExplorerCreateFunc> FrameworkExplorer::GetChildKinds(ExplorerCreateFunc pParent) const {
  std::vector<ExplorerCreateFunc> a;
  for (const ChildKind& r : aChildKinds)
    if (r.pParent == pParent) a.push_back(r.pRecord->pCreate);
  return a;
}

ExplorerCreateFunc FrameworkExplorer::FindFileType(const String& rExtension) const {
  for (const ExplorerFileTypeRecord* p : aFileTypes)
    if (rExtension.EqualsIgnoreCase(String(p->pExtension))) return p->pCreate;
  return nullptr;
}

const ExplorerLayout* FrameworkExplorer::GetLayout(ExplorerCreateFunc pCreate) {
  for (const Layout& r : aLayouts)
    if (r.pKind == pCreate) return r.pLayout.get();
  const ExplorerKind* pKind = FindKind(pCreate);
  if (!pKind || !pKind->pLayout) return nullptr;
  std::unique_ptr<ExplorerLayout> p(pKind->pLayout());
  if (!p) return nullptr;
  aLayouts.push_back({pCreate, std::move(p)});
  return aLayouts.back().pLayout.get();
}

void FrameworkExplorer::AddRoot(ExplorerEntry* pEntry) {
  if (pEntry) aRoots.emplace_back(pEntry);
}

ExplorerEntry* FrameworkExplorer::FindByPath(const String& rPath) const {
  const uint16_t nParts = rPath.GetTokenCount('/');
  ExplorerEntry* pAt = nullptr;
  for (uint16_t n = 0; n < nParts; ++n) {
    const String aPart = rPath.GetToken(n, '/');
    ExplorerEntry* pNext = nullptr;
    const uint16_t nCount = pAt ? pAt->GetChildCount() : GetRootCount();
    for (uint16_t i = 0; i < nCount && !pNext; ++i) {
      ExplorerEntry* p = pAt ? pAt->GetChild(i) : GetRoot(i);
      if (p && p->GetName() == aPart) pNext = p;
    }
    if (!pNext) return nullptr;
    pAt = pNext;
  }
  return pAt;
}

String FrameworkExplorer::GetPath(const ExplorerEntry& rEntry) {
  String aPath = rEntry.GetName();
  for (const ExplorerEntry* p = rEntry.GetParent(); p; p = p->GetParent())
    {
      String aUp = p->GetName();
      aUp += "/";
      aUp += aPath;
      aPath = aUp;
    }
  return aPath;
}

void FrameworkExplorer::ChildInserted(ExplorerEntry&, ExplorerEntry& rChild, uint16_t nFlag) {
  if (nFlag & 1) aEvents.push_back("shown " + std::string(GetPath(rChild).GetStr()));
}

void FrameworkExplorer::ShowEntry(ExplorerEntry& rEntry) {
  pShown.Reset(&rEntry);
  aEvents.push_back("show " + std::string(GetPath(rEntry).GetStr()));
}

void FrameworkExplorer::EntryDeleted(ExplorerEntry& rEntry) {
  aEvents.push_back("deleted " + std::string(GetPath(rEntry).GetStr()));
  if (pShown.Get() == &rEntry) pShown.Reset();
}
