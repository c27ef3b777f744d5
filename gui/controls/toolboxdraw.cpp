// The tool box's painting: the border of a docked tool box, the buttons in their looks, the
// separators, drop-down arrows and the arrow button, and the per-task cache of drawn button
// faces that tool boxes of equal button size and style share.
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "app/globaldata.h"
#include "controls/nativelook.h"
#include "controls/spinbutton.h"
#include "controls/toolbox.h"
#include "controls/toolboxmanager.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/font.h"
#include "foundation/imagestrip.h"
#include "foundation/winversion.h"
#include "output/virtualdevice.h"

// One strip of six faces, keyed by width, height and style word. The entry owns the device, while
// tool boxes hold bare pointers to it that nUses counts.
struct ToolBoxFaceEntry {
  std::unique_ptr<VirtualDevice> pDevice;
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  uint32_t nStyleWord = 0;
  uint16_t nUses = 0;
};

// Hangs off the global data as a bare pointer: AcquireButtonFaces creates it on demand and
// ReleaseButtonFaces deletes it with its last entry.
struct ToolBoxFaceList {
  std::vector<ToolBoxFaceEntry> aEntries;
};

namespace {

// The rows of the face device: 2 x state + pressed.
constexpr uint16_t kFaceRows = 6;
// Added to the face style, so the order must match the row formula in DrawItemNow. Row 3 (state 1,
// pressed) gets 0x0018, which is 0x0010 for the state plus 0x0008 for the press.
constexpr uint16_t kRowStyles[kFaceRows] = {0, 0x0008, 0x0010, 0x0018, 0x0020, 0x0028};

// Only looks the list up and never creates it, so callers must expect null before the first
// acquire and after the last release.
ToolBoxFaceList* FaceList() {
  GlobalData* pGlobal = GetGlobalData();
  return pGlobal ? pGlobal->pToolBoxFaces : nullptr;
}

// The null pen keeps the old outline colour off the filled area. Pen and brush are put back, so
// callers need not save them for this call.
void FillNoPen(OutputDevice& rDev, const Rectangle& rRect, const Brush& rBrush) {
  const Pen aOldPen = rDev.GetPen();
  const Brush aOldBrush = rDev.GetFillBrush();
  rDev.SetPen(Pen(PEN_NULL));
  rDev.SetFillBrush(rBrush);
  rDev.DrawRect(rRect);
  rDev.SetPen(aOldPen);
  rDev.SetFillBrush(aOldBrush);
}

// Leaves its pen selected in the device. Whoever draws with Line or Frame saves the old pen first
// and restores it afterwards.
void Line(OutputDevice& rDev, const Pen& rPen, int32_t nX1, int32_t nY1, int32_t nX2, int32_t nY2) {
  rDev.SetPen(rPen);
  rDev.DrawLine(Point(nX1, nY1), Point(nX2, nY2));
}

// A frame one pixel wide: light at top and left, dark at right and bottom.
void Frame(OutputDevice& rDev, const Rectangle& r, const Pen& rTopLeft, const Pen& rBottomRight) {
  Line(rDev, rTopLeft, r.Left(), r.Top(), r.Right(), r.Top());
  Line(rDev, rTopLeft, r.Left(), r.Top(), r.Left(), r.Bottom());
  // These two lines start one pixel in, so the top right and bottom left corners keep the first
  // pen.
  Line(rDev, rBottomRight, r.Right(), r.Top() + 1, r.Right(), r.Bottom());
  Line(rDev, rBottomRight, r.Left() + 1, r.Bottom(), r.Right(), r.Bottom());
}

}  // namespace

uint16_t GetButtonFaceCount() {
  const ToolBoxFaceList* pList = FaceList();
  return pList ? static_cast<uint16_t>(pList->aEntries.size()) : 0;
}

// Draws a light and dark frame with a drop shadow at its right and bottom. Pressing moves the
// frame one pixel right and down and makes the shadow one pixel thinner, so both forms end at the
// same outer edge.
void DrawFlatButtonFrame(OutputDevice& rDev, const Rectangle& rRect, bool bPressed) {
  const Brush aBack = rDev.GetBackgroundBrush();
  FillNoPen(rDev, rRect, aBack);
  const int32_t nAtX = rRect.Left() + (bPressed ? 1 : 0);
  const int32_t nAtY = rRect.Top() + (bPressed ? 1 : 0);
  const int32_t nW = rRect.GetWidth(), nH = rRect.GetHeight();
  const Pen aLight{Color(COL_BUTTONHIGHLIGHT)};
  // On a background that already has the shadow colour the shadow would vanish, so black takes its
  // place.
  const Color aShadowColor = aBack.GetColor().IsRGBEqual(Color(COL_BUTTONSHADOW))
                                 ? Color(COL_BLACK)
                                 : Color(COL_BUTTONSHADOW);
  const Pen aShadow{aShadowColor};
  const Pen aOldPen = rDev.GetPen();
  // For a width of 24 at left 0, the raised frame ends at 20 with shadow columns 21 to 23. The
  // pressed one ends at 21 with columns 22 and 23.
  const int32_t nRight = nAtX + nW - 4, nBottom = nAtY + nH - 4;
  Frame(rDev, Rectangle(nAtX, nAtY, nRight, nBottom), aLight, aShadow);
  const int32_t nDrop = bPressed ? 2 : 3;
  // Each pass adds one column and one row. Both run on to the outer corner, so they overlap there
  // and leave no gap.
  for (int32_t n = 1; n <= nDrop; ++n) {
    Line(rDev, aShadow, nRight + n, nAtY + 4, nRight + n, nBottom + nDrop);
    Line(rDev, aShadow, nAtX + 4, nBottom + n, nRight + nDrop, nBottom + n);
  }
  rDev.SetPen(aOldPen);
}

// Fills every row of the strip in one go. The flat look heeds only the pressed bit, so there rows
// 0, 2 and 4 come out alike, and so do 1, 3 and 5.
void DrawButtonFaceSet(VirtualDevice& rDev, int32_t nWidth, int32_t nHeight, uint16_t nFaceStyle,
                       uint16_t nLook) {
  for (uint16_t nRow = 0; nRow < kFaceRows; ++nRow) {
    const Rectangle aRow(Point(0, nRow * nHeight), Size(nWidth, nHeight));
    if (nLook & TOOLBOX_LOOK_FLATFACE)
      DrawFlatButtonFrame(rDev, aRow, (nRow & 1) != 0);
    else
      DrawButton(rDev, aRow, static_cast<uint16_t>(nFaceStyle + kRowStyles[nRow]));
  }
}

// Returns a borrowed pointer, or null if the global data, the list or the device can't be had.
// Each successful call must be matched by one ReleaseButtonFaces. The low half of the style word
// is the face style, the high half the look bits.
VirtualDevice* AcquireButtonFaces(ToolBox& rBox, int32_t nWidth, int32_t nHeight,
                                  uint32_t nStyleWord) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return nullptr;
  if (!pGlobal->pToolBoxFaces) pGlobal->pToolBoxFaces = new (std::nothrow) ToolBoxFaceList;
  ToolBoxFaceList* pList = pGlobal->pToolBoxFaces;
  if (!pList) return nullptr;
  for (ToolBoxFaceEntry& r : pList->aEntries) {
    // All three keys must match, since DrawItemNow copies whole rows of exactly the button size.
    if (r.nWidth == nWidth && r.nHeight == nHeight && r.nStyleWord == nStyleWord) {
      ++r.nUses;
      return r.pDevice.get();
    }
  }
  std::unique_ptr<VirtualDevice> pDev(new (std::nothrow) VirtualDevice(rBox));
  if (!pDev) return nullptr;
  const uint16_t nFaceStyle = static_cast<uint16_t>(nStyleWord & 0xFFFF);
  Brush aBack = rBox.GetBackgroundBrush();
  // A null brush gives the faces nothing to be filled with, so a solid colour chosen by the face
  // style stands in.
  if (aBack.GetStyle() == BRUSH_NULL)
    aBack = Brush(Color((nFaceStyle & 0x0040) ? COL_BUTTONFACE : COL_WINDOW), BRUSH_SOLID);
  // Must come before the faces are drawn, because DrawFlatButtonFrame fills with the background
  // brush of the device it is given.
  pDev->SetBackgroundBrush(aBack);
  // For buttons 24 pixels high the strip is 144 high. On failure the device is freed here, and no
  // entry has been added yet.
  if (!pDev->SetOutputSizePixel(Size(nWidth, kFaceRows * nHeight))) return nullptr;
  DrawButtonFaceSet(*pDev, nWidth, nHeight, nFaceStyle, static_cast<uint16_t>(nStyleWord >> 16));
  ToolBoxFaceEntry aEntry;
  aEntry.pDevice = std::move(pDev);
  aEntry.nWidth = nWidth;
  aEntry.nHeight = nHeight;
  aEntry.nStyleWord = nStyleWord;
  aEntry.nUses = 1;
  // Growing the vector moves the entries but not the devices they point to, so pointers handed out
  // earlier stay valid.
  pList->aEntries.push_back(std::move(aEntry));
  return pList->aEntries.back().pDevice.get();
}

// Gives back one use. The device dies with the last one, so the caller must not touch its pointer
// afterwards. Null and unknown pointers are ignored.
void ReleaseButtonFaces(VirtualDevice* pDevice) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pDevice || !pGlobal || !pGlobal->pToolBoxFaces) return;
  std::vector<ToolBoxFaceEntry>& rEntries = pGlobal->pToolBoxFaces->aEntries;
  for (auto it = rEntries.begin(); it != rEntries.end(); ++it) {
    if (it->pDevice.get() != pDevice) continue;
    // Erasing invalidates the iterator, which is why the loop is left right after this.
    if (--it->nUses == 0) rEntries.erase(it);
    break;
  }
  if (rEntries.empty()) {
    delete pGlobal->pToolBoxFaces;
    pGlobal->pToolBoxFaces = nullptr;
  }
}

// Repaints the strip in place, so every tool box sharing it keeps a valid pointer. The look comes
// from the caller, not from the high half of the style word, which the cast cuts off.
void RedrawButtonFaces(VirtualDevice* pDevice, uint16_t nLook) {
  ToolBoxFaceList* pList = FaceList();
  if (!pDevice || !pList) return;
  for (ToolBoxFaceEntry& r : pList->aEntries) {
    if (r.pDevice.get() != pDevice) continue;
    r.pDevice->Erase();
    DrawButtonFaceSet(*r.pDevice, r.nWidth, r.nHeight, static_cast<uint16_t>(r.nStyleWord), nLook);
    return;
  }
}

// Draws along the edges of aOutSize, so that must be up to date; Paint runs Format before calling
// this.
void ToolBox::DrawBorder() {
  const int32_t nW = aOutSize.Width(), nH = aOutSize.Height();
  const Pen aOldPen = GetPen();
  auto Row = [&](const Pen& rPen, int32_t nAtY) { Line(*this, rPen, 0, nAtY, nW - 1, nAtY); };
  auto Column = [&](const Pen& rPen, int32_t nAtX) { Line(*this, rPen, nAtX, 0, nAtX, nH - 1); };
  // The new look draws grooves two pixels wide, shadow then light, along the docked side. Tool
  // boxes at the left or right get one across each end as well.
  if (IsNewLook()) {
    auto RowPair = [&](int32_t nAtY) {
      Row(aShadowPen, nAtY);
      Row(aLightPen, nAtY + 1);
    };
    auto ColumnPair = [&](int32_t nAtX) {
      Column(aShadowPen, nAtX);
      Column(aLightPen, nAtX + 1);
    };
    switch (nAlign) {
      case TOOLBOX_ALIGN_LEFT:
        RowPair(0);
        ColumnPair(0);
        RowPair(nH - 2);
        break;
      case TOOLBOX_ALIGN_TOP: RowPair(0); break;
      case TOOLBOX_ALIGN_RIGHT:
        RowPair(0);
        ColumnPair(nW - 2);
        RowPair(nH - 2);
        break;
      default: RowPair(nH - 2); break;
    }
  } else {
    // The old look draws a raised edge: light on one side, shadow and black on the other. The
    // black line is on the side facing away from the docked edge.
    switch (nAlign) {
      case TOOLBOX_ALIGN_LEFT:
        Column(aLightPen, 0);
        Column(aShadowPen, nW - 2);
        Column(aBlackPen, nW - 1);
        break;
      case TOOLBOX_ALIGN_TOP:
        Row(aLightPen, 0);
        Row(aShadowPen, nH - 2);
        Row(aBlackPen, nH - 1);
        break;
      case TOOLBOX_ALIGN_RIGHT:
        Column(aBlackPen, 0);
        Column(aLightPen, 1);
        Column(aShadowPen, nW - 1);
        break;
      default:
        Row(aBlackPen, 0);
        Row(aLightPen, 1);
        Row(aShadowPen, nH - 1);
        break;
    }
  }
  SetPen(aOldPen);
}

// Draws a groove only between two neighbours on the same line. A separator at either end of the
// list, beside a placed window or before an item that starts a new line stays blank.
void ToolBox::DrawSeparatorGroove(uint16_t nPos) {
  const ToolBoxItem& r = *aItems[nPos];
  if (nPos == 0 || nPos + 1u >= aItems.size()) return;
  const ToolBoxItem& rBefore = *aItems[nPos - 1];
  const ToolBoxItem& rAfter = *aItems[nPos + 1];
  if (rBefore.IsWindowPlaced() || rAfter.IsWindowPlaced() || (rAfter.nFlags & TIF_LINESTART))
    return;
  const Pen aOldPen = GetPen();
  const Rectangle& a = r.aRect;
  if (nToolMode & TBM_HORZ) {
    // A separator 8 wide at left 10 has its middle at 14, so the shadow falls on 13 and the light
    // on 14.
    const int32_t nMid = a.Left() + a.GetWidth() / 2;
    Line(*this, aShadowPen, nMid - 1, a.Top(), nMid - 1, a.Bottom());
    Line(*this, aLightPen, nMid, a.Top(), nMid, a.Bottom());
  } else {
    const int32_t nMid = a.Top() + a.GetHeight() / 2;
    Line(*this, aShadowPen, a.Left(), nMid - 1, a.Right(), nMid - 1);
    Line(*this, aLightPen, a.Left(), nMid, a.Right(), nMid);
  }
  SetPen(aOldPen);
}

// The entry point for drawing an item. Positions past the end, such as TOOLBOX_ITEM_NOTFOUND, are
// ignored, so DrawItemNow can index the list unchecked.
void ToolBox::DrawItem(uint16_t nPos, uint16_t nLookKind) {
  if (nPos >= aItems.size()) return;
  // The item a customize drag moves is drawn under the tracking rectangle, and marked again.
  const bool bDragged =
      (nToolMode & TBM_MANAGERDRAG) && nDragItemId && aItems[nPos]->nId == nDragItemId;
  if (bDragged) HideTrackingRect();
  DrawItemNow(nPos, nLookKind);
  if (bDragged)
    if (ToolBoxManager* pManager = ToolBoxManager::Find()) pManager->ShowDragFeedback();
}

// Look kind 0 is the plain button, 1 the pressed one and 2 the raised one. The face is drawn
// first, then the contents, and in the hot-track look the frame last.
void ToolBox::DrawItemNow(uint16_t nPos, uint16_t nLookKind) {
  ToolBoxItem& r = *aItems[nPos];
  if (r.aRect.IsEmpty()) return;
  if (r.nType == TOOLBOXITEM_SEPARATOR && (nLook & TOOLBOX_LOOK_HOTTRACK)) {
    DrawSeparatorGroove(nPos);
    return;
  }
  if (r.nType != TOOLBOXITEM_BUTTON) return;
  const bool bCustomizeLook = (nToolMode & TBM_CUSTOMIZELOOK) != 0;
  // The child window shows itself in this place; only the customize look draws something for it.
  if (r.IsWindowPlaced() && !bCustomizeLook) return;
  const Rectangle& rRect = r.aRect;

  if (bCustomizeLook && r.IsWindowPlaced()) {
    // A placeholder for the window: framed, filled, and named by the item's text.
    const Pen aOldPen = GetPen();
    const Brush aOldBrush = GetFillBrush();
    const Font aOldFont = GetFont();
    SetPen(aBlackPen);
    SetFillBrush(Brush(Color(COL_FIELD), BRUSH_SOLID));
    DrawRect(rRect);
    Font aNewFont = aOldFont;
    if (r.pWindow) aNewFont.SetWeight(r.pWindow->GetFont().GetWeight());
    aNewFont.SetColor(Color(COL_FIELDTEXT));
    SetFont(aNewFont);
    const Size aText = GetTextSize(r.aText);
    // The frame takes one pixel on each side, hence the 2. The clip region is pushed only when the
    // text would run over it.
    const bool bClip =
        aText.Width() > rRect.GetWidth() - 2 || aText.Height() > rRect.GetHeight() - 2;
    if (bClip) {
      Push();
      IntersectClipRect(
          Rectangle(rRect.Left() + 1, rRect.Top() + 1, rRect.Right() - 1, rRect.Bottom() - 1));
    }
    DrawText(Point(rRect.Left() + 2, rRect.Top() + (rRect.GetHeight() - aText.Height()) / 2),
             r.aText);
    if (bClip) Pop();
    SetFont(aOldFont);
    SetPen(aOldPen);
    SetFillBrush(aOldBrush);
    return;
  }

  const bool bFlat = (nLook & TOOLBOX_LOOK_FLATFACE) != 0;
  // Contents shift with the face: 3 pixels in when raised, 4 when checked and 5 when pressed, or 1
  // and 2 in the flat look.
  int32_t nOffset = 3;
  if (bFlat)
    nOffset = nLookKind ? 2 : 1;
  else if (nLookKind == 1)
    nOffset = 5;
  else if (r.nState == TOOLBOXSTATE_CHECK)
    nOffset = 4;
  uint16_t nFaceStyle = FaceStyle();
  if (r.nState == TOOLBOXSTATE_CHECK) nFaceStyle |= BUTTON_DRAW_CHECKED;
  if (r.nState == TOOLBOXSTATE_DONTKNOW) nFaceStyle |= BUTTON_DRAW_DONTKNOW;
  if (nLookKind == 1) nFaceStyle |= BUTTON_DRAW_PRESSED;

  const bool bHot = (nLook & TOOLBOX_LOOK_HOTTRACK) != 0;
  if (!bHot) {
    // The shared strip holds faces of the common button size only. An item with its own width, or
    // a tool box that got no strip, has its face drawn directly.
    if (!r.nItemWidth && pFaceDevice) {
      // Capping the state at 2 keeps the row within the six available. A checked, pressed button
      // takes row 2 x 1 + 1 = 3.
      const int32_t nRow = 2 * std::min<int32_t>(r.nState, 2) + (nLookKind == 1 ? 1 : 0);
      CopyArea(rRect.TopLeft(), aButtonSize, Point(0, nRow * aButtonSize.Height()), aButtonSize,
               *pFaceDevice);
    } else if (bFlat) {
      DrawFlatButtonFrame(*this, rRect, nLookKind == 1);
    } else {
      DrawButton(*this, rRect, nFaceStyle);
    }
  } else {
    // Hot tracking has no button face. The fill wipes the previous frame and contents, and a
    // pattern marks items that are checked or undecided.
    const Brush aFill =
        r.nState != TOOLBOXSTATE_NOCHECK
            ? Brush(Color(COL_BUTTONHIGHLIGHT), Color(COL_BUTTONFACE), BRUSH_PATTERN2)
            : GetBackgroundBrush();
    FillNoPen(*this, rRect, aFill);
  }

  DrawContents(r, Point(rRect.Left() + nOffset, rRect.Top() + nOffset), nLookKind);

  // Comes after the contents so that they can't cover the frame. Kind 2 looks raised, a pressed or
  // checked item sunken, and a plain unchecked one gets no frame.
  if (bHot && (nLookKind != 0 || r.nState == TOOLBOXSTATE_CHECK)) {
    const Pen aOldPen = GetPen();
    if (nLookKind == 2)
      Frame(*this, rRect, aLightPen, aShadowPen);
    else
      Frame(*this, rRect, aShadowPen, aLightPen);
    SetPen(aOldPen);
  }
}

// Places image, text and drop-down arrow inside the face. rOffset is the absolute top left corner
// of the contents, already shifted for the look by DrawItemNow.
void ToolBox::DrawContents(ToolBoxItem& r, const Point& rOffset, uint16_t nLookKind) {
  const bool bImage = !r.aImage.IsEmpty();
  const bool bText = !r.aText.IsEmpty();
  // Type 0 shows the image (the text of a button without one), type 1 the text (the image of
  // a button without one), type 2 both.
  bool bDrawImage = bImage, bDrawText = bText;
  if (nButtonType == TOOLBOX_BUTTON_SYMBOL)
    bDrawText = bText && !bImage;
  else if (nButtonType == TOOLBOX_BUTTON_TEXT)
    bDrawImage = bImage && !bText;
  const int32_t nCL = rOffset.X(), nCT = rOffset.Y();
  // The 7 leaves room for the edges: a button 24 wide gives 17 for the contents, with 3 pixels
  // before and 4 after them when raised.
  const int32_t nCW = r.aRect.GetWidth() - 7, nCH = r.aRect.GetHeight() - 7;
  const bool bBeside = (r.nBits & TIB_LEFT) != 0;
  const int32_t nTextW = bDrawText ? GetControlTextWidth(r.aText, 0, STRING_LEN) : 0;
  const int32_t nTextH = bDrawText ? GetTextSize(String()).Height() : 0;
  const bool bEnabled = r.IsEnabled() && IsEnabled();
  int32_t nImageRight = nCL;
  if (bDrawImage) {
    // Any look kind but 0 prefers the highlight image, if the item has one.
    const Image& rShown = (nLookKind && !r.aHighImage.IsEmpty()) ? r.aHighImage : r.aImage;
    const Size aSize = rShown.GetSizePixel();
    const int32_t nAtX = bBeside ? nCL : nCL + (nCW - aSize.Width()) / 2;
    // With text below, the image is centred in the height left above the text line.
    const int32_t nAvail = (bDrawText && !bBeside) ? nCH - nTextH : nCH;
    const int32_t nAtY = nCT + (nAvail - aSize.Height()) / 2;
    // The undecided state shows a greyed image even on an enabled button.
    const bool bDisabled = !bEnabled || r.nState == TOOLBOXSTATE_DONTKNOW;
    ImageList::DrawImage(*this, Point(nAtX, nAtY), rShown, bDisabled ? IMAGE_DRAW_DISABLED : 0);
    nImageRight = nAtX + aSize.Width();
  }
  if (bDrawText) {
    const uint16_t nTextFlags = r.IsEnabled() ? 0x0004 : 0x0001;
    // Only a text without an image, on an item with its own width, is turned, and only in a
    // vertical tool box docked left or right.
    const bool bRotated = !bDrawImage && r.nItemWidth && !(nToolMode & TBM_HORZ) &&
                          (nAlign == TOOLBOX_ALIGN_LEFT || nAlign == TOOLBOX_ALIGN_RIGHT);
    if (bRotated) {
      const Font aOldFont = GetFont();
      Font aNewFont = aOldFont;
      const bool bLeft = nAlign == TOOLBOX_ALIGN_LEFT;
      // Orientation counts tenths of a degree, counterclockwise. Text turned by 270 degrees
      // extends left from its start point, so the right-docked case adds the text height where the
      // left one subtracts it.
      aNewFont.SetOrientation(bLeft ? 900 : 2700);
      if (!r.IsEnabled()) aNewFont.SetColor(Color(COL_GRAY));
      SetFont(aNewFont);
      // The text runs up from the bottom when docked left and down from the top when right.
      const Point aAt = bLeft ? Point(nCL + (nCW - nTextH) / 2, nCT + (nCH + nTextW) / 2)
                              : Point(nCL + (nCW + nTextH) / 2, nCT + (nCH - nTextW) / 2);
      // The control text output draws upright only; the device turns the text.
      String aShown = r.aText;
      // This path bypasses DrawControlText, so the '~' marks are taken out of a copy and the
      // item's text stays as it is.
      aShown.EraseAllChars('~');
      DrawText(aAt, aShown);
      SetFont(aOldFont);
    } else {
      Point aAt;
      // Beside the image the text starts one pixel after it and is centred in height. Below the
      // image it sits on the bottom of the contents, and alone it is centred both ways.
      if (bDrawImage && bBeside)
        aAt = Point(nImageRight + 1, nCT + (nCH - nTextH) / 2);
      else if (bDrawImage)
        aAt = Point(nCL + (nCW - nTextW) / 2, nCT + nCH - nTextH);
      else
        aAt = Point(nCL + (nCW - nTextW) / 2, nCT + (nCH - nTextH) / 2);
      DrawControlText(aAt, r.aText, 0, STRING_LEN, nTextFlags);
    }
  }
  if (r.nBits & TIB_DROPDOWN) {
    int32_t nAtX = nCL + nCW - 6;
    const int32_t nAtY = nCT;
    const bool bHorz = nAlign == TOOLBOX_ALIGN_TOP || nAlign == TOOLBOX_ALIGN_BOTTOM;
    Rectangle aArea;
    if (bHorz) {
      aArea = Rectangle(nAtX - 1, nAtY, nAtX + 5, nAtY + 4);
    } else {
      // The arrow is only 4 pixels wide when it points sideways, not 7, so it moves closer to the
      // right edge.
      nAtX += 2;
      aArea = Rectangle(nAtX - 1, nAtY, nAtX + 3, nAtY + 6);
    }
    // Clears a patch in the corner, so that the arrow stands out from an image or text drawn
    // there.
    FillNoPen(*this, aArea, Brush(Color(COL_BUTTONFACE), BRUSH_SOLID));
    const Brush aOldBrush = GetFillBrush();
    // DrawArrowSymbol takes its colour from the fill brush set here: the inside of an enabled
    // arrow, the whole of a disabled one.
    SetFillBrush(Brush(Color(bEnabled ? COL_LIGHTGREEN : COL_BUTTONSHADOW), BRUSH_SOLID));
    DrawArrowSymbol(nAtX, nAtY, bEnabled, false, false);
    SetFillBrush(aOldBrush);
  }
}

// Builds a triangle from four bars 7, 5, 3 and 1 pixels long. The caller's fill brush is an input
// and is still selected on return.
void ToolBox::DrawArrowSymbol(int32_t nAtX, int32_t nAtY, bool bEnabled, bool bLeft, bool bUp) {
  // 0 right, 1 down, 2 left, 3 up.
  static const uint16_t aByAlign[4] = {0, 1, 2, 3};
  // bLeft wins over bUp. With neither, the arrow points away from the docked edge, as the
  // alignment values 0 to 3 match the direction codes.
  const uint16_t nDir = bLeft ? 2 : bUp ? 3 : aByAlign[nAlign & 3];
  const Brush aEntry = GetFillBrush();
  const Pen aOldPen = GetPen();
  SetPen(Pen(PEN_NULL));
  // Bar k (0..3) runs across the direction from k to 6 - k, at k along it from the wide end.
  auto Bar = [&](int32_t k, int32_t nFrom, int32_t nTo) {
    // Left and up mirror the order: bar 3, the tip, lands at 0 and the wide bar at 3.
    const int32_t nAlong = (nDir == 0 || nDir == 1) ? k : 3 - k;
    if (nDir == 0 || nDir == 2)
      DrawRect(Rectangle(nAtX + nAlong, nAtY + nFrom, nAtX + nAlong, nAtY + nTo));
    else
      DrawRect(Rectangle(nAtX + nFrom, nAtY + nAlong, nAtX + nTo, nAtY + nAlong));
  };
  if (bEnabled) SetFillBrush(Brush(Color(COL_BUTTONTEXT), BRUSH_SOLID));
  for (int32_t k = 0; k < 4; ++k) Bar(k, k, 6 - k);
  if (bEnabled) {
    // Bar 1 covers 1 to 5 and is refilled from 2 to 4, bar 2 covers 2 to 4 and is refilled at 3,
    // which leaves an outline one pixel wide.
    SetFillBrush(aEntry);
    Bar(1, 2, 4);
    Bar(2, 3, 3);
  }
  SetFillBrush(aEntry);
  SetPen(aOldPen);
}

void ToolBox::DrawScrollButtons(bool bUpperPressed, bool bLowerPressed) {
  if (aUpperRect.IsEmpty() || aLowerRect.IsEmpty()) return;
  const bool bEnabled = IsEnabled();
  // One above the other in a row of items, side by side in a column.
  DrawSpinButtons(*this, aUpperRect, aLowerRect, bUpperPressed, bLowerPressed,
                  bEnabled && nFirstLine > 1,
                  bEnabled && nFirstLine + nVisLines - 1 < static_cast<int32_t>(nTotalLines),
                  !(nToolMode & TBM_HORZ));
}

void ToolBox::DrawArrowButton(bool bPressed) {
  if (aArrowRect.IsEmpty()) return;
  uint16_t nButtonStyle = Is3DLook() ? 0x0044 : 0x0004;
  if (bPressed) nButtonStyle |= BUTTON_DRAW_PRESSED;
  DrawButton(*this, aArrowRect, nButtonStyle);
  const bool bHorz = (nToolMode & TBM_HORZ) != 0;
  const int32_t nIn = bPressed ? 5 : 3;
  const int32_t nAcross = bHorz ? aArrowRect.GetHeight() : aArrowRect.GetWidth();
  // Centres the 7-pixel arrow together with nIn. A button 18 across gives a shift of 3, so the
  // raised arrow covers 6 to 12.
  const int32_t nShift = (nAcross - 12) / 2;
  const int32_t nAtX = aArrowRect.Left() + nIn + (bHorz ? 1 : nShift);
  const int32_t nAtY = aArrowRect.Top() + nIn + (bHorz ? nShift : 1);
  const Brush aOldBrush = GetFillBrush();
  SetFillBrush(Brush(Color(COL_LIGHTBLUE), BRUSH_SOLID));
  // The direction is passed explicitly, left in a row and up in a column, so the docked side has
  // no influence.
  DrawArrowSymbol(nAtX, nAtY, true, bHorz, !bHorz);
  SetFillBrush(aOldBrush);
}

// Brings the layout up to date before drawing, because the border, the buttons and the items all
// use rectangles and line counts that Format may change.
void ToolBox::Paint(const Rectangle& rRect) {
  const Rectangle aWhole(Point(0, 0), GetOutputSizePixel());
  // The bit holds only during the Format call below, and only when the whole output area is being
  // painted.
  if (rRect == aWhole) nToolMode |= TBM_PAINTING;
  if (nToolState & TBS_CALCSIZES) nToolMode |= TBM_FORMAT;
  Format(false);
  nToolMode &= static_cast<uint8_t>(~TBM_PAINTING);
  if (!IsFloatingMode() && (nToolStyle & TB_BORDER)) DrawBorder();
  // Scroll buttons are needed only when wrapping yields more lines than the tool box is set to
  // show. Each looks pressed only while its own bit and TBS_INPRESSED are both set.
  if ((nToolStyle & TB_WRAP) && nLines < nTotalLines)
    DrawScrollButtons(
        (nToolState & (TBS_UPPERPRESSED | TBS_INPRESSED)) == (TBS_UPPERPRESSED | TBS_INPRESSED),
        (nToolState & (TBS_LOWERPRESSED | TBS_INPRESSED)) == (TBS_LOWERPRESSED | TBS_INPRESSED));
  DrawArrowButton((nToolState & (TBS_ARROWPRESSED | TBS_INPRESSED)) ==
                  (TBS_ARROWPRESSED | TBS_INPRESSED));
  // Skips items outside the update area. The item at nCurPos is drawn pressed, so a repaint during
  // a press keeps its look.
  for (uint16_t n = 0; n < GetItemCount(); ++n)
    if (aItems[n]->aRect.IsOver(rRect)) DrawItem(n, n == nCurPos ? 1 : 0);
}

void ToolBox::SettingsChanged(uint16_t nChange, const uint32_t* pData) {
  // pFaceDevice may be null, which RedrawButtonFaces ignores. Tool boxes sharing a strip each
  // redraw it when they are told of the change.
  if (nChange & 0x0006) RedrawButtonFaces(pFaceDevice, nLook);
  Window::SettingsChanged(nChange, pData);
}
