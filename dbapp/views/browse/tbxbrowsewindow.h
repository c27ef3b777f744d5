// TbxBrowseWindow: what the browse windows of tables and queries share on the document grid.
// Stand-alone, made for an object another part of the suite previews, a window has a tool
// box of its own (from the module's resources, hidden until a frame takes it, its items
// following the application's slots, which the window answers itself, its clicks running
// the window's slots), is known to the framework as the frame "_browser" and is tied to the
// object it is shown for, of which it holds a reference. Embedded, in the browse view of a
// document, it has neither.
//
// Sorting and filtering by the dialogs (12224, 12225) rewrite the statement and need a
// statement on one table.
#pragma once

#include <cstdint>
#include <memory>

#include "tavfrm/framelink.h"
#include "views/grid/documentbrowsecontrol.h"

class TbxBrowseSlotInterceptor;
class TbxDbObject;
class TbxStatementObject;
class ToolBox;

enum TbxBrowseSlot : uint16_t {
  TBXBROWSE_SLOT_ORDER = 12224,
  TBXBROWSE_SLOT_FILTER = 12225,
  TBXBROWSE_SLOT_DESIGN = 12228,
  TBXBROWSE_SLOT_SQL = 12229,
  TBXBROWSE_SLOT_STATUS = 12233,
};
// The module's tool boxes of the two windows.
constexpr uint16_t TBXBROWSE_TOOLBOX_TABLE = 15602;
constexpr uint16_t TBXBROWSE_TOOLBOX_QUERY = 15603;
// The ids the grid and the tool box are known by.
constexpr uint32_t TBXBROWSE_GRID_ID = 12151;
constexpr uint32_t TBXBROWSE_TOOLBOX_ID = 12161;

class TbxBrowseWindow : public DocumentBrowseControl, public FrameLink {
 public:
  ~TbxBrowseWindow() override;

  // The latest stand-alone window over a statement of the object; null when none lives.
  static TbxBrowseWindow* FindFor(const TbxDbObject& rObject);

  ToolBox* GetOwnToolBox() const { return pToolBox.get(); }
  bool IsInDocument() const { return bInDocument != 0; }
  void SetInDocument(bool bNew) { bInDocument = bNew ? 1 : 0; }
  bool IsChanged() const { return bChanged != 0; }

  // ---- SlotHandler ----
  void Execute(uint16_t nSlot, Request* pRequest) override;
  bool GetState(uint16_t nSlot) override;
  // ---- DataBrowseControl ----
  void RefreshState(uint16_t nId) override;

 protected:
  // Stand-alone, with the tool box of that resource; the owner may be null.
  TbxBrowseWindow(Window* pNewParent, FrameLinkOwner* pNewOwner, TbxStatementObject* pStatement,
                  uint16_t nToolBoxRes);
  // Embedded in a document's browse view.
  TbxBrowseWindow(Window* pNewParent, TbxStatementObject* pStatement);

  TbxStatementObject* GetStatementObject() const;
  // The window's own slots of the enable test (the dialogs' and the derived window's).
  virtual bool IsOwnStateId(uint16_t nId) const;
  // Runs the sort-order (12224) or filter (12225) dialog; true on OK with its clause.
  virtual bool RunCritDialog(uint16_t nSlot, String& rClause);
  // The dialog's clause given to the statement; true when the statement took it.
  bool ApplyCritDialog(uint16_t nSlot);

  uint8_t bInDocument = 0;
  uint8_t bChanged = 0;

 private:
  void Init();
  int32_t ToolBoxClickHdl(ToolBox* pBox);

  std::unique_ptr<ToolBox> pToolBox;
  std::unique_ptr<TbxBrowseSlotInterceptor> pSlots;
  FrameLinkOwner* pOwner = nullptr;
};
