// ExplorerWindow: the explorer's tree in its frame "_explorer": a list of the root entries,
// each expanded entry followed by its children, indented by their depth, with the entries'
// images. Expanding an entry that was never filled fills it. Each entry has its context menu:
// the framework's commands (new, delete, rename) with the window's handlers, then what the
// entry adds or changes (its FillMenu); choosing an item runs its handler. Renaming edits the
// label in place; the entry takes the new name (Rename, then Commit).
#pragma once

#include <cstdint>
#include <vector>

#include "kotlib/controls/treelistbox.h"
#include "kutils/countedobject.h"

class EntryMenu;
class ExplorerEntry;
class FrameworkExplorer;

class ExplorerWindow : public TreeListBox {
 public:
  ExplorerWindow(Window* pParentWindow, FrameworkExplorer& rNewExplorer);
  ~ExplorerWindow() override;

  // The rows anew from the explorer's roots (the selection kept when its entry still shows).
  void Rebuild();
  // Fills the entry when it was not filled and shows its children; false for an entry that is
  // not shown.
  bool Expand(ExplorerEntry& rEntry);
  void Collapse(ExplorerEntry& rEntry);
  bool IsExpanded(const ExplorerEntry& rEntry) const;
  // Selects the entry, expanding the entries above it; false when it is not in the tree.
  bool SelectRow(ExplorerEntry& rEntry);
  ExplorerEntry* GetSelectedEntry() const;
  // The entry's context menu: the framework's commands, then the entry's own.
  void FillMenu(ExplorerEntry& rEntry, EntryMenu& rMenu);
  // Chooses the item of the selected entry's context menu: the handler's answer; -1 when no
  // entry is selected or its menu has no such enabled item.
  int32_t RunCommand(uint16_t nId);
  // The explorer goes first (the window is then of no explorer).
  void ForgetExplorer() { pExplorer = nullptr; }

  void Command(const CommandEvent& rEvent) override;
  void DoubleClick() override;
  bool EditedEntry(TreeListEntry* pEntry, const String& rNewText) override;

 private:
  struct Row {
    CountedRef<ExplorerEntry> pEntry;
    uint16_t nDepth;
  };
  void AddRows(ExplorerEntry& rEntry, uint16_t nDepth);
  ExplorerEntry* EntryOf(const TreeListEntry* pRow) const;
  int32_t NewEntry(EntryMenu*);
  int32_t DeleteEntry(EntryMenu*);
  int32_t RenameEntry(EntryMenu*);

  FrameworkExplorer* pExplorer;
  std::vector<Row> aRows;  // one for each entry of the list, in its order
  std::vector<CountedRef<ExplorerEntry>> aExpanded;
  CountedRef<ExplorerEntry> pMenuEntry;  // the entry whose menu runs
};
