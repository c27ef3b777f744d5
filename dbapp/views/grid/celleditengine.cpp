/*
 * Holds a cell's font, alignment, key filter and change handler apart from the view that shows
 * them, because MakeView can replace that view. What belongs to the view itself, such as text,
 * selection and focus, is read from the old one just before it goes and put into the new one. A
 * character item is written into the kept font and passed on through ApplyFont, while a changed
 * alignment leads to MakeView. The constructor makes the first view, so the other methods use
 * pView without testing it. A reference from GetView ends with the next change of alignment.
 */
#include "views/grid/celleditengine.h"

#include <new>

#include "kotlib/boolitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/uint32item.h"
#include "views/grid/cellcoloritem.h"
#include "views/grid/celleditview.h"
#include "views/grid/cellfontitem.h"

namespace {

constexpr uint16_t kCenterStyle = 0x0200;
constexpr uint16_t kRightStyle = 0x0400;

// Alignment 3 gives 0x0200 and 1 gives 0x0400; 0 and unknown values such as 2 give no style bit
// and so count as left.
uint16_t StyleOf(uint16_t nAlignment) {
  switch (nAlignment) {
    case CELLEDIT_ALIGN_CENTER: return kCenterStyle;
    case CELLEDIT_ALIGN_RIGHT: return kRightStyle;
    default: return 0;
  }
}

}  // namespace

CellEditEngine::CellEditEngine(Window& rNewOwner) : rOwner(rNewOwner) { MakeView(); }

// Defined here, where CellEditView is a complete type, which the unique_ptr needs in order to
// delete it.
CellEditEngine::~CellEditEngine() = default;

// Serves both the first view and a replacement. Without an old view the local defaults stand:
// empty text, unmodified, no focus, enabled and size 0.
void CellEditEngine::MakeView() {
  String aText;
  Selection aSel;
  bool bModified = false, bFocus = false, bVisible = false, bEnabled = true;
  Point aPos;
  Size aSize;
  if (pView) {
    aText = pView->GetText();
    aSel = pView->GetSelection();
    bModified = pView->IsModified();
    bFocus = pView->HasFocus();
    bVisible = pView->IsVisible();
    bEnabled = pView->IsEnabled();
    aPos = pView->GetPosition();
    aSize = pView->GetSize();
    // The focus rests on the owner while the old view is destroyed, and goes to the new view in
    // the last step.
    if (bFocus) rOwner.GrabFocus();
  }
  // The new view is built before the assignment deletes the old one, so both are children of the
  // owner for a moment.
  pView = std::make_unique<CellEditView>(&rOwner, StyleOf(nAlignment));
  pView->SetKeyFilter(aKeyFilter);
  pView->SetFirstChangeHdl(aFirstChangeHdl);
  if (bFontSet) pView->SetFont(aFont);
  // A width of 0 means that there was no view yet, or one without a width; the new view then fills
  // the owner's output area.
  pView->SetPositionAndSize(aPos, aSize.Width() ? aSize : rOwner.GetOutputSizePixel());
  // Quiet keeps the change handler from taking the restored text for an edit by the user.
  pView->SetQuiet(true);
  pView->SetText(aText);
  pView->SetQuiet(false);
  // Set after the text, because its offsets refer to that text.
  pView->SetSelection(aSel);
  if (bModified) pView->SetModifyFlag();
  else pView->ClearModifyFlag();
  pView->Enable(bEnabled);
  // A hidden view is replaced by a hidden one, except that a view without a width is shown, as the
  // first one is.
  if (bVisible || aSize.Width() == 0) pView->Show();
  if (bFocus) pView->GrabFocus();
}

String CellEditEngine::GetText() const { return pView->GetText(); }

void CellEditEngine::SetText(const String& rText) {
  pView->SetQuiet(true);
  pView->SetText(rText);
  pView->SetQuiet(false);
  ClearModified();
}

uint32_t CellEditEngine::GetTextLen() const { return pView->GetText().Len(); }

bool CellEditEngine::IsModified() const { return pView->IsModified(); }

// Both marks go together: with the flag alone cleared, the view would still count a change as
// reported and stay silent at the next one.
void CellEditEngine::ClearModified() {
  pView->ClearModifyFlag();
  pView->ResetChangeReport();
}

// Orders a copy, so a selection of {7, 3} is returned as {3, 7} and the view keeps its own. Which
// end holds the caret is lost, so code that needs the caret asks the view.
Selection CellEditEngine::GetSelection() const {
  Selection a = pView->GetSelection();
  if (a.nMin > a.nMax) std::swap(a.nMin, a.nMax);
  return a;
}

void CellEditEngine::SetSelection(const Selection& rSel) { pView->SetSelection(rSel); }

// The end is the largest signed 32-bit value, so the text's length need not be read first.
void CellEditEngine::SelectAll() { pView->SetSelection(Selection{0, 0x7FFFFFFF}); }

// Walks back from the caret, the selection's nMax, to just after the previous line feed. In
// "ab\r\ncd" with the caret at 5 the walk stops at 4 and the result is 1. A negative caret counts
// as 0, and the walk begins no further than the text's end so that it reads inside the string.
uint32_t CellEditEngine::GetParagraphPos() const {
  const String aText = GetText();
  const Selection aSel = pView->GetSelection();
  const auto nCaret = static_cast<uint32_t>(aSel.nMax < 0 ? 0 : aSel.nMax);
  uint32_t nStart = std::min<uint32_t>(nCaret, aText.Len());
  while (nStart > 0 && aText.GetStr()[nStart - 1] != '\n') --nStart;
  return nCaret - nStart;
}

void CellEditEngine::ReplaceSelection(const String& rText) { pView->ReplaceSelected(rText); }

// The id picks the case, and the item's type is then tested before the cast. An item of the wrong
// type is refused before the font or the alignment is touched.
bool CellEditEngine::PutItem(const PoolItem& rItem) {
  auto Value16 = [&](auto aSet) {
    if (!rItem.IsA(UInt16Item::StaticType())) return false;
    aSet(static_cast<const UInt16Item&>(rItem).GetValue());
    ApplyFont();
    return true;
  };
  auto Flag = [&](auto aSet) {
    if (!rItem.IsA(BoolItem::StaticType())) return false;
    aSet(static_cast<const BoolItem&>(rItem).GetValue());
    ApplyFont();
    return true;
  };
  switch (rItem.Which()) {
    case CELLEDIT_ITEM_ALIGNMENT:
      if (!rItem.IsA(UInt16Item::StaticType())) return false;
      // An equal alignment leaves the view alone. A new one is stored before MakeView, which reads
      // it for the style.
      if (static_cast<const UInt16Item&>(rItem).GetValue() != nAlignment) {
        nAlignment = static_cast<const UInt16Item&>(rItem).GetValue();
        MakeView();
      }
      return true;
    case CELLEDIT_ITEM_COLOR:
      if (!rItem.IsA(CellColorItem::StaticType())) return false;
      aFont.SetColor(static_cast<const CellColorItem&>(rItem).GetValue());
      ApplyFont();
      return true;
    case CELLEDIT_ITEM_FONT: {
      if (!rItem.IsA(CellFontItem::StaticType())) return false;
      const CellFontFace& r = static_cast<const CellFontItem&>(rItem).GetValue();
      // Only the parts of the face are replaced; colour, height, weight and the other attributes
      // in aFont stay.
      aFont.SetFamily(r.nFamily);
      aFont.SetName(r.aName);
      aFont.SetStyleName(r.aStyleName);
      aFont.SetPitch(r.nPitch);
      aFont.SetCharSet(r.nCharSet);
      ApplyFont();
      return true;
    }
    case CELLEDIT_ITEM_HEIGHT:
      if (!rItem.IsA(UInt32Item::StaticType())) return false;
      aFont.SetSize(Size(0, static_cast<int32_t>(static_cast<const UInt32Item&>(rItem).GetValue())));
      ApplyFont();
      return true;
    case CELLEDIT_ITEM_WEIGHT: return Value16([&](uint16_t n) { aFont.SetWeight(n); });
    case CELLEDIT_ITEM_UNDERLINE: return Value16([&](uint16_t n) { aFont.SetUnderline(n); });
    case CELLEDIT_ITEM_STRIKEOUT: return Value16([&](uint16_t n) { aFont.SetStrikeout(n); });
    case CELLEDIT_ITEM_ITALIC: return Value16([&](uint16_t n) { aFont.SetItalic(n); });
    case CELLEDIT_ITEM_OUTLINE: return Flag([&](bool b) { aFont.SetOutline(b); });
    case CELLEDIT_ITEM_SHADOW: return Flag([&](bool b) { aFont.SetShadow(b); });
    default: return false;
  }
}

// From the first call on, MakeView also gives the font to a new view.
void CellEditEngine::ApplyFont() {
  bFontSet = true;
  pView->SetFont(aFont);
}

// Kept here as well as in the view, so that MakeView can hand it to the next one.
void CellEditEngine::SetKeyFilter(const Link& rLink) {
  aKeyFilter = rLink;
  pView->SetKeyFilter(rLink);
}

void CellEditEngine::SetFirstChangeHdl(const Link& rLink) {
  aFirstChangeHdl = rLink;
  pView->SetFirstChangeHdl(rLink);
}

void CellEditEngine::SetViewArea(const Size& rSize) {
  pView->SetPositionAndSize(Point(0, 0), rSize);
}

// Showing needs no step here. Hiding turns a selection of {3, 7} into {7, 7}.
void CellEditEngine::ShowCursor(bool bShow) {
  if (!bShow) {
    // The selection collapses to the caret while the cell is not edited.
    const Selection aSel = pView->GetSelection();
    pView->SetSelection(Selection{aSel.nMax, aSel.nMax});
  }
}
