// TreeListBox: a list of entries, each with a text, an optional image and a pointer of the
// owner's, drawn by the library itself so that it can tell where each entry lies (also when
// scrolled out of sight), which entry a drop aims at, and when its entries scroll.
//
// Selection: a click selects the entry under the mouse (SINGLE_SELECTION), Shift and Ctrl
// extend in the other modes, all through the selection engine; the cursor keys move the
// selection. The user's changes call Select (and its link) once per action; programmatic ones
// call nothing. A double click on an entry calls DoubleClick.
//
// Drag and drop by the drag mode (SetDragDropMode):
//   TREELIST_DRAGOUT     a press and move on an entry starts a drag: StartDrag fills the drag
//                        server (or runs a drag of its own and answers false);
//   TREELIST_DROPIN      drags from elsewhere are offered to QueryDropEntry and ExecuteDrop;
//   TREELIST_DRAGWITHIN  an entry may be dropped on its own list: by default it moves to the
//                        place of the entry it is dropped on, when IsEntryMovable and
//                        AllowMoveTo agree.
// The three together are 28, the value the query designer's field lists use.
//
// Editing in place: EditEntry puts an edit over the entry's text; Return or the edit losing
// the focus ends it and offers the text to EditedEntry, Escape cancels.
//
// Positions count from 0; TREELIST_ENTRY_NOTFOUND is none. Rectangles are the list's output
// pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/control.h"
#include "app/dragserver.h"
#include "controls/edit.h"
#include "controls/scrollbar.h"
#include "controls/selectionengine.h"
#include "foundation/image.h"
#include "kutils/link.h"
#include "kutils/string.h"

constexpr uint32_t TREELIST_APPEND = 0xFFFFFFFF;
constexpr uint32_t TREELIST_ENTRY_NOTFOUND = 0xFFFFFFFF;

// Drag modes.
constexpr uint16_t TREELIST_DRAGOUT = 0x0004;
constexpr uint16_t TREELIST_DROPIN = 0x0008;
constexpr uint16_t TREELIST_DRAGWITHIN = 0x0010;

// An entry; an owner that needs more in each entry derives from it and makes its entries in
// CreateEntry.
class TreeListEntry {
 public:
  TreeListEntry() = default;
  TreeListEntry(const TreeListEntry&) = delete;
  TreeListEntry& operator=(const TreeListEntry&) = delete;
  virtual ~TreeListEntry() = default;

  const String& GetText() const { return aText; }
  const Image& GetImage() const { return aImage; }
  void* GetUserData() const { return pUserData; }
  void SetUserData(void* pData) { pUserData = pData; }

 private:
  friend class TreeListBox;
  String aText;
  Image aImage;
  void* pUserData = nullptr;
  bool bSelected = false;
};

class TreeListEditField;

class TreeListBox : public Control, private SelectionFunctionSet {
 public:
  TreeListBox(Window* pParentWindow, uint16_t nWinStyle);
  TreeListBox(Window* pParentWindow, const ResourceId& rResId);
  ~TreeListBox() override;

  // ---- Entries ----
  // A position beyond the end appends; null when no entry could be made.
  TreeListEntry* InsertEntry(const String& rText, void* pData = nullptr,
                             uint32_t nPos = TREELIST_APPEND);
  TreeListEntry* InsertEntry(const String& rText, const Image& rImage, void* pData = nullptr,
                             uint32_t nPos = TREELIST_APPEND);
  // False for an entry not in the list.
  bool RemoveEntry(TreeListEntry* pEntry);
  void Clear();
  uint32_t GetEntryCount() const { return static_cast<uint32_t>(aEntries.size()); }
  // Null beyond the last.
  TreeListEntry* GetEntry(uint32_t nPos) const;
  TreeListEntry* First() const { return GetEntry(0); }
  TreeListEntry* Next(const TreeListEntry* pEntry) const;
  uint32_t GetEntryPos(const TreeListEntry* pEntry) const;
  void SetEntryText(TreeListEntry* pEntry, const String& rText);
  void SetEntryImage(TreeListEntry* pEntry, const Image& rImage);
  // The entry takes the position (the last one beyond the end); false (nothing moves) for an
  // entry not in the list.
  bool MoveEntry(TreeListEntry* pEntry, uint32_t nNewPos);

  // ---- Geometry ----
  int32_t GetEntryHeight() const { return nEntryHeight; }
  // Where the entry lies now, above or below the window when scrolled away; empty for an
  // entry not in the list.
  Rectangle GetEntryRect(const TreeListEntry* pEntry) const;
  // Null where no entry lies.
  TreeListEntry* GetEntryAtPoint(const Point& rPos) const;
  uint32_t GetTopEntryPos() const { return nTopEntry; }
  void SetTopEntryPos(uint32_t nPos);
  void MakeVisible(const TreeListEntry* pEntry);

  // ---- Selection ----
  void SetSelectionMode(SelectionMode eMode);
  SelectionMode GetSelectionMode() const { return aEngine.GetSelectionMode(); }
  // Programmatic: calls no handler. In single selection the entry replaces the selection.
  void SelectEntry(TreeListEntry* pEntry, bool bSelect = true);
  bool IsSelected(const TreeListEntry* pEntry) const { return pEntry && pEntry->bSelected; }
  uint32_t GetSelectionCount() const;
  // The first selected entry, the one a single selection holds; null when none.
  TreeListEntry* FirstSelected() const;
  TreeListEntry* NextSelected(const TreeListEntry* pEntry) const;
  TreeListEntry* GetCurEntry() const { return GetEntry(nCurEntry); }

  // ---- Drag and drop ----
  void SetDragDropMode(uint16_t nMode);
  uint16_t GetDragDropMode() const { return nDragMode; }
  // The entry of this list being dragged, null when none is.
  TreeListEntry* GetDragEntry() const;

  // ---- Editing in place ----
  // False when the entry is not in the list or EditingEntry refuses.
  bool EditEntry(TreeListEntry* pEntry);
  bool IsEditing() const { return pEditEntry != nullptr; }
  // Ends editing: the text is offered to EditedEntry unless cancelled.
  void EndEditing(bool bCancel);

  // ---- Links and hooks ----
  void SetSelectHdl(const Link& rLink) { aSelectHdl = rLink; }
  void SetDoubleClickHdl(const Link& rLink) { aDoubleClickHdl = rLink; }
  // The user changed the selection: calls the select link.
  void Select() override;
  // A double click on an entry: calls the double-click link.
  void DoubleClick() override;
  // The entries moved up or down in the window (the top entry changed).
  virtual void EntriesScrolled();
  // The user starts dragging the entry; the drag server is empty. Fill it and answer true to
  // let the list run the drag (move and copy). The default: true for a move within the list.
  virtual bool StartDrag(TreeListEntry* pEntry);
  // A drag over the list; pEntry is the entry under the mouse (null for none). The default
  // accepts only an entry of this list dragged onto another one that it may move to.
  virtual bool QueryDropEntry(TreeListEntry* pEntry, DropEvent& rEvent);
  // The two questions before an entry moves: whether it may be taken, and whether it may go
  // before the target. True by default.
  virtual bool IsEntryMovable(const TreeListEntry* pEntry);
  virtual bool AllowMoveTo(const TreeListEntry* pEntry, const TreeListEntry* pTarget);
  // Whether the entry may be edited; whether the new text is taken. True by default.
  virtual bool EditingEntry(TreeListEntry* pEntry);
  virtual bool EditedEntry(TreeListEntry* pEntry, const String& rNewText);
  // Makes a new entry (the list fills its text, image and pointer).
  virtual std::unique_ptr<TreeListEntry> CreateEntry();

  // ---- Window handlers ----
  void Paint(const Rectangle& rRect) override;
  void Resize() override;
  void MouseButtonDown(const MouseEvent& rEvent) override;
  void MouseButtonUp(const MouseEvent& rEvent) override;
  void MouseMove(const MouseEvent& rEvent) override;
  void KeyInput(const KeyEvent& rEvent) override;
  void Command(const CommandEvent& rEvent) override;
  bool QueryDrop(void* pDropEvent) override;
  // The default moves an entry of this list dropped on another (see QueryDropEntry).
  bool ExecuteDrop(void* pDropEvent) override;

 private:
  void InitList();
  void Layout();
  void UpdateScrollBar();
  int32_t VisibleEntries() const;
  uint32_t MaxTopEntry() const;
  int32_t TextLeft() const;
  void RefreshEntryHeight();
  // The entries' image room grows to the image; true when the entry height grew with it.
  bool TakeImageSize(const Image& rImage);
  void InvalidateEntry(uint32_t nPos);
  uint32_t PosAtY(int32_t nY) const;
  // The user's move of the cursor; bExtend selects from the anchor.
  void MoveCursorTo(uint32_t nPos, bool bExtend);
  void SetCursor(uint32_t nPos);
  // Selection changes of an action are reported once, when its outermost bracket ends.
  void BeginUserChange() { ++nUserChange; }
  void EndUserChange();
  int32_t ScrollHdl(ScrollBar* pBar);
  bool IsOwnDrag() const;
  // The selection engine's side.
  void BeginDrag() final;
  void CreateAnchor() final;
  void DestroyAnchor() final;
  void SetCursorAtPoint(const Point& rPoint, bool bDontSelect) final;
  bool IsSelectionAtPoint(const Point& rPoint) final;
  void DeselectAtPoint(const Point& rPoint) final;
  void DeselectAll() final;

  std::vector<std::unique_ptr<TreeListEntry>> aEntries;
  std::vector<bool> aAnchorBase;  // the selection when the anchor was made
  ScrollBar aScrollBar;
  SelectionEngine aEngine;
  std::unique_ptr<TreeListEditField> pEditField;
  TreeListEntry* pEditEntry = nullptr;
  TreeListEntry* pDragEntry = nullptr;
  Link aSelectHdl;
  Link aDoubleClickHdl;
  int32_t nEntryHeight = 1;
  int32_t nImageWidth = 0;  // the widest image, 0 without images
  int32_t nImageHeight = 0;
  int32_t nBarWidth = 0;
  uint32_t nTopEntry = 0;
  uint32_t nCurEntry = TREELIST_ENTRY_NOTFOUND;
  uint32_t nAnchorEntry = TREELIST_ENTRY_NOTFOUND;
  uint16_t nDragMode = 0;
  uint16_t nUserChange = 0;
  bool bSelectionChanged = false;
};
