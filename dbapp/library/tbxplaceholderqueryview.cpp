/*
 * Shows a query document's SQL text in an edit field and carries it back. RegisterView adds the
 * view to the module's query factory, and CreateView makes one for a frame. Text from the document
 * comes in through the constructor and Notify; text from the user goes out through Commit when
 * Return is pressed. TbxPlaceholderViewAccess lets callers that hold a plain Shell reach the same
 * text and modified flag.
 */
#include "library/tbxplaceholderqueryview.h"

#include <new>

#include "app/keyevent.h"
#include "controls/edit.h"
#include "core/tbxhint.h"
#include "core/tbxmodule.h"
#include "core/tbxquerydocsh.h"
#include "kutils/link.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/viewfactory.h"
#include "tavfrm/viewframe.h"

namespace {

// Its address is the type's identity, which IsA compares; the value is not read.
const char cPlaceholderView = 0;

constexpr uint16_t kEditStyle = 0;

ViewShell* CreateView(ViewFrame* pFrame, ViewShell*) {
  return pFrame ? new (std::nothrow) TbxPlaceholderQueryView(*pFrame) : nullptr;
}

void InitView() {}

void RegisterView() {
  TbxModule* pModule = TbxModule::Get();
  // Without a module or its query factory there is nothing to add the view to, and the call does
  // nothing.
  if (!pModule || !pModule->pQueryFactory) return;
  pModule->pQueryFactory->AddViewFactory(new (std::nothrow) ViewFactory(
      pModule, &CreateView, &InitView, TBX_VIEW_QUERY_TEXT, ResourceId(0)));
}

// Null for any other kind of shell, which the access methods answer with false, an empty text or
// no action.
const TbxPlaceholderQueryView* AsView(const Shell& r) {
  return r.IsA(TbxPlaceholderQueryView::StaticType())
             ? static_cast<const TbxPlaceholderQueryView*>(&r)
             : nullptr;
}

TbxPlaceholderViewAccess aAccess;
const TbxRegisterFunc aFactories[] = {&RegisterView};

}  // namespace

// The field hands Return to its view; every other key is the edit's.
class TbxPlaceholderQueryView::Field final : public Edit {
 public:
  Field(Window* pOnWindow, TbxPlaceholderQueryView& rNewView)
      : Edit(pOnWindow, kEditStyle), rView(rNewView) {}
  void KeyInput(const KeyEvent& rEvent) override {
    // Return with a modifier goes on to the edit. Plain Return is used up here even when the
    // document refuses the text.
    if (rEvent.aKeyCode.GetCode() == KEY_RETURN && rEvent.aKeyCode.GetModifier() == 0) {
      (void)rView.Commit();
      return;
    }
    Edit::KeyInput(rEvent);
  }

 private:
  TbxPlaceholderQueryView& rView;
};

TbxPlaceholderQueryView::TbxPlaceholderQueryView(ViewFrame& rOnFrame)
    : ViewShell(rOnFrame, VIEW_FLAG_WINDOW) {
  // When memory runs out the view lives on without a field: GetText gives an empty text, and
  // SetText and Activate do nothing.
  pEdit.reset(new (std::nothrow) Field(rOnFrame.GetWindow(), *this));
  if (pEdit) {
    pEdit->SetModifyHdl(Link::Create<&TbxPlaceholderQueryView::ModifyHdl>(this));
    SetWindow(pEdit.get());
    pEdit->Show();
  }
  if (TbxQueryDocSh* pDocument = GetQueryDocument()) {
    // Listening starts before Init, so a statement broadcast from there on reaches Notify.
    StartListening(*pDocument);
    if (pDocument->Init()) SetText(pDocument->GetStatement());
  }
}

// The base class lets go of the field here, before pEdit is destroyed as a member and deletes it.
TbxPlaceholderQueryView::~TbxPlaceholderQueryView() { SetWindow(nullptr); }

TypeId TbxPlaceholderQueryView::StaticType() { return &cPlaceholderView; }

bool TbxPlaceholderQueryView::IsA(TypeId aType) const {
  return aType == StaticType() || ViewShell::IsA(aType);
}

TbxQueryDocSh* TbxPlaceholderQueryView::GetQueryDocument() const {
  DocumentShell* pDocument = GetDocument();
  return pDocument && pDocument->IsA(TbxQueryDocSh::StaticType())
             ? static_cast<TbxQueryDocSh*>(pDocument)
             : nullptr;
}

String TbxPlaceholderQueryView::GetText() const { return pEdit ? pEdit->GetText() : String(); }

// Leaves bModified as it was, whether set or clear; a caller that wants it cleared does so itself,
// as Commit does.
void TbxPlaceholderQueryView::SetText(const String& rText) {
  if (!pEdit) return;
  // The document's own text is no change of the user's.
  bFilling = true;
  pEdit->SetText(rText);
  bFilling = false;
}

bool TbxPlaceholderQueryView::Commit() {
  TbxQueryDocSh* pDocument = GetQueryDocument();
  // Passing the document's own IsNative keeps its present mode. On refusal neither the field nor
  // bModified is touched, so the user can correct the text.
  if (!pDocument || !pDocument->SetStatement(GetText(), pDocument->IsNative(), true))
    return false;
  // The text is read back because the document's statement is what the field has to show, even if
  // it differs from what was typed.
  SetText(pDocument->GetStatement());
  bModified = false;
  return true;
}

void TbxPlaceholderQueryView::Activate() {
  if (pEdit) pEdit->GrabFocus();
}

void TbxPlaceholderQueryView::Notify(Broadcaster&, const Hint& rHint) {
  if (rHint.IsA(TbxStatementHint::StaticType()))
    SetText(static_cast<const TbxStatementHint&>(rHint).GetSql());
}

int32_t TbxPlaceholderQueryView::ModifyHdl(void*) {
  if (!bFilling) bModified = true;
  return 0;
}

bool TbxPlaceholderViewAccess::IsQueryView(const Shell& rView) const {
  return AsView(rView) != nullptr;
}

// The same answer as IsQueryView, since this view has no form other than text.
bool TbxPlaceholderViewAccess::IsTextView(const Shell& rView) const {
  return AsView(rView) != nullptr;
}

String TbxPlaceholderViewAccess::GetStatement(const Shell& rView) const {
  const TbxPlaceholderQueryView* p = AsView(rView);
  return p ? p->GetText() : String();
}

void TbxPlaceholderViewAccess::SetStatement(Shell& rView, const String& rText) {
  // AsView gives a const pointer, so it serves only as the type test, and the cast starts from the
  // writable rView.
  if (AsView(rView)) static_cast<TbxPlaceholderQueryView&>(rView).SetText(rText);
}

bool TbxPlaceholderViewAccess::IsModified(const Shell& rView) const {
  const TbxPlaceholderQueryView* p = AsView(rView);
  return p && p->IsModified();
}

void TbxPlaceholderViewAccess::SetModified(Shell& rView, bool bModified) {
  if (AsView(rView)) static_cast<TbxPlaceholderQueryView&>(rView).SetModified(bModified);
}

const TbxViewLayer& GetPlaceholderLayer() {
  // The layer points to aFactories and aAccess, which are static like itself, so its address can
  // be kept, as SetTbxViewLayer does with the one it is given.
  static const TbxViewLayer aLayer{aFactories, {}, nullptr, &aAccess, nullptr};
  return aLayer;
}
