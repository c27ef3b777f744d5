/*
 * Shows the explorer's entries as a flat list of indented rows. Rebuild makes all rows anew by
 * walking the roots and the children of expanded entries, and most changes of the tree or of what
 * is expanded end in it. Rows carry plain entry pointers, while aRows holds a counted reference to
 * each. The menu handlers act on pMenuEntry, which has to be set before the menu runs and is
 * cleared afterwards.
 */
#include "tavfrm/explorer/explorerwindow.h"

#include <algorithm>

#include "app/commandevent.h"
#include "tavfrm/entrymenu.h"
#include "tavfrm/explorer/explorerentry.h"
#include "tavfrm/explorer/frameworkexplorer.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkdesktop.h"

namespace {

// The indentation of a row of that depth.
String Indent(uint16_t nDepth) {
  String a;
  for (uint16_t n = 0; n < nDepth; ++n) a += "    ";
  return a;
}

}  // namespace

ExplorerWindow::ExplorerWindow(Window* pParentWindow, FrameworkExplorer& rNewExplorer)
    : TreeListBox(pParentWindow, WB_BORDER | WB_TABSTOP), pExplorer(&rNewExplorer) {
  Rebuild();
}

// Clears the explorer's pointer to this window; pExplorer is already null when the explorer was
// destroyed first.
ExplorerWindow::~ExplorerWindow() {
  if (pExplorer) pExplorer->WindowGone(*this);
}

void ExplorerWindow::AddRows(ExplorerEntry& rEntry, uint16_t nDepth) {
  Image aImage;
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    if (const uint16_t nImage = rEntry.GetImage(1).nId) aImage = pApp->GetDesktop().GetImages().GetImage(nImage);
  // This reference keeps the entry alive as long as its row, whose user data is only a plain
  // pointer.
  aRows.push_back({CountedRef<ExplorerEntry>(&rEntry), nDepth});
  String aText = Indent(nDepth);
  aText += rEntry.GetName();
  (void)InsertEntry(aText, aImage, &rEntry);
  // Children follow their parent directly, one level deeper, so a row at depth 2 starts with eight
  // spaces.
  if (!IsExpanded(rEntry)) return;
  for (uint16_t n = 0; n < rEntry.GetChildCount(); ++n)
    if (ExplorerEntry* p = rEntry.GetChild(n)) AddRows(*p, static_cast<uint16_t>(nDepth + 1));
}

void ExplorerWindow::Rebuild() {
  // Held across the clearing, because the row being dropped may own the last reference to the
  // selected entry. If the entry has no row afterwards, nothing is selected again.
  CountedRef<ExplorerEntry> pSelected(GetSelectedEntry());
  Clear();
  aRows.clear();
  if (pExplorer)
    for (uint16_t n = 0; n < pExplorer->GetRootCount(); ++n)
      if (ExplorerEntry* p = pExplorer->GetRoot(n)) AddRows(*p, 0);
  for (uint32_t n = 0; pSelected && n < GetEntryCount(); ++n)
    if (EntryOf(GetEntry(n)) == pSelected.Get()) SelectEntry(GetEntry(n));
  Invalidate();
}

ExplorerEntry* ExplorerWindow::EntryOf(const TreeListEntry* pRow) const {
  return pRow ? static_cast<ExplorerEntry*>(pRow->GetUserData()) : nullptr;
}

bool ExplorerWindow::IsExpanded(const ExplorerEntry& rEntry) const {
  return std::any_of(aExpanded.begin(), aExpanded.end(),
                     [&](const CountedRef<ExplorerEntry>& r) { return r.Get() == &rEntry; });
}

bool ExplorerWindow::Expand(ExplorerEntry& rEntry) {
  // Only an entry with a row can be expanded, so the entries above it have to be expanded first.
  if (std::none_of(aRows.begin(), aRows.end(), [&](const Row& r) { return r.pEntry.Get() == &rEntry; }))
    return false;
  // Filled before Rebuild, which shows only children that already exist.
  if (!rEntry.HasFilled()) rEntry.FillChildren(0);
  if (!IsExpanded(rEntry)) aExpanded.emplace_back(&rEntry);
  Rebuild();
  return true;
}

void ExplorerWindow::Collapse(ExplorerEntry& rEntry) {
  std::erase_if(aExpanded, [&](const CountedRef<ExplorerEntry>& r) { return r.Get() == &rEntry; });
  Rebuild();
}

bool ExplorerWindow::SelectRow(ExplorerEntry& rEntry) {
  std::vector<ExplorerEntry*> aAbove;
  // Collected from the nearest parent upwards and then walked backwards: for root/a/b the list is
  // a, root, and root is expanded first. Each Expand rebuilds the rows, which gives the next entry
  // down the row it needs.
  for (ExplorerEntry* p = rEntry.GetParent(); p; p = p->GetParent()) aAbove.push_back(p);
  for (auto it = aAbove.rbegin(); it != aAbove.rend(); ++it)
    if (!IsExpanded(**it) && !Expand(**it)) return false;
  for (uint32_t n = 0; n < GetEntryCount(); ++n)
    if (EntryOf(GetEntry(n)) == &rEntry) {
      SelectEntry(GetEntry(n));
      MakeVisible(GetEntry(n));
      Invalidate();
      return true;
    }
  return false;
}

ExplorerEntry* ExplorerWindow::GetSelectedEntry() const { return EntryOf(FirstSelected()); }

void ExplorerWindow::FillMenu(ExplorerEntry& rEntry, EntryMenu& rMenu) {
  rMenu.InsertItem(ENTRY_CMD_NEW, String("New"), Link::Create<&ExplorerWindow::NewEntry>(this));
  rMenu.InsertItem(ENTRY_CMD_DELETE, String("Delete"), Link::Create<&ExplorerWindow::DeleteEntry>(this));
  rMenu.InsertItem(ENTRY_CMD_RENAME, String("Rename"), Link::Create<&ExplorerWindow::RenameEntry>(this));
  rEntry.FillMenu(rMenu);
}

int32_t ExplorerWindow::RunCommand(uint16_t nId) {
  ExplorerEntry* pEntry = GetSelectedEntry();
  if (!pEntry) return -1;
  // The handlers take their entry from here, not from the selection, which a rebuild may change.
  // Being counted, it also outlasts the deletion of the entry by its own menu.
  pMenuEntry.Reset(pEntry);
  EntryMenu aMenu;
  FillMenu(*pEntry, aMenu);
  const int32_t nResult =
      aMenu.GetItemPos(nId) != MENU_ITEM_NOTFOUND && aMenu.IsItemEnabled(nId) ? aMenu.Select(nId) : -1;
  pMenuEntry.Reset();
  return nResult;
}

void ExplorerWindow::Command(const CommandEvent& rEvent) {
  TreeListBox::Command(rEvent);
  ExplorerEntry* pEntry = GetSelectedEntry();
  if (rEvent.nCommand != COMMAND_CONTEXTMENU || !pEntry) return;
  // Set for the handlers as in RunCommand, and released once the menu has closed.
  pMenuEntry.Reset(pEntry);
  EntryMenu aMenu;
  FillMenu(*pEntry, aMenu);
  (void)aMenu.Execute(OutputToScreen(rEvent.aPos));
  pMenuEntry.Reset();
}

void ExplorerWindow::DoubleClick() {
  if (ExplorerEntry* p = GetSelectedEntry()) {
    if (IsExpanded(*p)) Collapse(*p);
    else (void)Expand(*p);
  }
  TreeListBox::DoubleClick();
}

// The framework's new entry: of the first kind the entry's kind holds; it stays when its
// InitAsNew says so and it commits.
int32_t ExplorerWindow::NewEntry(EntryMenu*) {
  ExplorerEntry* pOwner = pMenuEntry.Get();
  if (!pOwner || !pExplorer) return 0;
  // The kinds come in the order of their registration, so the first one registered for the owner's
  // kind is made.
  const std::vector<ExplorerCreateFunc> aKinds = pExplorer->GetChildKinds(pOwner->GetKind());
  if (aKinds.empty()) return 0;
  CountedRef<ExplorerEntry> pNew(aKinds.front()());
  if (!pNew) return 0;
  if (!pNew->InitAsNew(pOwner) || !pNew->Commit()) {
    // InitAsNew may have set the parent although the entry was never inserted, so the link is
    // undone before the entry is released.
    pNew->SetParent(nullptr);
    return 0;
  }
  // Flag 1 makes the explorer rebuild the window at once; SelectRow then expands the owner if
  // needed so that the new row can be selected.
  pOwner->InsertChild(pNew.Get(), 0, -1, -1, 1);
  (void)SelectRow(*pNew);
  return 1;
}

int32_t ExplorerWindow::DeleteEntry(EntryMenu*) {
  // A reference of its own, since Delete takes the entry out of its parent.
  CountedRef<ExplorerEntry> pEntry(pMenuEntry.Get());
  if (!pEntry) return 0;
  const bool bDone = pEntry->Delete();
  Rebuild();
  return bDone ? 1 : 0;
}

// The label is edited in place; while the edit starts, the entry's name is what it shows.
int32_t ExplorerWindow::RenameEntry(EntryMenu*) {
  ExplorerEntry* pEntry = pMenuEntry.Get();
  if (!pEntry) return 0;
  for (uint32_t n = 0; n < GetEntryCount(); ++n)
    if (EntryOf(GetEntry(n)) == pEntry) {
      // The row's text begins with the indentation, which must not become part of the edited name.
      // The Rebuild in EditedEntry puts it back.
      SetEntryText(GetEntry(n), pEntry->GetName());
      return EditEntry(GetEntry(n)) ? 1 : 0;
    }
  return 0;
}

bool ExplorerWindow::EditedEntry(TreeListEntry* pRow, const String& rNewText) {
  // Rename and Commit may rebuild the tree and drop the row, so the entry is held here.
  CountedRef<ExplorerEntry> pEntry(EntryOf(pRow));
  // Empty or unchanged text goes to neither Rename nor Commit.
  if (pEntry && !rNewText.IsEmpty() && rNewText != pEntry->GetName()) {
    const String aOld = pEntry->GetName();
    if (pEntry->Rename(rNewText)) {
      pEntry->SetName(rNewText);
      // A commit refused keeps the entry as it was.
      if (!pEntry->Commit()) pEntry->SetName(aOld);
    }
  }
  // Runs after a refusal as well, to bring back the indented label. The rows are then already new,
  // so the answer is false in either case.
  Rebuild();
  return false;
}
