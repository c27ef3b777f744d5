/*
 * Keeps the tree links of the explorer's entries and supplies the default answers that the entry
 * kinds override. A parent holds its children counted while a child points back uncounted, so each
 * operation that inserts or drops a child also sets or clears that back pointer. Insertion,
 * deletion and changes are passed on to the explorer, when there is one, which may then rebuild
 * its window.
 */
#include "tavfrm/explorer/explorerentry.h"

#include <algorithm>
#include <memory>

#include "app/window.h"
#include "tavfrm/entrymenu.h"
#include "tavfrm/explorer/frameworkexplorer.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/viewframe.h"

// The children are counted and may outlive this entry, so their back pointers are cleared. A child
// that meanwhile names another parent is left alone.
ExplorerEntry::~ExplorerEntry() {
  for (CountedRef<ExplorerEntry>& r : aChildren)
    if (r && r->pParentEntry == this) r->pParentEntry = nullptr;
}

// Serves only as the address that identifies the base kind; it makes no entry.
ExplorerEntry* ExplorerEntry::CreateBase() { return nullptr; }

void ExplorerEntry::InsertChild(ExplorerEntry* pChild, uint16_t, int32_t nPos, int32_t,
                                uint16_t nFlag) {
  if (!pChild) return;
  // Keeps the child alive while its former parent gives up its reference.
  CountedRef<ExplorerEntry> pHold(pChild);
  if (pChild->pParentEntry && pChild->pParentEntry != this) (void)pChild->pParentEntry->RemoveChild(*pChild);
  pChild->pParentEntry = this;
  if (nPos < 0 || static_cast<size_t>(nPos) >= aChildren.size())
    aChildren.push_back(pHold);
  else
    aChildren.insert(aChildren.begin() + nPos, pHold);
  // Told last, because the explorer builds the child's path from the parent pointer and may redraw
  // from the child list.
  if (FrameworkExplorer* pExplorer = FrameworkExplorer::Get())
    pExplorer->ChildInserted(*this, *pChild, nFlag);
}

bool ExplorerEntry::RemoveChild(ExplorerEntry& rChild) {
  auto it = std::find_if(aChildren.begin(), aChildren.end(),
                         [&](const CountedRef<ExplorerEntry>& r) { return r.Get() == &rChild; });
  if (it == aChildren.end()) return false;
  // The list may hold the last reference, and rChild is still written to after the erase.
  CountedRef<ExplorerEntry> pHold(std::move(*it));
  aChildren.erase(it);
  rChild.pParentEntry = nullptr;
  return true;
}

void ExplorerEntry::ClearChildren() {
  std::vector<CountedRef<ExplorerEntry>> aOld;
  // Swapped out first, so that this entry already has an empty list when the old references are
  // released on return.
  aOld.swap(aChildren);
  for (CountedRef<ExplorerEntry>& r : aOld)
    if (r) r->pParentEntry = nullptr;
  bFilled = false;
}

ExplorerCreateFunc ExplorerEntry::GetKind() const { return &CreateBase; }
bool ExplorerEntry::IsKind(ExplorerCreateFunc pKind) const { return pKind == &CreateBase; }

ExplorerImage ExplorerEntry::GetImage(uint16_t) { return {}; }
uint16_t ExplorerEntry::GetIcon() { return 0; }

bool ExplorerEntry::Rename(const String& rNewName) {
  aEntryName = rNewName;
  return true;
}

bool ExplorerEntry::InitFromUrl(const String&) { return false; }

bool ExplorerEntry::InitAsNew(ExplorerEntry* pNewParent) {
  pParentEntry = pNewParent;
  return true;
}

Window* ExplorerEntry::CreatePreview(uint16_t, Window*) { return nullptr; }
uint16_t ExplorerEntry::GetPreviewType(uint16_t) { return 0; }

bool ExplorerEntry::Commit() {
  SetInitialised();
  return true;
}

String ExplorerEntry::GetUrl() { return String(); }

void ExplorerEntry::FillChildren(uint16_t) { bFilled = true; }

void ExplorerEntry::Refresh() {
  // An entry never filled stays so; ExplorerWindow::Expand fills it when it is first opened.
  if (!bFilled) return;
  ClearChildren();
  FillChildren(0);
}

void ExplorerEntry::GetStateImage(uint16_t& rnCode) { rnCode = 0; }

bool ExplorerEntry::Open(const String& rTarget) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return false;
  pApp->GetCallLog().RecordText("EntryOpen", std::string(rTarget.GetStr()));
  bool bNoFrame = false;
  ViewFrame* pFrame = pApp->GetDesktop().ResolveTarget(rTarget, nullptr, bNoFrame);
  // Without a frame the answer is bNoFrame, so a target that ResolveTarget reports as needing none
  // counts as opened.
  if (!pFrame) return bNoFrame;
  std::unique_ptr<Window> pPreview(CreatePreview(1, pFrame->GetWindow()));
  pFrame->SetEntry(this, std::move(pPreview));
  return true;
}

bool ExplorerEntry::Delete() {
  // The parent's reference may be the last one, so this one lasts until the function ends.
  CountedRef<ExplorerEntry> pHold(this);
  FrameworkExplorer* pExplorer = FrameworkExplorer::Get();
  // Must come before RemoveChild: the explorer records the full path, and without a parent "a/b"
  // would shrink to "b".
  if (pExplorer) pExplorer->EntryDeleted(*this);
  if (pParentEntry) (void)pParentEntry->RemoveChild(*this);
  if (pExplorer) pExplorer->TreeChanged();
  return true;
}

void ExplorerEntry::EditProperties() {}

void ExplorerEntry::FillMenu(EntryMenu& rMenu) {
  rMenu.InsertItem(ENTRY_CMD_NEW, String("New"), Link());
  rMenu.InsertItem(ENTRY_CMD_DELETE, String("Delete"), Link());
  rMenu.InsertItem(ENTRY_CMD_RENAME, String("Rename"), Link());
}

void ExplorerEntry::OnEvent(void*, uint16_t) {}
bool ExplorerEntry::IsAllowed(uint16_t) { return false; }

void ExplorerEntry::Changed(uint32_t) {
  ++nChanges;
  if (FrameworkExplorer* pExplorer = FrameworkExplorer::Get()) pExplorer->TreeChanged();
}
