// TbxTableEditorViewSh: a design view of a table document, whose window is a design editor
// over the document's table (the table design or the index design). Its close test is the
// editor's close-time save, which may ask whether to save and may refuse. Its interface holds
// the placeholder record: the editor serves the view's slots while it has the focus.
//
// Self is the view's class, with its interface name as kInterfaceName.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "core/tbxdocumentslots.h"
#include "core/tbxtabledocsh.h"
#include "tavfrm/viewframe.h"
#include "views/shells/tbxtableviewsh.h"
#include "views/shells/tbxviewslots.h"

template <class Editor, class Self, uint16_t nInterface, uint16_t nViewId>
class TbxTableEditorViewSh : public TbxTableViewSh {
 public:
  // Null when the document could not be bound or the editor not made.
  Editor* GetEditor() const { return pEditor; }

  ViewShell* CreateAnother(ViewFrame& rOtherFrame) override { return Create(&rOtherFrame, this); }

  // The view factory's creation: null when memory runs out.
  static ViewShell* Create(ViewFrame* pFrame, ViewShell*) {
    return pFrame ? new (std::nothrow) Self(*pFrame) : nullptr;
  }
  // The interface (once) and the view factory on the table document factory.
  static void RegisterInterface() {
    (void)TbxViewSlots::RegisterInterface(Self::kInterfaceName, nInterface,
                                          &TbxDocumentSlots::GetTypeLibrary(),
                                          &GetPlaceholderSlot(), 1);
  }
  static void RegisterFactory() {
    (void)TbxViewSlots::RegisterViewFactory(TbxTableDocSh::Factory(), &Create, &RegisterInterface,
                                            nViewId);
  }

 protected:
  explicit TbxTableEditorViewSh(ViewFrame& rOnFrame) : TbxTableViewSh(rOnFrame, nInterface) {
    TbxTableDocSh* pDocument = InitDocument();
    if (!pDocument) return;
    std::unique_ptr<Editor> p(
        new (std::nothrow) Editor(rOnFrame.GetWindow(), *pDocument->GetTable(), this));
    pEditor = p.get();
    TakeWindow(std::move(p));
  }

  bool AskClose() override { return !pEditor || pEditor->CommitRecord(true); }

 private:
  Editor* pEditor = nullptr;
};
