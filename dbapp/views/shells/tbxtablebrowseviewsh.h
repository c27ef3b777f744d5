// TbxTableBrowseViewSh: the browse view of a table document: the table's rows in an embedded
// `TbxTableBrowseWindow`, whose slot handler serves the view's eleven slots. Switching the
// grid's edit mode (".EditDoc") sets the open mode of the document's medium (0x0403 editing,
// 0x0401 reading) and tells those who show the document (the framework's hint 4); a request
// that leaves the edit mode as it was sets nothing. A record that becomes modified in the grid
// is a change of the view's content.
#pragma once

#include <cstdint>

#include "views/shells/tbxtableviewsh.h"

class TbxTableBrowseWindow;

constexpr uint16_t TBX_TABLE_BROWSE_OBJECT_BAR = 15606;
constexpr uint16_t TBX_TABLE_BROWSE_OBJECT_BAR_POS = 0x1401;
// The open modes of the medium while the grid edits and while it only shows.
constexpr uint16_t TBX_TABLE_MODE_EDITING = 0x0403;
constexpr uint16_t TBX_TABLE_MODE_READING = 0x0401;

class TbxTableBrowseViewSh final : public TbxTableViewSh {
 public:
  explicit TbxTableBrowseViewSh(ViewFrame& rOnFrame);
  ~TbxTableBrowseViewSh() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  ViewShell* CreateAnother(ViewFrame& rOtherFrame) override;

  // Null when the document could not be bound or the window not made.
  TbxTableBrowseWindow* GetBrowseWindow() const { return pBrowse; }

  void GetState(ItemSet& rState) override;
  void Execute(Request& rRequest) override;

  static void RegisterInterface();
  static void RegisterFactory();
  static const SlotRecord* GetSlots();
  static uint16_t GetSlotCount();

 protected:
  bool AskClose() override;

 private:
  int32_t ChangeHdl(void*);
  int32_t EditModeHdl(void*);

  TbxTableBrowseWindow* pBrowse = nullptr;
};
