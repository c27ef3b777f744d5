// TbxTableViewSh: what the three views of a table document share (the table design, the
// index design and the browse view). Each is a framework view shell on its frame that listens
// to its document and hands the module's hints to the document; it shows one window of its
// own, which it owns and which gets the whole of the view's area.
//
// Closing: the view's close test (the design views' save question, the browse window's) is
// asked until it answers yes once; that yes is remembered, so that a close the framework
// stops elsewhere (another view of the document refuses) does not ask again. Any change of the
// view's content after it (a record changed in the grid, an undo step in an editor) drops the
// remembered yes: the next close asks again.
//
// The two design views keep their slots (save, undo, redo) in their editors; their tables hold
// one placeholder record.
#pragma once

#include <cstdint>
#include <memory>

#include "kotlib/listener.h"
#include "tavfrm/viewshell.h"

class ItemSet;
class Request;
class TbxTableDocSh;
struct SlotRecord;

enum TbxTableViewIds : uint16_t {
  TBX_INTERFACE_TABLE_DESIGN_VIEW = 365,
  TBX_INTERFACE_TABLE_BROWSE_VIEW = 366,
  TBX_INTERFACE_TABLE_INDEX_VIEW = 367,
  TBX_VIEW_TABLE_BROWSE = 12235,
  TBX_VIEW_TABLE_DESIGN = 12236,
  TBX_VIEW_TABLE_INDEX = 12237,
};
constexpr uint16_t TBX_TABLE_VIEW_ICON = 15603;

class TbxTableViewSh : public ViewShell, public Listener {
 public:
  ~TbxTableViewSh() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  // The table shells answer true.
  virtual bool IsTableShell() const { return true; }
  // The view's slots; the base has none.
  virtual void GetState(ItemSet& rState);
  virtual void Execute(Request& rRequest);

  // The document when it is a table document; null otherwise.
  TbxTableDocSh* GetDocShell() const;
  bool IsCloseAllowed() const { return bCloseAllowed; }
  // The view's content changed: the next close asks again.
  void ContentChanged() { bCloseAllowed = false; }

  uint16_t GetIconId() const override { return TBX_TABLE_VIEW_ICON; }
  void OuterResizePixel(const Point& rPos, const Size& rSize) override;
  // The view's window takes the focus when its frame becomes current, as the query views' do.
  void Activate() override;
  // Without a window: yes. Otherwise the remembered yes, else the view's close test, whose
  // answer is remembered. A close that may ask nothing (bUI false) is agreed to unasked.
  bool PrepareClose(bool bUI = true) override;

  void Notify(Broadcaster& rBroadcaster, const Hint& rHint) override;

  // The one record of the design views' tables.
  static const SlotRecord& GetPlaceholderSlot();

 protected:
  // On the frame (its window shows the view), listening to the document, with the id of the
  // view's interface.
  TbxTableViewSh(ViewFrame& rOnFrame, uint16_t nShellInterface);
  // The document bound (its table offered), else null: the view stays without window.
  TbxTableDocSh* InitDocument();
  // The view's window, owned; shown.
  void TakeWindow(std::unique_ptr<Window> pNewWindow);
  Window* GetOwnWindow() const { return pOwnWindow.get(); }
  // The close test of the view's window.
  virtual bool AskClose() = 0;

 private:
  std::unique_ptr<Window> pOwnWindow;
  bool bCloseAllowed = false;
};
