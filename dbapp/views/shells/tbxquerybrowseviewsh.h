// TbxQueryBrowseViewSh: the browse view of a query document (view 12220, interface 363): the
// query's rows in an embedded query browse window over a new statement of the stored query,
// editable unless the query was shown read-only. Its eleven slots (save, undo, edit mode,
// remove sort and filter, sort up and down, the sort and filter dialogs, AutoFilter, count and
// refresh) are the browse window's.
//
// Its close test is the browse window's (whether to store a changed statement); a yes is kept
// while the statement stays as it was then, so that a close stopped by another view asks
// nothing twice, while a change made since asks again.
#pragma once

#include <cstdint>
#include <memory>

#include "views/shells/tbxqueryviewsh.h"

class TbxQueryBrowseWindow;
struct SlotRecord;

class TbxQueryBrowseViewSh final : public TbxQueryViewSh {
 public:
  explicit TbxQueryBrowseViewSh(ViewFrame& rOnFrame);
  ~TbxQueryBrowseViewSh() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  void SetStatement(const String& rText) override;
  void Execute(Request& rRequest) override;
  void GetState(ItemSet& rState) override;
  ViewShell* CreateAnother(ViewFrame& rOtherFrame) override;
  void InnerResizePixel(const Point& rPos, const Size& rSize) override;
  void OuterResizePixel(const Point& rPos, const Size& rSize) override;
  bool PrepareClose(bool bUI = true) override;
  // The grid takes the keys while its frame is the current one.
  void Activate() override;

  TbxQueryBrowseWindow* GetBrowseWindow() const { return pBrowse.get(); }
  bool IsCloseAllowed() const { return bCloseAllowed; }

  static void RegisterInterface();
  static void RegisterFactory();
  static const SlotRecord* GetSlots();
  static uint16_t GetSlotCount();

 private:
  String GetBrowsedStatement() const;

  std::unique_ptr<TbxQueryBrowseWindow> pBrowse;
  bool bCloseAllowed = false;
  // The browse window's statement when the close was allowed.
  String aAllowedStatement;
};
