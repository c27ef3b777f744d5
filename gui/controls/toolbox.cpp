// The tool box's items: construction, the resource, the item interface and the lazy layout
// scheduling. The layout itself is in toolboxlayout.cpp, the drawing in toolboxdraw.cpp.
#include "controls/toolbox.h"

#include <new>
#include <utility>

#include "app/application.h"
#include "app/help.h"
#include "app/resourcepart.h"
#include "app/windowfactory.h"
#include "controls/toolboxmanager.h"
#include "foundation/bitmap.h"
#include "foundation/color.h"
#include "foundation/font.h"
#include "foundation/mapmode.h"
#include "foundation/resourcevaluereader.h"
#include "foundation/winversion.h"

// InsertItem puts this in the place of an item's help text when the application asks to mark
// missing help ids.
const char* const kToolBoxNoHelpIdText = "(this button has no help id)";

namespace {

// The initializer is what matters: it registers the constructor during static initialization, and
// the variable itself is never read.
[[maybe_unused]] const bool bRegistered =
    RegisterWindowConstructor(WindowType::ToolBox, &ConstructControl<ToolBox>);

// The resource's flags of the tool box part and of an item.
constexpr uint16_t kResButtonType = 0x0001;
// Each bit says that its value is present. The values do not follow the bit order throughout: the
// floating lines are read after the convert flag.
constexpr uint16_t kResAlign = 0x0002;
constexpr uint16_t kResLineCount = 0x0004;
constexpr uint16_t kResFloatLines = 0x0008;
constexpr uint16_t kResCustomize = 0x0010;
constexpr uint16_t kResConvert = 0x0020;
constexpr uint16_t kResImageList = 0x0040;
constexpr uint16_t kResItems = 0x0080;

// For an item the values do follow in ascending bit order, and InsertItem has to read them that
// way.
constexpr uint16_t kItemId = 0x0001;
constexpr uint16_t kItemType = 0x0002;
constexpr uint16_t kItemBits = 0x0004;
constexpr uint16_t kItemHelpId = 0x0008;
constexpr uint16_t kItemText = 0x0010;
constexpr uint16_t kItemHelpText = 0x0020;
constexpr uint16_t kItemBitmap = 0x0040;
constexpr uint16_t kItemImage = 0x0080;
constexpr uint16_t kItemDisabled = 0x0100;
constexpr uint16_t kItemState = 0x0200;
constexpr uint16_t kItemHidden = 0x0400;

// The docking part before the tool box's own: a flag word, then map unit, x, y, floating.
constexpr uint16_t kDockMapUnit = 0x0001;
constexpr uint16_t kDockX = 0x0002;
constexpr uint16_t kDockY = 0x0004;
constexpr uint16_t kDockFloating = 0x0008;

// The application's answers on resource items (as for menu items).
constexpr uint16_t kOptionMarkNoHelpId = 0x0001;
constexpr uint16_t kOptionDropHelpTexts = 0x0002;

}  // namespace

ToolBoxItem::ToolBoxItem(uint16_t nNewId, const Image& rImage, uint16_t nNewBits)
    : aImage(rImage), nBits(nNewBits), nId(nNewId), nFlags(TIF_ENABLED | TIF_VISIBLE) {}

ToolBoxItem::ToolBoxItem(uint16_t nNewId, const String& rText, uint16_t nNewBits)
    : aText(rText), nBits(nNewBits), nId(nNewId), nFlags(TIF_ENABLED | TIF_VISIBLE) {}

ToolBoxItem::ToolBoxItem(uint16_t nNewId, const Image& rImage, const String& rText,
                         uint16_t nNewBits)
    : aImage(rImage),
      aText(rText),
      nBits(nNewBits),
      nId(nNewId),
      nFlags(TIF_ENABLED | TIF_VISIBLE) {}

// The address of the static variable is the type's identity; its value means nothing.
TypeId ToolBox::StaticType() {
  static const char cType = 0;
  return &cType;
}

// Answers to its own type and to TypedObject only; no class in between is asked.
bool ToolBox::IsA(TypeId aType) {
  return aType == StaticType() || aType == TypedObject::StaticType();
}

ToolBox::ToolBox(Window* pNewParent, uint16_t nNewStyle)
    : DockingWindow(WindowType::ToolBox, pNewParent, nNewStyle),
      aLightPen(Color(COL_BUTTONHIGHLIGHT)),
      aShadowPen(Color(COL_BUTTONSHADOW)),
      aBlackPen(Color(COL_BLACK)) {
  // Must come before the size is calculated, since it sets the font and the mode and marks the
  // sizes as not yet measured.
  InitToolBox(nNewStyle);
  SetOutputSize(CalcWindowSize(nLines));
}

ToolBox::ToolBox(Window* pNewParent, const ResourceId& rResId)
    : DockingWindow(WindowType::ToolBox, pNewParent, rResId),
      aLightPen(Color(COL_BUTTONHIGHLIGHT)),
      aShadowPen(Color(COL_BUTTONSHADOW)),
      aBlackPen(Color(COL_BLACK)) {
  WindowResourcePart aPart(*this);
  // Without a map unit in the resource the position is taken as pixels.
  uint16_t nDockFlags = 0, nValue = 0, nUnit = MAP_PIXEL;
  aPart.Short(nDockFlags);
  if (nDockFlags & kDockMapUnit) aPart.Short(nUnit);
  uint16_t nPosX = 0, nPosY = 0;
  if (nDockFlags & kDockX) aPart.Short(nPosX);
  if (nDockFlags & kDockY) aPart.Short(nPosY);
  // One coordinate is enough to set the position; the other one is then 0.
  if (nDockFlags & (kDockX | kDockY)) {
    // The words are read unsigned and cast to signed, so a position left of or above the origin
    // keeps its sign: 0xFFFF is -1.
    const Size aPos = WindowResourcePart::ToPixel(static_cast<int16_t>(nPosX),
                                                  static_cast<int16_t>(nPosY), nUnit);
    SetFloatingPos(Point(aPos.Width(), aPos.Height()));
  }
  uint16_t nFloating = 0;
  if (nDockFlags & kDockFloating) aPart.Short(nFloating);
  // Has to stand before the tool box's own part is read: it assigns the mode anew and would undo
  // the direction that SetAlign sets.
  InitToolBox(GetStyle());

  uint16_t nFlags = 0;
  aPart.Short(nFlags);
  if ((nFlags & kResButtonType) && aPart.Short(nValue)) SetButtonType(nValue);
  if ((nFlags & kResAlign) && aPart.Short(nValue)) SetAlign(nValue);
  if ((nFlags & kResLineCount) && aPart.Short(nValue)) SetLineCount(nValue);
  if ((nFlags & kResCustomize) && aPart.Short(nValue)) SetCustomizable((nValue & 0xFF) != 0);
  // Set before the items are read, because their texts pass through ConvertItemText, which looks
  // at this bit. Only the low byte of the value counts.
  if ((nFlags & kResConvert) && aPart.Short(nValue) && (nValue & 0xFF))
    nHelpBits |= TBH_CONVERTTEXTS;
  if ((nFlags & kResFloatLines) && aPart.Short(nValue)) nFloatLines = nValue;
  // Also needed before the items: one without a picture of its own takes it from this list by its
  // id.
  if (nFlags & kResImageList) {
    ImageList aList;
    if (aPart.Embedded(aList)) aImageList = aList;
  }
  if ((nFlags & kResItems) && aPart.Short(nValue)) {
    for (uint16_t n = 0; n < nValue; ++n) {
      // The first item that cannot be read ends the loop, since the place of the next one is then
      // unknown.
      if (!aPart.EmbeddedWith([this](const ResourceId& rId) { InsertItem(rId, TOOLBOX_APPEND); }))
        break;
    }
  }
  // Only now, with all items and settings in place, is the size worked out for the floating or the
  // docked form.
  if (nFloating)
    SetFloatingMode(true);
  else
    Resize();
  if (!(GetStyle() & WB_HIDE)) Show();
}

void ToolBox::InitToolBox(uint16_t nNewStyle) {
  nToolStyle = nNewStyle;
  // Nothing is measured yet, so the first layout has to calculate the item sizes.
  nToolState = TBS_CALCSIZES;
  nToolMode = TBM_HORZ | ((nNewStyle & TB_WRAP) ? TBM_WRAP : 0);
  nOverlap = IsNewLook() ? 0 : 1;
  Font aNewFont = GetFont();
  aNewFont.SetWeight(5);
  aNewFont.SetTransparent(true);
  SetFont(aNewFont);
  // The short timeout gathers changes: ten items inserted in a row start the timer once and cost
  // one layout.
  aTimer.SetTimeout(1);
  aTimer.SetTimeoutHdl(Link::Create<&ToolBox::TimeoutHdl>(this));
}

ToolBox::~ToolBox() {
  // Tells code further up the call stack that its tool box is gone. Such code must look at pBox
  // again after calling a handler.
  for (LifeWatch* p = pWatches; p; p = p->pNext) p->pBox = nullptr;
  // A timeout that is still pending would otherwise call into the destroyed object.
  aTimer.Stop();
  // The manager must forget this box before it is asked whether it is still used.
  if (ToolBoxManager* pManager = ToolBoxManager::Find()) {
    pManager->Remove(*this);
    ToolBoxManager::DeleteIfUnused();
  }
  aItems.clear();
  ReleaseButtonFaces(pFaceDevice);
  pFaceDevice = nullptr;
}

// The layout may have been done in the meantime, by GetItemRect or Show for instance; then there
// is nothing left to do.
int32_t ToolBox::TimeoutHdl(Timer*) {
  if (nToolMode & TBM_FORMAT) Format(false);
  return 0;
}

// Only the direct parent is asked. While this is false, changes just set flags, and Show does the
// layout later.
bool ToolBox::IsDrawable() const {
  const Window* pOwner = GetParent();
  return IsVisible() && IsUpdateMode() && (!pOwner || pOwner->IsVisible());
}

// The right and bottom edges are inclusive, hence the 1: a width of 100 with insets of 2 gives 2
// to 97.
Rectangle ToolBox::ItemArea() const {
  return Rectangle(nLeftInset, nTopInset, aOutSize.Width() - nRightInset - 1,
                   aOutSize.Height() - nBottomInset - 1);
}

// Marks the layout as outdated. bSizes also has the items measured again; bNow asks for a repaint
// of the item area instead of waiting for the timer.
void ToolBox::InvalidateLayout(bool bSizes, bool bNow) {
  if (bSizes) nToolState |= TBS_CALCSIZES;
  if (bNow) {
    nToolMode |= TBM_FORMAT;
    if (IsDrawable()) {
      InvalidateRect(ItemArea());
      // The repaint takes the place of the timer, so a timeout already running is dropped.
      aTimer.Stop();
    }
    return;
  }
  // A layout is already pending and will cover this change too.
  if (nToolMode & TBM_FORMAT) return;
  nToolMode |= TBM_FORMAT;
  if (IsDrawable()) aTimer.Start();
}

// TOOLBOX_ITEM_NOTFOUND stands for all items; any other position past the end is ignored.
void ToolBox::RedrawItem(uint16_t nPos) {
  if (!IsDrawable()) return;
  if (nPos == TOOLBOX_ITEM_NOTFOUND) {
    if (nToolMode & TBM_FORMAT) {
      InvalidateRect(ItemArea());
      return;
    }
    for (uint16_t n = 0; n < GetItemCount(); ++n) DrawItem(n, n == nCurPos ? 1 : 0);
    return;
  }
  if (nPos >= GetItemCount()) return;
  // With a layout pending the item's place may be about to change, so its old rectangle is only
  // added to the area to paint.
  if (nToolMode & TBM_FORMAT)
    aPaintRect.Union(aItems[nPos]->aRect);
  else
    DrawItem(nPos, nPos == nCurPos ? 1 : 0);
}

// The result lives in a member and is overwritten by the next call, so callers have to copy it at
// once. With conversion on, "~Save as..." becomes "Save as".
const String& ToolBox::ConvertItemText(const String& rText) {
  aConvertedText = rText;
  if (!(nHelpBits & TBH_CONVERTTEXTS)) return aConvertedText;
  aConvertedText.EraseTrailingChars('.');
  aConvertedText.EraseAllChars('~');
  return aConvertedText;
}

// The first item with the id wins. The pointer stays good while other items are inserted or moved,
// because the list holds pointers, but not once the item itself is removed.
ToolBoxItem* ToolBox::Find(uint16_t nId) const {
  for (const auto& p : aItems)
    if (p->nId == nId) return p.get();
  return nullptr;
}

uint16_t ToolBox::FindPos(uint16_t nId) const {
  for (size_t n = 0; n < aItems.size(); ++n)
    if (aItems[n]->nId == nId) return static_cast<uint16_t>(n);
  return TOOLBOX_ITEM_NOTFOUND;
}

// All single insertions end here. A null item, left by a failed allocation, is dropped silently,
// and a position past the end appends.
void ToolBox::InsertNew(std::unique_ptr<ToolBoxItem> pItem, uint16_t nPos, bool bSizes) {
  if (!pItem) return;
  const size_t nAt = nPos >= aItems.size() ? aItems.size() : nPos;
  aItems.insert(aItems.begin() + static_cast<std::ptrdiff_t>(nAt), std::move(pItem));
  InvalidateLayout(bSizes, false);
}

void ToolBox::InsertItem(const ResourceId& rResId, uint16_t nPos) {
  ResourceValueReader aRead(rResId, WindowType::ToolBoxItem);
  if (!aRead.IsOpen()) return;
  std::unique_ptr<ToolBoxItem> pItem(new (std::nothrow) ToolBoxItem);
  if (!pItem) return;
  pItem->nFlags = TIF_ENABLED | TIF_VISIBLE;
  // The id of an item whose resource does not give one.
  pItem->nId = 1;
  uint16_t nFlags = 0, nValue = 0;
  uint32_t nLong = 0;
  bool bImage = false;
  aRead.ReadShort(nFlags);
  if ((nFlags & kItemId) && aRead.ReadShort(nValue)) pItem->nId = nValue;
  if ((nFlags & kItemType) && aRead.ReadShort(nValue)) pItem->nType = nValue;
  if ((nFlags & kItemBits) && aRead.ReadShort(nValue)) pItem->nBits = nValue;
  if ((nFlags & kItemHelpId) && aRead.ReadLong(nLong)) pItem->nHelpId = nLong;
  String aText;
  if ((nFlags & kItemText) && aRead.ReadString(aText)) pItem->aText = ConvertItemText(aText);
  if ((nFlags & kItemHelpText) && aRead.ReadString(aText)) pItem->aHelpText = aText;
  if (nFlags & kItemBitmap) {
    Bitmap aBitmap;
    if (aRead.ReadEmbedded(aBitmap)) {
      Color aGrey;
      aGrey.SetRed(0xC000);
      aGrey.SetGreen(0xC000);
      aGrey.SetBlue(0xC000);
      // The bitmap is turned into an image together with a light grey, 0xC000 in each channel.
      pItem->aImage = Image(aBitmap, aGrey);
      bImage = true;
    }
  }
  // Read after the bitmap, so an image replaces it when the resource has both.
  if (nFlags & kItemImage) {
    Image aImage;
    if (aRead.ReadEmbedded(aImage)) {
      pItem->aImage = aImage;
      bImage = true;
    }
  }
  // The value has to be read even though only non-zero disables: otherwise the state after it
  // would be read from the wrong place.
  if ((nFlags & kItemDisabled) && aRead.ReadShort(nValue) && nValue)
    pItem->nFlags &= static_cast<uint8_t>(~TIF_ENABLED);
  if ((nFlags & kItemState) && aRead.ReadShort(nValue)) pItem->nState = nValue;
  if ((nFlags & kItemHidden) && aRead.ReadShort(nValue) && nValue)
    pItem->nFlags &= static_cast<uint8_t>(~TIF_VISIBLE);

  uint16_t nOptions = 0;
  // Without an application the options stay 0 and the help texts remain as read.
  if (Application* pApp = Application::GetApplication()) pApp->GetResourceOptions(nOptions);
  // Dropping comes before marking: with both options set, an item without a help id still ends up
  // with the marker text.
  if ((nOptions & kOptionDropHelpTexts) && !pItem->aHelpText.IsEmpty()) pItem->aHelpText = String();
  if ((nOptions & kOptionMarkNoHelpId) && !pItem->nHelpId) pItem->aHelpText = kToolBoxNoHelpIdText;
  // Uses the id before it is cleared below for items that are not buttons.
  if (!bImage && pItem->nId) pItem->aImage = aImageList.GetImage(pItem->nId);
  const bool bButton = pItem->nType == TOOLBOXITEM_BUTTON;
  // Spaces, separators and breaks have no id, so they cannot be reported as a clicked or current
  // item. They also need no new measuring of the buttons.
  if (!bButton) pItem->nId = 0;
  InsertNew(std::move(pItem), nPos, bButton);
}

void ToolBox::InsertItem(uint16_t nId, const Image& rImage, uint16_t nBits, uint16_t nPos) {
  InsertNew(std::unique_ptr<ToolBoxItem>(new (std::nothrow) ToolBoxItem(nId, rImage, nBits)), nPos,
            true);
}

void ToolBox::InsertItem(uint16_t nId, const Image& rImage, const String& rText, uint16_t nBits,
                         uint16_t nPos) {
  InsertNew(std::unique_ptr<ToolBoxItem>(
                new (std::nothrow) ToolBoxItem(nId, rImage, ConvertItemText(rText), nBits)),
            nPos, true);
}

void ToolBox::InsertItem(uint16_t nId, const String& rText, uint16_t nBits, uint16_t nPos) {
  InsertNew(std::unique_ptr<ToolBoxItem>(new (std::nothrow)
                                             ToolBoxItem(nId, ConvertItemText(rText), nBits)),
            nPos, true);
}

void ToolBox::InsertWindow(uint16_t nId, Window* pWindow, uint16_t nBits, uint16_t nPos) {
  std::unique_ptr<ToolBoxItem> pItem(new (std::nothrow) ToolBoxItem);
  if (!pItem) return;
  pItem->nId = nId;
  pItem->nBits = nBits;
  pItem->pWindow = pWindow;
  // The window stays hidden until a layout has given it a place; otherwise it would show at its
  // old position.
  if (pWindow) pWindow->Hide();
  InsertNew(std::move(pItem), nPos, true);
}

namespace {

// A disabled item that only takes up room or breaks the line. It can be null when memory runs out,
// which InsertNew accepts.
std::unique_ptr<ToolBoxItem> Filler(uint16_t nType) {
  std::unique_ptr<ToolBoxItem> pItem(new (std::nothrow) ToolBoxItem);
  if (pItem) {
    pItem->nType = nType;
    pItem->nFlags &= static_cast<uint8_t>(~TIF_ENABLED);
  }
  return pItem;
}

}  // namespace

void ToolBox::InsertSpace(uint16_t nPos) { InsertNew(Filler(TOOLBOXITEM_SPACE), nPos, false); }

void ToolBox::InsertSeparator(uint16_t nPos, int32_t nSize) {
  std::unique_ptr<ToolBoxItem> pItem = Filler(TOOLBOXITEM_SEPARATOR);
  // A size of 0 keeps the item's default separator size.
  if (pItem && nSize) pItem->nSepSize = nSize;
  InsertNew(std::move(pItem), nPos, false);
}

void ToolBox::InsertBreak(uint16_t nPos) { InsertNew(Filler(TOOLBOXITEM_BREAK), nPos, false); }

void ToolBox::RemoveItem(uint16_t nPos) {
  if (nPos >= aItems.size()) return;
  ToolBoxItem& r = *aItems[nPos];
  if (r.pWindow) r.pWindow->Hide();
  // The old place must be noted before the item is erased, as r no longer refers to anything
  // afterwards.
  aPaintRect.Union(r.aRect);
  // A current or hot id must not outlive its item. Id 0 means none and is left alone.
  if (r.nId && nCurItemId == r.nId) nCurItemId = 0;
  if (r.nId && nHotItemId == r.nId) nHotItemId = 0;
  aItems.erase(aItems.begin() + nPos);
  InvalidateLayout(true, false);
}

void ToolBox::MoveItem(uint16_t nId, uint16_t nNewPos) {
  const uint16_t nOld = FindPos(nId);
  if (nOld == TOOLBOX_ITEM_NOTFOUND) return;
  // The new position is counted with the item still in the list. Moving A to 3 in A B C D gives 2
  // after A is taken out, so the result is B C A D, with A before the former fourth item.
  if (nOld < nNewPos) --nNewPos;
  if (nNewPos == nOld) return;
  std::unique_ptr<ToolBoxItem> pItem = std::move(aItems[nOld]);
  aItems.erase(aItems.begin() + nOld);
  const size_t nAt = nNewPos >= aItems.size() ? aItems.size() : nNewPos;
  aItems.insert(aItems.begin() + static_cast<std::ptrdiff_t>(nAt), std::move(pItem));
  // The order changes but no item's size, so nothing is measured again.
  InvalidateLayout(false, false);
}

namespace {

// A copy for another tool box: the window stays with its own tool box.
std::unique_ptr<ToolBoxItem> CopyOf(const ToolBoxItem& r) {
  std::unique_ptr<ToolBoxItem> p(new (std::nothrow) ToolBoxItem(r));
  if (p) {
    p->pWindow = nullptr;
    // The flag belongs to the window that was just left behind.
    p->nFlags &= static_cast<uint8_t>(~TIF_WINDOWPLACED);
  }
  return p;
}

}  // namespace

// The copy keeps the id, the state and the texts of its source.
void ToolBox::CopyItem(const ToolBox& rSource, uint16_t nId, uint16_t nPos) {
  const ToolBoxItem* pSource = rSource.Find(nId);
  if (pSource) InsertNew(CopyOf(*pSource), nPos, true);
}

void ToolBox::CopyItems(const ToolBox& rSource) {
  // Clearing the items below would otherwise empty the source before it is copied.
  if (&rSource == this) return;
  aItems.clear();
  for (const auto& p : rSource.aItems)
    if (std::unique_ptr<ToolBoxItem> pCopy = CopyOf(*p)) aItems.push_back(std::move(pCopy));
  nCurItemId = nHotItemId = 0;
  InvalidateLayout(true, true);
}

void ToolBox::Clear() {
  // The windows are not the items' to delete, so they are hidden before the items that place them
  // go away.
  for (const auto& p : aItems)
    if (p->pWindow) p->pWindow->Hide();
  aItems.clear();
  nCurItemId = nHotItemId = 0;
  InvalidateLayout(true, true);
}

uint16_t ToolBox::GetItemType(uint16_t nPos) const {
  return nPos < aItems.size() ? aItems[nPos]->nType : 0;
}

uint16_t ToolBox::GetItemId(uint16_t nPos) const {
  return nPos < aItems.size() ? aItems[nPos]->nId : 0;
}

// The first item whose rectangle holds the point decides; a hit on anything but a button gives 0,
// just like a miss.
uint16_t ToolBox::GetItemId(const Point& rPos) const {
  for (const auto& p : aItems)
    if (p->aRect.IsInside(rPos)) return p->nType == TOOLBOXITEM_BUTTON ? p->nId : 0;
  return 0;
}

uint16_t ToolBox::GetItemPos(uint16_t nId) const { return FindPos(nId); }

// Does a pending layout first, since the rectangles are outdated until then; this is why the
// method is not const. An unknown id gives an empty rectangle.
Rectangle ToolBox::GetItemRect(uint16_t nId) {
  if (nToolState & TBS_CALCSIZES) nToolMode |= TBM_FORMAT;
  if (nToolMode & TBM_FORMAT) Format(false);
  const ToolBoxItem* p = Find(nId);
  return p ? p->aRect : Rectangle(0, 0, RECT_EMPTY, RECT_EMPTY);
}

uint16_t ToolBox::GetItemBits(uint16_t nId) const {
  const ToolBoxItem* p = Find(nId);
  return p ? p->nBits : 0;
}

uint16_t ToolBox::GetItemState(uint16_t nId) const {
  const ToolBoxItem* p = Find(nId);
  return p ? p->nState : 0;
}

Window* ToolBox::GetItemWindow(uint16_t nId) const {
  const ToolBoxItem* p = Find(nId);
  return p ? p->pWindow : nullptr;
}

uint32_t ToolBox::GetHelpId(uint16_t nId) const {
  const ToolBoxItem* p = Find(nId);
  return p ? p->nHelpId : 0;
}

void ToolBox::SetItemImage(uint16_t nId, const Image& rImage) {
  ToolBoxItem* p = Find(nId);
  if (!p) return;
  const Size aOld = p->aImage.GetSizePixel();
  p->aImage = rImage;
  // All sizes are due to be measured anyway, and that layout will pick up the new image.
  if (nToolState & TBS_CALCSIZES) return;
  // An image of the same size moves no neighbour, so drawing this one item is enough.
  if (aOld != rImage.GetSizePixel())
    InvalidateLayout(true, false);
  else
    RedrawItem(FindPos(nId));
}

Image ToolBox::GetItemImage(uint16_t nId) const {
  const ToolBoxItem* p = Find(nId);
  return p ? p->aImage : Image();
}

// Only stored: neither a layout nor a redraw follows.
void ToolBox::SetItemHighImage(uint16_t nId, const Image& rImage) {
  if (ToolBoxItem* p = Find(nId)) p->aHighImage = rImage;
}

Image ToolBox::GetItemHighImage(uint16_t nId) const {
  const ToolBoxItem* p = Find(nId);
  return p ? p->aHighImage : Image();
}

void ToolBox::SetItemText(uint16_t nId, const String& rText) {
  ToolBoxItem* p = Find(nId);
  if (!p) return;
  const String& rNew = ConvertItemText(rText);
  // Nothing to compare when the sizes are outdated anyway, or when the button shows just its image
  // and the text takes no room.
  if ((nToolState & TBS_CALCSIZES) ||
      (nButtonType == TOOLBOX_BUTTON_SYMBOL && !p->aImage.IsEmpty())) {
    p->aText = rNew;
    return;
  }
  // The old width has to be measured before the text is replaced. Only a different width calls for
  // a layout.
  const int32_t nOld = GetControlTextWidth(p->aText, 0, STRING_LEN);
  p->aText = rNew;
  if (GetControlTextWidth(p->aText, 0, STRING_LEN) != nOld)
    InvalidateLayout(true, false);
  else
    RedrawItem(FindPos(nId));
}

String ToolBox::GetItemText(uint16_t nId) const {
  const ToolBoxItem* p = Find(nId);
  return p ? p->aText : String();
}

void ToolBox::SetItemWindow(uint16_t nId, Window* pWindow) {
  ToolBoxItem* p = Find(nId);
  if (!p) return;
  p->pWindow = pWindow;
  if (pWindow) pWindow->Hide();
  InvalidateLayout(true, false);
}

void ToolBox::SetItemState(uint16_t nId, uint16_t nState) {
  const uint16_t nPos = FindPos(nId);
  if (nPos == TOOLBOX_ITEM_NOTFOUND) return;
  ToolBoxItem& r = *aItems[nPos];
  if (r.nState == nState) return;
  constexpr uint16_t kRadio = TIB_AUTOCHECK | TIB_RADIOCHECK;
  // Both bits are needed for a radio group. With radio bits 1 1 1 0 1, checking position 2 clears
  // 0 and 1 but not 4, which lies behind the gap. The nested calls set state 0 and so never enter
  // this branch again.
  if (nState == TOOLBOXSTATE_CHECK && (r.nBits & kRadio) == kRadio) {
    // The group: the neighbours on both sides up to the first item without the radio bit.
    for (uint16_t n = nPos; n-- > 0 && (aItems[n]->nBits & TIB_RADIOCHECK);)
      if (aItems[n]->nState == TOOLBOXSTATE_CHECK) SetItemState(aItems[n]->nId, 0);
    for (size_t n = nPos + 1u; n < aItems.size() && (aItems[n]->nBits & TIB_RADIOCHECK); ++n)
      if (aItems[n]->nState == TOOLBOXSTATE_CHECK) SetItemState(aItems[n]->nId, 0);
  }
  r.nState = nState;
  RedrawItem(nPos);
}

void ToolBox::EnableItem(uint16_t nId, bool bEnable) {
  const uint16_t nPos = FindPos(nId);
  if (nPos == TOOLBOX_ITEM_NOTFOUND) return;
  ToolBoxItem& r = *aItems[nPos];
  if (r.IsEnabled() == bEnable) return;
  if (bEnable)
    r.nFlags |= TIF_ENABLED;
  else
    r.nFlags &= static_cast<uint8_t>(~TIF_ENABLED);
  // The item's window follows its item, so that it does not take input while the item is disabled.
  if (r.pWindow) r.pWindow->Enable(bEnable);
  RedrawItem(nPos);
}

bool ToolBox::IsItemEnabled(uint16_t nId) const {
  const ToolBoxItem* p = Find(nId);
  return p && p->IsEnabled();
}

void ToolBox::ShowItem(uint16_t nId) {
  ToolBoxItem* p = Find(nId);
  if (!p || p->IsVisible()) return;
  p->nFlags |= TIF_VISIBLE;
  // The sizes of hidden items are still known, so only the places are worked out again.
  InvalidateLayout(false, false);
}

void ToolBox::HideItem(uint16_t nId) {
  ToolBoxItem* p = Find(nId);
  if (!p || !p->IsVisible()) return;
  p->nFlags &= static_cast<uint8_t>(~TIF_VISIBLE);
  InvalidateLayout(false, false);
}

bool ToolBox::IsItemVisible(uint16_t nId) const {
  const ToolBoxItem* p = Find(nId);
  return p && p->IsVisible();
}

void ToolBox::SetHelpText(uint16_t nId, const String& rText) {
  if (ToolBoxItem* p = Find(nId)) p->aHelpText = rText;
}

String ToolBox::GetHelpText(uint16_t nId) {
  ToolBoxItem* p = Find(nId);
  if (!p) return String();
  // A text set explicitly wins. Otherwise the help system is asked by id and the answer is kept in
  // the item, so that it is fetched only once if it is not empty.
  if (p->aHelpText.IsEmpty() && p->nHelpId)
    if (Help* pHelp = GetAppHelp()) p->aHelpText = pHelp->GetHelpText(p->nHelpId);
  return p->aHelpText;
}

void ToolBox::SetHelpId(uint16_t nId, uint32_t nNewHelpId) {
  if (ToolBoxItem* p = Find(nId)) p->nHelpId = nNewHelpId;
}

void ToolBox::SetButtonType(uint16_t nType) {
  if (nType == nButtonType) return;
  nButtonType = nType;
  InvalidateLayout(true, false);
}

void ToolBox::SetLineCount(uint16_t nNewLines) {
  // At least one line is kept, so 0 is treated as 1.
  if (!nNewLines) nNewLines = 1;
  if (nNewLines == nLines) return;
  nLines = nNewLines;
  InvalidateLayout(false, false);
}

void ToolBox::SetAlign(uint16_t nNewAlign) {
  if (nNewAlign == nAlign) return;
  nAlign = nNewAlign;
  // A floating tool box keeps its direction; the new alignment is only remembered.
  if (IsFloatingMode()) return;
  if (nAlign == TOOLBOX_ALIGN_TOP || nAlign == TOOLBOX_ALIGN_BOTTOM)
    nToolMode |= TBM_HORZ;
  else
    nToolMode &= static_cast<uint8_t>(~TBM_HORZ);
  nToolState |= TBS_CALCSIZES;
  nToolMode |= TBM_FORMAT;
  // The whole window is repainted here and not just the item area, as the alignment concerns more
  // than the items.
  if (IsDrawable()) Invalidate();
}

void ToolBox::SetArrowButtonText(const String& rText) {
  const bool bWasEmpty = aArrowButtonText.IsEmpty();
  aArrowButtonText = rText;
  // Layout depends only on whether there is a text at all, so exchanging one text for another
  // changes nothing here.
  if (bWasEmpty != rText.IsEmpty()) InvalidateLayout(true, false);
}

void ToolBox::SetMargins(int32_t nNewX, int32_t nNewY) {
  nMarginX = nNewX;
  nMarginY = nNewY;
  InvalidateLayout(false, true);
}

void ToolBox::SetLookBits(uint16_t nNewLook) {
  if (nNewLook == nLook) return;
  nLook = nNewLook;
  InvalidateLayout(true, true);
}

void ToolBox::Show() {
  if (nToolState & TBS_CALCSIZES) nToolMode |= TBM_FORMAT;
  // The layout runs before the window becomes visible, which catches up on all changes made while
  // it was hidden.
  Format(false);
  Window::Show();
}

void ToolBox::Enable(bool bOn) {
  if (bOn == IsEnabled()) return;
  Window::Enable(bOn);
  // The state of the whole box is not stored in the items, so all of them are drawn again.
  RedrawItem(TOOLBOX_ITEM_NOTFOUND);
}

void ToolBox::SetFirstLine(uint16_t nLine) {
  // Lines are counted from 1.
  if (!nLine) nLine = 1;
  if (nLine == nFirstLine) return;
  nFirstLine = nLine;
  nToolMode |= TBM_FORMAT;
  Format(false);
}

void ToolBox::SetFloatingOutput() {
  // A copy is passed, so the wished number of lines in nFloatLines cannot be changed by the call.
  uint16_t nAsk = nFloatLines;
  const Size aSize = CalcFloatingSize(nAsk);
  // The floating window's resize places the tool box in its whole output.
  if (Window* pFloating = GetFloatingWindow(); pFloating && aSize != aOutSize)
    pFloating->SetOutputSize(aSize);
  // Read back instead of taking aSize, because the window may have ended up with a different size.
  aOutSize = GetOutputSizePixel();
}

int32_t ToolBox::Click() { return aClickHdl.Call(this); }
int32_t ToolBox::DoubleClick() { return aDoubleClickHdl.Call(this); }
int32_t ToolBox::Activate() { return aActivateHdl.Call(this); }
int32_t ToolBox::Select() { return aSelectHdl.Call(this); }
int32_t ToolBox::ArrowButtonClick() { return aArrowButtonClickHdl.Call(this); }

// The link is called first. The status text is hidden only if this tool box has shown one, which
// TBH_STATUSTEXT records.
void ToolBox::Deactivate() {
  aDeactivateHdl.Call(this);
  if (nHelpBits & TBH_STATUSTEXT) {
    if (Application* pApp = Application::GetApplication()) pApp->HideHelpStatus();
    nHelpBits &= static_cast<uint8_t>(~TBH_STATUSTEXT);
  }
}

void ToolBox::Highlight() {
  aHighlightHdl.Call(this);
  // Asked for after the link has run, so a current item changed by the handler is the one
  // described.
  const String aText = GetHelpText(nCurItemId);
  // An empty text is passed on too once a text was shown, so that moving to an item without help
  // replaces the previous item's text.
  if (!aText.IsEmpty() || (nHelpBits & TBH_STATUSTEXT)) {
    if (Application* pApp = Application::GetApplication()) pApp->ShowHelpStatus(aText);
    nHelpBits |= TBH_STATUSTEXT;
  }
}
