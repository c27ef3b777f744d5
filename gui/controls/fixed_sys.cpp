/*
 * Registers the passive controls with the window factory and draws those that have no native
 * class. Text and group box merely pass their type to Control, while line, bitmap, image and icon
 * paint themselves from the current output size. Since their position depends on that size, a
 * resize invalidates the whole window, as does setting a new picture. The resource constructors
 * share ReadPicture, which fills the picture member after the base has been built.
 */
#include "app/globaldata.h"
#include "app/resourcepart.h"
#include "app/windowfactory.h"
#include "controls/fixed.h"
#include "foundation/imagelist.h"
#include "foundation/imagestrip.h"
#include "foundation/winversion.h"
#include "win16.h"

namespace {

// The fixed line is no child type of the factory; its resource constructor serves its owners.
[[maybe_unused]] const bool bRegistered =
    RegisterWindowConstructor(WindowType::FixedText, &ConstructControl<FixedText>) &&
    RegisterWindowConstructor(WindowType::GroupBox, &ConstructControl<GroupBox>) &&
    RegisterWindowConstructor(WindowType::FixedBitmap, &ConstructControl<FixedBitmap>) &&
    RegisterWindowConstructor(WindowType::FixedImage, &ConstructControl<FixedImage>) &&
    RegisterWindowConstructor(WindowType::FixedIcon, &ConstructControl<FixedIcon>);

constexpr uint16_t kScaleStyle = 0x0040;
constexpr uint16_t kPictureFollows = 0x0001;

// The picture of the resource's own part: a flag word, then the picture when flagged.
template <class T>
void ReadPicture(Window& rWindow, T& rPicture) {
  // If the flag word is missing or its bit is clear, the picture keeps its initial value.
  WindowResourcePart aPart(rWindow);
  uint16_t nFlags = 0;
  if (aPart.Short(nFlags) && (nFlags & kPictureFollows)) aPart.Embedded(rPicture);
}

// One pixel row of a line part, as an opaque empty text in the colour.
void LineRow(uint16_t hDC, int32_t nX0, int32_t nX1, int32_t nY, uint32_t nColor) {
  // An empty range draws nothing; FixedLine::Paint relies on this for a part it leaves at {0, 0}.
  if (nX1 <= nX0) return;
  const win16::COLORREF nOld = win16::SetBkColor(hDC, nColor);
  const win16::RECT aRect{static_cast<win16::INT>(nX0), static_cast<win16::INT>(nY),
                          static_cast<win16::INT>(nX1), static_cast<win16::INT>(nY + 1)};
  // ETO_OPAQUE fills the rectangle with the background colour, and the empty text adds no glyphs.
  // The old colour is put back because the device context is shared with the other drawing.
  win16::ExtTextOut(hDC, aRect.left, aRect.top, win16::ETO_OPAQUE, &aRect, "", 0, nullptr);
  win16::SetBkColor(hDC, nOld);
}

// Drops the tildes, so "~Name" becomes "Name"; FixedLine::Paint measures the text height with the
// result.
String WithoutMnemonics(const String& rText) {
  String aPlain;
  const char* p = rText.GetStr();
  for (uint16_t n = 0; n < rText.Len(); ++n)
    if (p[n] != '~') aPlain += String(p[n]);
  return aPlain;
}

}  // namespace

FixedText::FixedText(Window* pNewParent, uint16_t nNewStyle)
    : Control(WindowType::FixedText, pNewParent, nNewStyle) {}
FixedText::FixedText(Window* pNewParent, const ResourceId& rNewResId)
    : Control(WindowType::FixedText, pNewParent, rNewResId) {}

GroupBox::GroupBox(Window* pNewParent, uint16_t nNewStyle)
    : Control(WindowType::GroupBox, pNewParent, nNewStyle) {}
GroupBox::GroupBox(Window* pNewParent, const ResourceId& rNewResId)
    : Control(WindowType::GroupBox, pNewParent, rNewResId) {}

FixedLine::FixedLine(Window* pNewParent, uint16_t nNewStyle)
    : Control(WindowType::FixedLine, pNewParent, nNewStyle) {}
FixedLine::FixedLine(Window* pNewParent, const ResourceId& rNewResId)
    : Control(WindowType::FixedLine, pNewParent, rNewResId) {
  WindowResourcePart aPart(*this);
}

// Draws the text first, then a line of two pixel rows in up to two parts around it.
void FixedLine::Paint(const Rectangle&) {
  const uint16_t hLineDC = AcquireImageDC();
  if (!hLineDC) return;
  const Size aOut = GetOutputSizePixel();
  const int32_t nW = aOut.Width(), nH = aOut.Height();
  // The upper of the two rows: a height of 20 gives 9, so the line covers rows 9 and 10.
  const int32_t nLineY = (nH - 2) / 2;
  // The line parts, [from, to) each.
  int32_t aParts[2][2] = {{0, nW}, {0, 0}};
  const String aText = GetText();
  // Without a text, or in a window at most 8 wide, the line runs through unbroken.
  if (aText.Len() && nW > 8) {
    const int32_t nTextWidth = GetControlTextWidth(aText, 0, aText.Len());
    const int32_t nTextHeight = GetTextSize(WithoutMnemonics(aText)).Height();
    DrawControlText(Point(12, nLineY - nTextHeight / 2), aText, 0, aText.Len(), 0);
    // The line stops at 8, the text starts at 12 and the line resumes 4 after its end. A text 60
    // wide in a window of 200 leaves the parts 0 to 8 and 76 to 200. If the text leaves no room on
    // the right, the second part stays empty.
    aParts[0][1] = 8;
    if (nTextWidth + 16 < nW) {
      aParts[1][0] = nTextWidth + 16;
      aParts[1][1] = nW;
    }
  }
  const FoundationData* pData = GetGlobalData() ? &GetGlobalData()->aFoundation : nullptr;
  // The colours come from the global data; without it the text stands alone.
  if (!pData) return;
  const bool b3D = Is3DLook() || IsNewLook();
  for (const auto& rPart : aParts) {
    // Shadow above highlight makes the line look engraved; in the flat look both rows have the
    // frame colour.
    LineRow(hLineDC, rPart[0], rPart[1], nLineY, b3D ? pData->nShadowColor : pData->nFrameColor);
    LineRow(hLineDC, rPart[0], rPart[1], nLineY + 1,
            b3D ? pData->nHighlightColor : pData->nFrameColor);
  }
}

void FixedLine::Resize() { Invalidate(); }

FixedBitmap::FixedBitmap(Window* pNewParent, uint16_t nNewStyle)
    : Control(WindowType::FixedBitmap, pNewParent, nNewStyle),
      bScaled((nNewStyle & kScaleStyle) ? 1 : 0) {}
FixedBitmap::FixedBitmap(Window* pNewParent, const ResourceId& rNewResId)
    : Control(WindowType::FixedBitmap, pNewParent, rNewResId) {
  // The style is known once the base has read the resource, hence the assignment in the body.
  bScaled = (GetStyle() & kScaleStyle) ? 1 : 0;
  ReadPicture(*this, aBitmap);
}

void FixedBitmap::Paint(const Rectangle&) {
  const Size aOut = GetOutputSizePixel();
  // Stretches the bitmap over the whole window without regard to its proportions.
  if (bScaled) {
    DrawBitmapScaled(Point(0, 0), aOut, aBitmap);
    return;
  }
  const Size aPicture = aBitmap.GetSizePixel();
  // A bitmap larger than the window gets a negative origin and loses the same amount on both
  // sides: width 32 in a window of 20 starts at -6.
  DrawBitmap(Point((aOut.Width() - aPicture.Width()) / 2, (aOut.Height() - aPicture.Height()) / 2),
             aBitmap);
}

void FixedBitmap::Resize() { Invalidate(); }

void FixedBitmap::SetBitmap(const Bitmap& rNew) {
  aBitmap = rNew;
  Invalidate();
}

FixedImage::FixedImage(Window* pNewParent, uint16_t nNewStyle)
    : Control(WindowType::FixedImage, pNewParent, nNewStyle) {}
FixedImage::FixedImage(Window* pNewParent, const ResourceId& rNewResId)
    : Control(WindowType::FixedImage, pNewParent, rNewResId) {
  ReadPicture(*this, aImage);
}

void FixedImage::Paint(const Rectangle&) {
  const Size aOut = GetOutputSizePixel();
  const Size aPicture = aImage.GetSizePixel();
  // Centred like the bitmap; a disabled control shows the image in its disabled form.
  ImageList::DrawImage(
      *this, Point((aOut.Width() - aPicture.Width()) / 2, (aOut.Height() - aPicture.Height()) / 2),
      aImage, IsEnabled() ? 0 : IMAGE_DRAW_DISABLED);
}

void FixedImage::Resize() { Invalidate(); }

void FixedImage::SetImage(const Image& rNew) {
  aImage = rNew;
  Invalidate();
}

FixedIcon::FixedIcon(Window* pNewParent, uint16_t nNewStyle)
    : Control(WindowType::FixedIcon, pNewParent, nNewStyle) {}
FixedIcon::FixedIcon(Window* pNewParent, const ResourceId& rNewResId)
    : Control(WindowType::FixedIcon, pNewParent, rNewResId) {
  ReadPicture(*this, aIcon);
}

void FixedIcon::Paint(const Rectangle&) {
  const Size aOut = GetOutputSizePixel();
  // The system's icon size is used for centring, not a size asked of the icon: 32 in a window 64
  // wide starts at 16.
  const int32_t nW = win16::GetSystemMetrics(win16::SM_CXICON);
  const int32_t nH = win16::GetSystemMetrics(win16::SM_CYICON);
  DrawIcon(Point((aOut.Width() - nW) / 2, (aOut.Height() - nH) / 2), aIcon);
}

void FixedIcon::Resize() { Invalidate(); }

void FixedIcon::SetIcon(const Icon& rNew) {
  aIcon = rNew;
  Invalidate();
}
