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
#include "views/shells/tbxviewregistration.h"

template <class Editor, class Self, uint16_t nInterface, uint16_t nViewId>
class TbxTableEditorViewSh : public TbxTableViewSh {
 public:
  // Null when the document could not be bound or the editor not made.
  Editor* GetEditor() const { return pEditor; }

  ViewShell* CreateAnother(ViewFrame& rOtherFrame) override {
    return CreateTbxView<Self>(&rOtherFrame, this);
  }

  // The interface (once) and the view factory on the table document factory.
  static void RegisterInterface() {
    (void)RegisterTbxViewInterface(Self::kInterfaceName, nInterface,
                                   &TbxDocumentSlots::GetTypeLibrary(), &GetPlaceholderSlot(), 1,
                                   TBX_NO_OBJECT_BAR, 0);
  }
  static void RegisterFactory() {
    (void)RegisterTbxViewFactory(&CreateTbxView<Self>, &RegisterInterface, nViewId,
                                 TbxTableDocSh::Factory());
  }

 protected:
  explicit TbxTableEditorViewSh(ViewFrame& rOnFrame) : TbxTableViewSh(rOnFrame, nInterface) {
    TbxTableDocSh* pDocument = InitDocument();
    if (!pDocument) return;
    std::unique_ptr<Editor> p(new (std::nothrow)
                                  Editor(rOnFrame.GetWindow(), *pDocument->GetTable(), this));
    pEditor = p.get();
    TakeWindow(std::move(p));
  }

  bool AskClose() override { return !pEditor || pEditor->CommitRecord(true); }

 private:
  Editor* pEditor = nullptr;
};
