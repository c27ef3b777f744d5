/*
 * Wraps a CellEditEngine as a grid cell. The engine sends key events through KeyFilterHdl, where
 * the line keys, the read-only state and the length limit are applied, and its first change
 * through FirstChangeHdl to the change link. Focus and mouse presses that reach the cell are
 * handed on to the engine's view. The handlers that can run while the cell is being destroyed test
 * pEngine, which is null by then.
 */
#include "views/grid/memocellwindow.h"

#include "app/application.h"
#include "app/clipboard.h"
#include "app/sound.h"
#include "foundation/brush.h"
#include "foundation/font.h"
#include "kotlib/boolitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/uint32item.h"
#include "views/grid/cellcoloritem.h"
#include "views/grid/celleditview.h"
#include "views/grid/cellfontitem.h"

namespace {

constexpr uint16_t kPasteFunction = 10;
constexpr uint32_t kTextFormat = 1;

// The keys that would move the caret between lines or break a line.
bool IsLineKey(uint16_t nCode) {
  switch (nCode) {
    case KEY_DOWN:
    case KEY_UP:
    case KEY_PAGEUP:
    case KEY_PAGEDOWN:
    case KEY_RETURN:
    case KEY_TAB: return true;
    default: return false;
  }
}

// 0x20 is the space, the first printable character; control codes such as 0x0D for Return lie
// below it.
bool TypesCharacter(const KeyEvent& r) { return r.cChar >= 0x20 && !r.aKeyCode.IsCtrl(); }

// Paste is not listed, because KeyFilterHdl deals with it before it asks here.
bool ChangesText(const KeyEvent& r) {
  const uint16_t nFunction = r.aKeyCode.GetFunction();
  if (nFunction == static_cast<uint16_t>(KeyFunc::Cut) ||
      nFunction == static_cast<uint16_t>(KeyFunc::Undo) ||
      nFunction == static_cast<uint16_t>(KeyFunc::Delete))
    return true;
  const uint16_t nCode = r.aKeyCode.GetCode();
  return TypesCharacter(r) || nCode == KEY_BACKSPACE || nCode == KEY_DELETE;
}

}  // namespace

MemoCellWindow::MemoCellWindow(Window* pNewParent, uint16_t nNewStyle)
    : Window(pNewParent, nNewStyle), pEngine(std::make_unique<CellEditEngine>(*this)) {
  SetCellFont(GetFont());
  // A new cell starts unmodified, whatever setting the font did to the flag.
  pEngine->ClearModified();
  SetBackgroundBrush(Brush());
  pEngine->SetControlWord(pEngine->GetControlWord() | CELLEDIT_CONTROL_CELL);
  pEngine->SetKeyFilter(Link::Create<&MemoCellWindow::KeyFilterHdl>(this));
  pEngine->SetFirstChangeHdl(Link::Create<&MemoCellWindow::FirstChangeHdl>(this));
}

MemoCellWindow::~MemoCellWindow() {
  // The editor's window goes first; what it reports on its way out finds no editor.
  std::unique_ptr<CellEditEngine> pGoing = std::move(pEngine);
}

void MemoCellWindow::SetText(const String& rText) { pEngine->SetText(rText); }

void MemoCellWindow::SetCellFont(const Font& rFont) {
  CellFontFace aFace;
  aFace.nFamily = rFont.GetFamily();
  aFace.aName = rFont.GetName();
  aFace.nPitch = rFont.GetPitch();
  aFace.nCharSet = rFont.GetCharSet();
  // A negative height counts as 0; the cast alone would make it a huge unsigned number.
  const auto nFontHeight = static_cast<uint32_t>(std::max<int32_t>(rFont.GetSize().Height(), 0));
  // The chain stops at the first item refused, which would leave the later ones unset.
  const bool bOk =
      pEngine->PutItem(CellColorItem(CELLEDIT_ITEM_COLOR, rFont.GetColor())) &&
      pEngine->PutItem(CellFontItem(CELLEDIT_ITEM_FONT, aFace)) &&
      pEngine->PutItem(UInt32Item(CELLEDIT_ITEM_HEIGHT, nFontHeight)) &&
      pEngine->PutItem(UInt16Item(CELLEDIT_ITEM_WEIGHT, rFont.GetWeight())) &&
      pEngine->PutItem(UInt16Item(CELLEDIT_ITEM_UNDERLINE, rFont.GetUnderline())) &&
      pEngine->PutItem(UInt16Item(CELLEDIT_ITEM_STRIKEOUT, rFont.GetStrikeout())) &&
      pEngine->PutItem(UInt16Item(CELLEDIT_ITEM_ITALIC, rFont.GetItalic())) &&
      pEngine->PutItem(BoolItem(CELLEDIT_ITEM_OUTLINE, rFont.IsOutline())) &&
      pEngine->PutItem(BoolItem(CELLEDIT_ITEM_SHADOW, rFont.IsShadow()));
  (void)bOk;  // every id above is one the engine takes
}

bool MemoCellWindow::IsFocusInside() const {
  // Walks up from the focus window through its parents, so a focus in a window nested inside the
  // cell counts as well.
  for (const Window* p = Application::GetFocusWindow(); p; p = p->GetParent())
    if (p == this) return true;
  return false;
}

void MemoCellWindow::GetFocus() {
  Window::GetFocus();
  if (!pEngine) return;
  // Taking the focus and selecting the text must not count as an edit, so a clear flag is cleared
  // again afterwards; a flag already set stays set.
  const bool bModified = pEngine->IsModified();
  pEngine->GetView().GrabFocus();
  pEngine->SelectAll();
  if (!bModified) pEngine->ClearModified();
}

void MemoCellWindow::Resize() {
  if (pEngine) pEngine->SetViewArea(GetOutputSizePixel());
}

void MemoCellWindow::MouseButtonDown(const MouseEvent& rEvent) {
  // GrabFocus leads to GetFocus, which selects the whole text. It therefore comes before the press
  // is passed on, so that the click can still place the caret, and is left out when the focus is
  // already inside, so that a further press does not select everything again.
  if (!IsFocusInside()) GrabFocus();
  if (pEngine) PassButtonToView(rEvent, true);
  Window::MouseButtonDown(rEvent);
}

void MemoCellWindow::MouseButtonUp(const MouseEvent& rEvent) {
  if (pEngine) PassButtonToView(rEvent, false);
  Window::MouseButtonUp(rEvent);
}

int32_t MemoCellWindow::Notify(NotifyEvent& rEvent) {
  // Reacts to the view's own loss of focus only; notifications from other windows go straight to
  // the base class.
  if (pEngine && rEvent.pWindow == static_cast<Window*>(&pEngine->GetView()) &&
      rEvent.nCode == NOTIFY_LOSEFOCUS)
    pEngine->ShowCursor(false);
  return Window::Notify(rEvent);
}

// Returns 1 to let the editor handle the key and 0 to keep the key from it. Paste is done here in
// full, so it also returns 0 and is not carried out twice.
int32_t MemoCellWindow::KeyFilterHdl(KeyEvent* pEvent) {
  const KeyEvent& r = *pEvent;
  const bool bLimited = nMaxTextLen != MEMOCELL_NOLIMIT;
  const Selection aSel = pEngine->GetSelection();
  const int64_t nSelected = int64_t{aSel.nMax} - aSel.nMin;
  if (r.aKeyCode.GetFunction() == kPasteFunction) {
    if (!Clipboard::HasFormat(kTextFormat) || bReadOnly) {
      Sound::Beep(0);
      return 0;
    }
    // The clipboard's text as it stands, line ends and all; one that does not fit is refused
    // whole.
    const String aPasted = Clipboard::GetString();
    // The selected text is replaced and so does not count. With a limit of 10, a length of 8 and 3
    // selected, a paste of 5 gives 10 and fits, while one of 6 gives 11 and is refused. The sum is
    // made in 64 bits so that it cannot overflow.
    if (bLimited && int64_t{pEngine->GetTextLen()} + aPasted.Len() - nSelected > nMaxTextLen) {
      Sound::Beep(0);
      return 0;
    }
    pEngine->ReplaceSelection(aPasted);
    return 0;
  }
  if (IsLineKey(r.aKeyCode.GetCode())) return 0;
  if (bReadOnly) {
    // Keys that change nothing, such as Left or Home, still reach a read-only text.
    if (!ChangesText(r)) return 1;
    Sound::Beep(0);
    return 0;
  }
  // At the limit a character is refused only without a selection, since typing over a selection
  // replaces it: with a limit of 5 and a text of 5, one selected character can still be overtyped.
  if (bLimited && TypesCharacter(r) && pEngine->GetTextLen() >= nMaxTextLen && nSelected == 0) {
    Sound::Beep(0);
    return 0;
  }
  return 1;
}

// Hands the link this cell as its argument in place of the engine's own.
int32_t MemoCellWindow::FirstChangeHdl(void*) { return aChangeLink.Call(this); }
