// DesignBrowseBox: what the table design and the index design editors share. Both are edit
// browse boxes over a table object with their own slot part: an undo history of 20 steps
// (save, redo and undo are answered by a slot interceptor while the grid has the focus), a
// tool box of two text items that switches the frame between the two design views through a
// posted event, the list cells' entry lookup, and the boxes they ask and show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "controls/toolbox.h"
#include "kotlib/undomanager.h"
#include "kutils/string.h"
#include "views/grid/editbrowsebox.h"
#include "views/grid/slothandler.h"

class Edit;
class EditListCellWindow;
class ListBox;
class PoolItem;
class SlotInterceptor;
class TbeConnection;
class TbxTableDocSh;
class TbxTableViewSh;
class TbxTableObject;
struct UserEvent;

enum DesignSlot : uint16_t {
  DESIGN_SLOT_SAVE = 5505,
  DESIGN_SLOT_REDO = 5700,
  DESIGN_SLOT_UNDO = 5701,
};

enum DesignViewId : uint16_t {
  DESIGN_VIEW_TABLE = 12236,
  DESIGN_VIEW_INDEX = 12237,
};

// The tool box's items (their texts are the strings of the same ids).
enum DesignToolItem : uint16_t {
  DESIGN_ITEM_FIELDS = 15633,
  DESIGN_ITEM_INDEXES = 15634,
};

constexpr uint16_t DESIGN_UNDO_DEPTH = 20;
// An editable design shows at least this many rows (the empty ones to fill in).
constexpr size_t DESIGN_ROW_COUNT = 50;
constexpr uint16_t DESIGN_LOOKUP_ERROR = 15610;
// Browse modes of an editable and of a read-only design.
constexpr uint16_t DESIGN_MODE_EDITABLE = 571;
constexpr uint16_t DESIGN_MODE_READONLY = 59;
constexpr uint16_t DESIGN_KEY_DELETE = 1286;
constexpr uint16_t DESIGN_CHECK_COLUMN = 4;

class DesignBrowseBox : public EditBrowseBox, public SlotHandler {
 public:
  // The shell is the view the editor is the window of; it may be null (no switching, nothing
  // stored). Its document is the one the views switch in, and it hears of every change.
  DesignBrowseBox(Window* pParentWindow, TbxTableObject& rNewDesignTable, TbxTableViewSh* pNewShell,
                  uint16_t nNewOtherView, uint16_t nNewOwnItem, bool bNewSaveSlot);
  ~DesignBrowseBox() override;

  void Undo();
  void Redo();
  // The interceptor's answers: whether it handled the slot, and the slot's state code.
  bool ExecuteSlot(uint16_t nSlot);
  uint16_t SlotState(uint16_t nSlot, std::unique_ptr<PoolItem>& rpState);

  UndoManager& GetUndoManager() { return aUndoManager; }
  ToolBox& GetDesignToolBox() { return aToolBox; }
  TbxTableObject& GetTable() const { return rDesignTable; }
  TbxTableViewSh* GetShell() const { return pShell; }
  // The shell's table document; null without one.
  TbxTableDocSh* GetDocument() const;
  bool IsEditable() const { return bEditable; }
  bool HasPendingSwitch() const { return pPendingSwitch != nullptr; }
  bool HasInterceptor() const { return pInterceptor != nullptr; }

  // The boxes, as tests answer them: a question (yes, no, cancel; a warning box when
  // bWarning) answered with RET_*, and an error box with a text.
  virtual int16_t AskQuestion(const String& rText, bool bWarning);
  virtual void ShowErrorText(const String& rText);
  // The error box of a text that is no entry of a list cell.
  virtual void ShowLookupError();

  // The position of the last entry of the list whose text equals the text, else
  // LISTBOX_ENTRY_NOTFOUND.
  static uint16_t FindEntry(const ListBox& rList, const String& rText);
  // The position of the last entry of the list whose text equals the text; the lookup error
  // is shown and LISTBOX_ENTRY_NOTFOUND returned when none does.
  uint16_t LookupEntry(const ListBox& rList, const String& rText);
  // A cell's control filled from the row: the text wholly selected, not modified; a list
  // cell's entry of that text selected too.
  static void LoadEdit(Edit& rEdit, const String& rText);
  static void LoadList(EditListCellWindow& rList, const String& rText);
  // The module's string with the first "%%d" replaced by the argument.
  static String MessageText(uint16_t nResId, const String& rArgument);

  // ---- EditBrowseBox ----
  void LayoutNavigationArea(int32_t& rX, int32_t nHeight) override;
  // The first resize fills the grid; the tool box is placed by the same resize.
  void Resize() override;
  void FocusEntered() override;
  void FocusLeft() override;

 protected:
  // The two items, this view's checked, the other's enabled as told; shown.
  void SetUpToolBox(bool bOtherEnabled);
  // The handle column, the columns of the ids 1 to 4 (headers from the strings) and fonts.
  void InsertDesignColumns(const uint16_t (&aHeaders)[4], const int32_t (&aWidths)[4]);
  // The width of the header text of the column plus four times the width of "0".
  int32_t HeaderFitWidth(uint16_t nHeaderId) const;
  int32_t ZeroWidth() const;
  void InvalidateDesignSlots();
  // The rows changed (an undo step recorded, undone or redone, rows deleted): the shell's
  // close asks again.
  void NoteChange();
  void SetEditable(bool bNew) { bEditable = bNew; }
  TbeConnection* GetConnection() const;
  bool HasCapability(uint16_t nKey) const;
  // The row a repaint asks for is not the one shown: the handle cell repainted at once.
  void RepaintHandle(int32_t nRow);
  void RepaintCell(int32_t nRow, uint16_t nColumnId);
  void DrawCellText(OutputDevice& rDevice, const Rectangle& rRect, const String& rText) const;

 private:
  int32_t ToolSelectHdl(void*);
  int32_t SwitchHdl(void*);

  TbxTableObject& rDesignTable;
  TbxTableViewSh* pShell;
  UndoManager aUndoManager{DESIGN_UNDO_DEPTH};
  ToolBox aToolBox;
  std::unique_ptr<SlotInterceptor> pInterceptor;
  UserEvent* pPendingSwitch = nullptr;
  uint16_t nOtherView;
  uint16_t nOwnItem;
  bool bSaveSlot;
  bool bEditable = false;
  bool bFilled = false;
};
