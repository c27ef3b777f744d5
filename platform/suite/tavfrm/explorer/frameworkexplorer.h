// FrameworkExplorer: the explorer of the application. It keeps what the modules register (the
// kinds of entries with their titles, layouts and default commands; which kinds a kind holds;
// the file types that make an entry of a kind for a file), the root entries of its tree, and
// a log of what the tree view was told (children inserted to be shown, entries shown,
// deleted). The records handed in are the caller's and must live as long as the explorer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kutils/countedobject.h"
#include "kutils/string.h"
#include "tavfrm/explorer/explorerentry.h"

class ExplorerWindow;
class FrameworkApplication;

// One column of a kind's layout.
struct ExplorerColumn {
  String aText;
  uint16_t nWidth = 0;
  uint16_t nFormat = 0;
};

// The column layout of a kind: made by the kind's layout function, owned by the explorer.
class ExplorerLayout {
 public:
  ExplorerLayout(ExplorerCreateFunc pNewKind, uint32_t, uint32_t, uint32_t) : pKind(pNewKind) {}
  ExplorerCreateFunc GetKind() const { return pKind; }
  // A null column (a failed allocation) is kept as none.
  void AppendColumn(std::unique_ptr<ExplorerColumn> pColumn) {
    if (pColumn) aColumns.push_back(std::move(pColumn));
  }
  uint16_t GetColumnCount() const { return static_cast<uint16_t>(aColumns.size()); }
  const ExplorerColumn* GetColumn(uint16_t n) const {
    return n < aColumns.size() ? aColumns[n].get() : nullptr;
  }

 private:
  ExplorerCreateFunc pKind;
  std::vector<std::unique_ptr<ExplorerColumn>> aColumns;
};

using ExplorerLayoutFunc = ExplorerLayout* (*)();

// A child kind: {creation function of the child kind; link word}.
struct ExplorerChildKindRecord {
  ExplorerCreateFunc pCreate;
  uint32_t nLink;
};

// A file type: {creation function; extension without "."; two link words}.
struct ExplorerFileTypeRecord {
  ExplorerCreateFunc pCreate;
  const char* pExtension;
  uint32_t nLink1;
  uint32_t nLink2;
};

struct ExplorerKind {
  ExplorerCreateFunc pCreate = nullptr;
  String aName;
  String aTitle;
  ExplorerLayoutFunc pLayout = nullptr;
  uint16_t nCommand = 0;
};

class FrameworkExplorer {
 public:
  FrameworkExplorer() = default;
  FrameworkExplorer(const FrameworkExplorer&) = delete;
  FrameworkExplorer& operator=(const FrameworkExplorer&) = delete;
  ~FrameworkExplorer();

  // The explorer of the task's framework application; null without one.
  static FrameworkExplorer* Get();

  void RegisterKind(ExplorerCreateFunc pCreate, const String& rName, const String& rTitle,
                    ExplorerLayoutFunc pLayout, uint16_t nCommand);
  void RegisterChildKind(ExplorerCreateFunc pParent, const ExplorerChildKindRecord* pRecord);
  void RegisterFileType(const ExplorerFileTypeRecord* pRecord);

  uint16_t GetKindCount() const { return static_cast<uint16_t>(aKinds.size()); }
  const ExplorerKind* GetKind(uint16_t n) const { return n < aKinds.size() ? &aKinds[n] : nullptr; }
  const ExplorerKind* FindKind(ExplorerCreateFunc pCreate) const;
  // The kinds the parent kind holds, in the order registered.
  std::vector<ExplorerCreateFunc> GetChildKinds(ExplorerCreateFunc pParent) const;
  uint16_t GetChildKindCount() const { return static_cast<uint16_t>(aChildKinds.size()); }
  // The kind for a file's extension (case ignored); null when no type is registered.
  ExplorerCreateFunc FindFileType(const String& rExtension) const;
  // The kind's layout, made on first use by its layout function; null for none.
  const ExplorerLayout* GetLayout(ExplorerCreateFunc pCreate);

  // The root entries of the tree view, counted.
  void AddRoot(ExplorerEntry* pEntry);
  uint16_t GetRootCount() const { return static_cast<uint16_t>(aRoots.size()); }
  ExplorerEntry* GetRoot(uint16_t n) const { return n < aRoots.size() ? aRoots[n].Get() : nullptr; }
  // The entry at a shown path: names joined by "/", from a root's name.
  ExplorerEntry* FindByPath(const String& rPath) const;
  static String GetPath(const ExplorerEntry& rEntry);
  // The explorer's lookup of a name: the tree as far as it was filled, depth first, for the
  // first entry of that name (letter case aside) that has a URL; the callback gets its URL at
  // once. Nothing found, or an empty name: the callback is not called.
  void StartLookup(const String& rName, const std::function<void(const String&)>& rFound) const;

  // What the tree view is told: a child inserted with flag 1 is shown, ShowEntry selects the
  // entry in the tree and opens it (its children shown), a deleted entry goes.
  void ChildInserted(ExplorerEntry& rParent, ExplorerEntry& rChild, uint16_t nFlag);
  void ShowEntry(ExplorerEntry& rEntry);
  void EntryDeleted(ExplorerEntry& rEntry);
  ExplorerEntry* GetShown() const { return pShown.Get(); }
  // The tree changed (entries removed or renamed): the window shows it anew.
  void TreeChanged();

  // The explorer's window in the frame "_explorer", made on first use in the left third of
  // the main window; null when it cannot be made.
  ExplorerWindow* ShowWindow();
  ExplorerWindow* GetWindow() const { return pWindow; }
  void WindowGone(const ExplorerWindow& rWindow);
  const std::vector<std::string>& GetEvents() const { return aEvents; }
  void ClearEvents() { aEvents.clear(); }

 private:
  struct ChildKind {
    ExplorerCreateFunc pParent;
    const ExplorerChildKindRecord* pRecord;
  };
  struct Layout {
    ExplorerCreateFunc pKind;
    std::unique_ptr<ExplorerLayout> pLayout;
  };

  std::vector<ExplorerKind> aKinds;
  std::vector<ChildKind> aChildKinds;
  std::vector<const ExplorerFileTypeRecord*> aFileTypes;
  std::vector<Layout> aLayouts;
  std::vector<CountedRef<ExplorerEntry>> aRoots;
  CountedRef<ExplorerEntry> pShown;
  std::vector<std::string> aEvents;
  ExplorerWindow* pWindow = nullptr;  // the frame's pane owns it
  bool bRegistered = false;           // the application registered its kinds
};
