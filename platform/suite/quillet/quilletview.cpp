/*
 * Shows a document's text in a multi-line edit and hands changes back. ShowContent fills the edit
 * and ModifyHdl takes the edit's text to the document; bShowing keeps the first from setting off
 * the second.
 */
#include "quilletview.h"

#include <string>

#include "kutils/link.h"
#include "quilletdocument.h"
#include "tavfrm/viewframe.h"

namespace {

// An edit holds no more than this of a text; the rest is the document's alone.
constexpr size_t kMaxShown = 60000;

}  // namespace

QuilletView::QuilletView(ViewFrame& rOnFrame) : ViewShell(rOnFrame, VIEW_FLAG_WINDOW) {
  pEdit = std::make_unique<MultiLineEdit>(rOnFrame.GetWindow(), WB_VSCROLL);
  pEdit->SetModifyHdl(Link::Create<&QuilletView::ModifyHdl>(this));
  pEdit->Show();
  SetWindow(pEdit.get());
}

// The base lets go of the edit before pEdit destroys it.
QuilletView::~QuilletView() { SetWindow(nullptr); }

QuilletDocument* QuilletView::Document() const {
  return dynamic_cast<QuilletDocument*>(GetDocument());
}

void QuilletView::ShowContent() {
  const QuilletDocument* pDocument = Document();
  if (!pDocument) return;
  // The edit's lines end with CR LF.
  std::string aShown;
  for (const char c : pDocument->GetContent().GetText()) {
    // Tested before a letter or a CR LF pair is added, so a pair is never split.
    if (aShown.size() >= kMaxShown) break;
    if (c == '\n') aShown += '\r';
    aShown += c;
  }
  bShowing = true;
  pEdit->SetText(String(aShown.c_str()));
  pEdit->ClearModifyFlag();
  bShowing = false;
}

int32_t QuilletView::ModifyHdl(Edit*) {
  QuilletDocument* pDocument = Document();
  if (bShowing || !pDocument) return 0;
  const String aText = pEdit->GetText();
  std::string a;
  // The document's lines end with LF alone: "a\r\nb" goes back as "a\nb".
  for (uint16_t n = 0; n < aText.Len(); ++n)
    if (aText.GetChar(n) != '\r') a += aText.GetChar(n);
  pDocument->TakeText(std::move(a));
  return 0;
}

String QuilletView::GetSelectionText(bool bComplete) {
  return bComplete ? pEdit->GetText() : pEdit->GetSelected();
}
