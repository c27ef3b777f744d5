/*
 * Holds the explorer's registries of kinds, child kinds, file types and layouts, its root entries,
 * and the link to its window. Modules register creation functions, whose addresses serve as keys
 * when kinds, child kinds and layouts are looked up. Entries report insertions and deletions here;
 * these are recorded in aEvents, and the window, if there is one, is rebuilt when the tree shown
 * has changed. The window belongs to its frame's pane, so pWindow is a borrowed pointer that each
 * side clears when it goes.
 */
#include "tavfrm/explorer/frameworkexplorer.h"

#include <algorithm>
#include <new>

#include "app/application.h"
#include "tavfrm/explorer/explorerwindow.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkdesktop.h"
#include "tavfrm/urlhandler.h"
#include "tavfrm/viewframe.h"

namespace {

// The frame's pane that holds the explorer's window.
class ExplorerPane final : public UrlPane {
 public:
  explicit ExplorerPane(std::unique_ptr<ExplorerWindow> pNewWindow) : pWindow(std::move(pNewWindow)) {}
  Window* GetPaneWindow() override { return pWindow.get(); }

 private:
  std::unique_ptr<ExplorerWindow> pWindow;
};

}  // namespace

FrameworkExplorer::~FrameworkExplorer() {
  // The window may live on in its pane and must not call back into a destroyed explorer.
  if (pWindow) pWindow->ForgetExplorer();
}

ExplorerWindow* FrameworkExplorer::ShowWindow() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return nullptr;
  bool bNoFrame = false;
  ViewFrame* pFrame = pApp->GetDesktop().ResolveTarget(String("_explorer"), nullptr, bNoFrame);
  if (!pFrame || !pFrame->GetWindow()) return nullptr;
  if (!bRegistered) {
    // Set before the call, so that a ShowWindow reached from within the registration does not
    // register again.
    bRegistered = true;
    (void)pApp->RegisterExplorer();
  }
  if (!pWindow) {
    std::unique_ptr<ExplorerWindow> pNew(new (std::nothrow) ExplorerWindow(pFrame->GetWindow(), *this));
    std::unique_ptr<ExplorerPane> pPane(pNew ? new (std::nothrow) ExplorerPane(std::move(pNew)) : nullptr);
    if (!pPane) return nullptr;
    // Taken from the pane, because pNew gave up the window when the pane was made.
    pWindow = static_cast<ExplorerWindow*>(pPane->GetPaneWindow());
    pFrame->SetPane(std::move(pPane));
    if (Window* pMain = Application::GetMainWindow()) {
      const Size aMain = pMain->GetOutputSizePixel();
      // The frame covers the left third of the main window at full height: 1200 by 800 gives 400
      // by 800. The width is at least 1.
      pFrame->GetWindow()->SetPositionAndSize(pMain->OutputToScreen(Point(0, 0)),
                                              Size(std::max<int32_t>(aMain.Width() / 3, 1), aMain.Height()));
    }
    pWindow->Show();
  }
  pFrame->Show();
  pFrame->Activate();
  pWindow->Rebuild();
  return pWindow;
}

void FrameworkExplorer::WindowGone(const ExplorerWindow& rWindow) {
  // Compares addresses, so a window other than the current one cannot clear the link.
  if (pWindow == &rWindow) pWindow = nullptr;
}

void FrameworkExplorer::TreeChanged() {
  if (pWindow) pWindow->Rebuild();
}

FrameworkExplorer* FrameworkExplorer::Get() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  return pApp ? pApp->GetExplorer() : nullptr;
}

void FrameworkExplorer::RegisterKind(ExplorerCreateFunc pCreate, const String& rName,
                                     const String& rTitle, ExplorerLayoutFunc pLayout,
                                     uint16_t nCommand) {
  // Only the creation function is required; a null pLayout is accepted and simply means that
  // GetLayout answers null.
  if (!pCreate) return;
  aKinds.push_back({pCreate, rName, rTitle, pLayout, nCommand});
}

void FrameworkExplorer::RegisterChildKind(ExplorerCreateFunc pParent,
                                          const ExplorerChildKindRecord* pRecord) {
  // Only the pointer to the record is stored, so the record must outlive its use by the explorer.
  // The same holds for file types.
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
  // A layout is made on first request and then reused. A failed attempt is not remembered, so the
  // next request tries again.
  for (const Layout& r : aLayouts)
    if (r.pKind == pCreate) return r.pLayout.get();
  const ExplorerKind* pKind = FindKind(pCreate);
  if (!pKind || !pKind->pLayout) return nullptr;
  std::unique_ptr<ExplorerLayout> p(pKind->pLayout());
  if (!p) return nullptr;
  aLayouts.push_back({pCreate, std::move(p)});
  // The layout itself is owned through a unique_ptr, so this pointer stays valid when aLayouts
  // grows.
  return aLayouts.back().pLayout.get();
}

void FrameworkExplorer::AddRoot(ExplorerEntry* pEntry) {
  if (pEntry) aRoots.emplace_back(pEntry);
}

ExplorerEntry* FrameworkExplorer::FindByPath(const String& rPath) const {
  const uint16_t nParts = rPath.GetTokenCount('/');
  ExplorerEntry* pAt = nullptr;
  // Goes down one level for each part: "Db/Tables" looks for "Db" among the roots, then for
  // "Tables" among its children. Names must match in case, and of siblings with the same name only
  // the first is followed. Children not yet filled are not found.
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
  // Puts each parent's name in front while climbing: "Orders" becomes "Tables/Orders", then
  // "Db/Tables/Orders". FindByPath reads the same form.
  for (const ExplorerEntry* p = rEntry.GetParent(); p; p = p->GetParent())
    {
      String aUp = p->GetName();
      aUp += "/";
      aUp += aPath;
      aPath = aUp;
    }
  return aPath;
}

namespace {

ExplorerEntry* FindNamed(ExplorerEntry& rEntry, const String& rName) {
  // An entry without a URL is no match even if the name fits, but its children are still searched.
  if (rEntry.GetName().EqualsIgnoreCase(rName) && !rEntry.GetUrl().IsEmpty()) return &rEntry;
  for (uint16_t n = 0; n < rEntry.GetChildCount(); ++n)
    if (ExplorerEntry* pChild = rEntry.GetChild(n))
      if (ExplorerEntry* p = FindNamed(*pChild, rName)) return p;
  return nullptr;
}

}  // namespace

void FrameworkExplorer::StartLookup(const String& rName,
                                    const std::function<void(const String&)>& rFound) const {
  if (rName.IsEmpty()) return;
  // Searches the roots in order and calls rFound before returning, at most once; when nothing
  // matches it is not called at all. Entries are not filled for the search.
  for (const CountedRef<ExplorerEntry>& r : aRoots)
    if (ExplorerEntry* p = r ? FindNamed(*r, rName) : nullptr) {
      rFound(p->GetUrl());
      return;
    }
}

void FrameworkExplorer::ChildInserted(ExplorerEntry&, ExplorerEntry& rChild, uint16_t nFlag) {
  // Only bit 0 asks for display. Children inserted without it, as when a folder fills with flag 0,
  // cause no rebuild each; whoever filled the folder rebuilds afterwards.
  if (!(nFlag & 1)) return;
  aEvents.push_back("shown " + std::string(GetPath(rChild).GetStr()));
  TreeChanged();
}

void FrameworkExplorer::ShowEntry(ExplorerEntry& rEntry) {
  pShown.Reset(&rEntry);
  aEvents.push_back("show " + std::string(GetPath(rEntry).GetStr()));
  // The entry is recorded as shown even without a window. SelectRow comes first because Expand
  // refuses an entry that has no row.
  if (pWindow && pWindow->SelectRow(rEntry)) (void)pWindow->Expand(rEntry);
}

void FrameworkExplorer::EntryDeleted(ExplorerEntry& rEntry) {
  // Relies on the entry still having its parent, which is why ExplorerEntry::Delete calls this
  // before removing it.
  aEvents.push_back("deleted " + std::string(GetPath(rEntry).GetStr()));
  // Gives up the counted reference, which would otherwise keep the deleted entry alive.
  if (pShown.Get() == &rEntry) pShown.Reset();
}
