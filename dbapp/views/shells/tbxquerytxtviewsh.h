// TbxQueryTxtViewSh: the SQL text view of a query document (view 12229, interface 361): a
// multi-line edit with the statement above a tool box whose two items switch to the design
// view (12228) or stay in this one (12229). Its slots: 12230 toggles native SQL (the design
// button is enabled only while native SQL is off), 12231 runs the query (not while the edit is
// empty).
#pragma once

#include <cstdint>
#include <memory>

#include "views/shells/tbxqueryviewsh.h"

class MultiLineEdit;
class ToolBox;
struct SlotRecord;

constexpr uint16_t TBX_SLOT_NATIVE_SQL = 12230;
constexpr uint16_t TBX_SLOT_RUN_QUERY = 12231;

class TbxQueryTxtViewSh final : public TbxQueryViewSh {
 public:
  explicit TbxQueryTxtViewSh(ViewFrame& rOnFrame);
  ~TbxQueryTxtViewSh() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  void SetStatement(const String& rText) override;
  String GetStatement() override;
  void Execute(Request& rRequest) override;
  void GetState(ItemSet& rState) override;

  ViewShell* CreateAnother(ViewFrame& rOtherFrame) override;
  void InnerResizePixel(const Point& rPos, const Size& rSize) override;
  void OuterResizePixel(const Point& rPos, const Size& rSize) override;
  void Activate() override;

  MultiLineEdit* GetEdit() const { return pEdit.get(); }
  ToolBox* GetToolBox() const { return pToolBox.get(); }
  // What a click on the tool box item does.
  void SelectToolBoxItem(uint16_t nItemId);

  // The interface and the view factory, as the library's start registers them.
  static void RegisterInterface();
  static void RegisterFactory();
  static const SlotRecord* GetSlots();
  static uint16_t GetSlotCount();

 private:
  int32_t EditModifyHdl(void*);
  int32_t ToolBoxSelectHdl(ToolBox* pBox);
  void Fill(const String& rText);

  std::unique_ptr<ToolBox> pToolBox;
  std::unique_ptr<MultiLineEdit> pEdit;
  bool bFilling = false;
};
