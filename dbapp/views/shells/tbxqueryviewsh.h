// TbxQueryViewSh: what the three views of a query document share (the SQL text view, the design
// view and the browse view): a framework view shell that listens to its document, the modified
// flag (the user changed the view's statement since it was last given to it), the statement
// passing with the document, the icon and the slot stubs. The document owns the statement; when
// it changes the document broadcasts a TbxStatementHint, which each view takes as its own
// statement; the other hints of the module's family go to the document's hint handling.
//
// A shell whose document cannot bind its query stays without window: its window-dependent
// operations do nothing and it lets itself be closed.
#pragma once

#include <cstdint>

#include "kotlib/listener.h"
#include "kutils/string.h"
#include "tavfrm/viewshell.h"

class ItemSet;
class Request;
class TbxQueryDocSh;

// The three views of a query document and their interfaces.
constexpr uint16_t TBX_VIEW_QUERY_SQL = 12229;
constexpr uint16_t TBX_VIEW_QUERY_DESIGN = 12228;
constexpr uint16_t TBX_VIEW_QUERY_BROWSE = 12220;
constexpr uint16_t TBX_INTERFACE_QUERY_SQL_VIEW = 361;
constexpr uint16_t TBX_INTERFACE_QUERY_DESIGN_VIEW = 362;
constexpr uint16_t TBX_INTERFACE_QUERY_BROWSE_VIEW = 363;
// The icon of the query views.
constexpr uint16_t TBX_ICON_QUERY_VIEW = 15602;

class TbxQueryViewSh : public ViewShell, public Listener {
 public:
  ~TbxQueryViewSh() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  // The view takes the document's statement; the base keeps none.
  virtual void SetStatement(const String& rText);
  // The view's statement; the base has none.
  virtual String GetStatement();
  virtual void Execute(Request& rRequest);
  virtual void GetState(ItemSet& rState);
  // The shell's document when it is a query document; null otherwise.
  TbxQueryDocSh* GetDocShell() const;
  bool IsModified() const { return bModified; }
  void SetModified(bool bOn) { bModified = bOn; }

  uint16_t GetIconId() const override { return TBX_ICON_QUERY_VIEW; }
  // A statement changed in the view goes to the document before the view goes (the frame
  // switching to another view): false, the view kept, when the document refuses it. Without
  // questions (bUI false) the view goes as it is.
  bool PrepareClose(bool bUI = true) override;
  ViewShell* CreateAnother(ViewFrame& rOtherFrame) override = 0;
  void Notify(Broadcaster& rBroadcaster, const Hint& rHint) override;

  // The stubs of a shell class's slot records.
  template <class T>
  static void ExecuteStub(Shell* pShell, Request& rRequest) {
    if (pShell && pShell->IsA(T::StaticType())) static_cast<T*>(pShell)->Execute(rRequest);
  }
  template <class T>
  static void StateStub(Shell* pShell, ItemSet& rState) {
    if (pShell && pShell->IsA(T::StaticType())) static_cast<T*>(pShell)->GetState(rState);
  }

 protected:
  // The shell on the frame, listening to its document, dropping enabled on the frame's window.
  explicit TbxQueryViewSh(ViewFrame& rOnFrame);
  // Tells the framework the interface id and binds the document; false: no window is made.
  bool InitDocument(uint16_t nOwnInterfaceId);
  // The first change after the statement was given records the document's statement as one
  // undo step; later changes record nothing.
  int32_t ModifyHdl(void*);


  bool bModified = false;
};
