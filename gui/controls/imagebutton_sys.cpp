/*
 * Paints the image button, the image radio button and the menu button, and turns mouse input into
 * clicks, checks and menu choices. Painting hides the focus mark, draws the face or frame with
 * text and picture, and shows the focus again if the control has it. In the image and radio
 * buttons, button down sets bPressed and bTracking and captures the mouse, moves switch bPressed
 * as the pointer crosses the edge, and button up acts if bPressed is still set. An image button
 * with the repeat style clicks on button down and from a timer instead. Click and select handlers
 * may delete the control, so members are used after them only behind a deletion guard.
 */
#include <memory>
#include <new>

#include "app/menu.h"
#include "app/resourcepart.h"
#include "app/windowfactory.h"
#include "controls/imagebutton.h"
#include "controls/nativelook.h"
#include "foundation/brush.h"
#include "foundation/font.h"
#include "foundation/imagelist.h"
#include "foundation/imagestrip.h"
#include "foundation/pen.h"
#include "win16.h"

namespace {

// The variable exists for its initializer, which registers the constructors by window type during
// static initialization. The && chain stops at the first registration that fails.
[[maybe_unused]] const bool bRegistered =
    RegisterWindowConstructor(WindowType::ImageButton, &ConstructControl<ImageButton>) &&
    RegisterWindowConstructor(WindowType::MenuButton, &ConstructControl<MenuButton>) &&
    RegisterWindowConstructor(WindowType::ImageRadioButton, &ConstructControl<ImageRadioButton>);

// Bits of the resource flag words. kImageFollows and kMenuFollows share a value because they
// belong to different classes' words.
constexpr uint16_t kImageFollows = 0x0001;
constexpr uint16_t kSymbolFollows = 0x0002;
constexpr uint16_t kStateFollows = 0x0004;
constexpr uint16_t kMenuFollows = 0x0001;
// The wait before the first repeat is longer than the later ones, so that a short press gives a
// single click.
constexpr uint32_t kFirstDelay = 280;
constexpr uint32_t kRepeatDelay = 60;
// The image list's drawing flags beside the disabled look: the 3D look and a button's face.
constexpr uint16_t kImageDraw3D = 0x0002;
constexpr uint16_t kImageDrawButton = 0x0004;

void Repaint(Window& rWindow) {
  // Update directly follows the invalidation, so that a changed pressed look is painted before the
  // caller goes on, for instance to Click.
  rWindow.InvalidateNoErase();
  rWindow.Update();
}

Rectangle WholeOf(const Window& rWindow) {
  const Size aSize = rWindow.GetOutputSizePixel();
  // Right and bottom are inclusive: a window of 100 by 20 gives 0, 0, 99, 19.
  return Rectangle(0, 0, aSize.Width() - 1, aSize.Height() - 1);
}

// The control's font made transparent, so that its texts leave the drawn face.
void UseTransparentFont(Window& rWindow) {
  Font aClear(rWindow.GetFont());
  aClear.SetTransparent(true);
  rWindow.SetFont(aClear);
}

// The largest square inside a content rectangle, centred along its longer side.
Rectangle SquareIn(const Rectangle& r) {
  const int32_t cw = r.GetWidth(), ch = r.GetHeight();
  // The spare length is halved: a content 20 wide and 30 high starts 5 below its top, and one
  // pixel is taken off at the left and right.
  if (ch >= cw) {
    const int32_t nTop = r.Top() + (ch - cw) / 2;
    return Rectangle(r.Left() + 1, nTop, r.Right() - 1, nTop + cw);
  }
  const int32_t nLeft = r.Left() + (cw - ch) / 2;
  return Rectangle(nLeft, r.Top() + 1, nLeft + ch, r.Bottom() - 1);
}

// The symbol's narrowing of the image button's content along one side.
int32_t SymbolMargin(int32_t n) {
  // Continues the steps below it: 23 gives 31 / 11 = 2, 25 gives 3 and 36 gives 4.
  if (n >= 23) return (n + 8) / 11;
  if (n >= 17) return 2;
  if (n >= 12) return 1;
  return 0;
}

// The menu button's: one pixel from 12 on, then a sixteenth of what is left from 17 on.
int32_t MenuSymbolMargin(int32_t n) {
  const int32_t nFirst = n >= 12 ? 1 : 0;
  const int32_t nLeft = n - 2 * nFirst;
  // The second step looks at what the first one left: 18 leaves 16 and stays at 1, 19 leaves 17
  // and gives 2, 34 leaves 32 and gives 3.
  return nFirst + (nLeft >= 17 ? nLeft / 16 : 0);
}

Rectangle Narrowed(const Rectangle& r, int32_t dx, int32_t dy) {
  // Negative margins widen the rectangle; the focus rectangles are made that way with -1.
  return Rectangle(r.Left() + dx, r.Top() + dy, r.Right() - dx, r.Bottom() - dy);
}

uint32_t SymbolFlags(const Window& rWindow, bool bDisabled) {
  uint32_t nFlags = 0;
  if (rWindow.Is3DLook()) nFlags |= SYMBOL_DRAW_3D;
  if (bDisabled) nFlags |= SYMBOL_DRAW_DISABLE;
  return nFlags;
}

// The high bit of GetKeyState tells that the key is down; the low bit is a toggle state and must
// be masked out.
bool IsLeftDown() { return (win16::GetKeyState(win16::VK_LBUTTON) & 0x8000) != 0; }

}  // namespace

// ---- Image button -----------------------------------------------------------------------------

ImageButton::ImageButton(Window* pNewParent, uint16_t nNewStyle)
    : PushButton(WindowType::ImageButton, pNewParent, nNewStyle) {
  Init();
}

ImageButton::ImageButton(Window* pNewParent, const ResourceId& rNewResId)
    : PushButton(WindowType::ImageButton, pNewParent, rNewResId) {
  Init();
  {
    WindowResourcePart aPart(*this);
    uint16_t nFlags = 0;
    if (aPart.Short(nFlags)) {
      // The parts are read in the order of their bits, since they follow one another in the
      // resource. An image that fails to load leaves nSymbol as it was, and a symbol word read
      // after an image replaces it as what is shown.
      if ((nFlags & kImageFollows) && aPart.Embedded(aImage)) nSymbol = IMAGEBUTTON_IMAGE;
      uint16_t nWord = 0;
      if ((nFlags & kSymbolFollows) && aPart.Short(nWord)) nSymbol = nWord;
      if ((nFlags & kStateFollows) && aPart.Short(nWord)) nState = nWord;
    }
  }
  // Shown last, so that the first painting already finds the image, symbol and state.
  if (!(GetStyle() & WB_HIDE)) Show();
}

// Stopped first, so that no tick reaches RepeatHdl while the button is being taken down.
ImageButton::~ImageButton() { aRepeatTimer.Stop(); }

void ImageButton::Init() {
  // A copy of the style at construction: painting and IsRepeat go by it, so later changes of the
  // window's style do not reach them.
  nStyleBits = GetStyle();
  UseTransparentFont(*this);
  SetBackgroundBrush(Brush(Color(COL_BUTTONFACE), BRUSH_SOLID));
  if (IsRepeat()) aRepeatTimer.SetTimeoutHdl(Link::Create<&ImageButton::RepeatHdl>(this));
}

void ImageButton::SetImage(const Image& rImage) {
  aImage = rImage;
  nSymbol = IMAGEBUTTON_IMAGE;
  Invalidate();
}

void ImageButton::SetSymbol(uint16_t nNewSymbol) {
  // The image is kept, so setting IMAGEBUTTON_IMAGE later shows it again.
  nSymbol = nNewSymbol;
  Invalidate();
}

void ImageButton::SetState(uint16_t nNewState) {
  if (nNewState == nState) return;
  nState = nNewState;
  // A hidden button just stores the state; painting reads it when the button is shown.
  if (IsVisible()) Invalidate();
}

void ImageButton::SetTextColor(const Color& rColor) {
  // The font is copied and set anew. Its colour also draws the symbol, not just the text.
  Font aColored(GetFont());
  aColored.SetColor(rColor);
  SetFont(aColored);
  Invalidate();
}

void ImageButton::PaintSelfDrawn() {
  HideFocus();
  uint16_t nBits = 0;
  if (nStyleBits & IMAGEBUTTON_SQUARE) nBits |= BUTTON_DRAW_SQUARECORNERS;
  if (nStyleBits & IMAGEBUTTON_THIN) nBits |= BUTTON_DRAW_THINHIGHLIGHT;
  if (nState == STATE_CHECK) nBits |= BUTTON_DRAW_CHECKED;
  if (nState == STATE_DONTKNOW) nBits |= BUTTON_DRAW_DONTKNOW;
  if (bPressed) nBits |= BUTTON_DRAW_PRESSED;
  if (nLookBits & WL_SELFDEFAULT) nBits |= BUTTON_DRAW_DEFAULT;
  Rectangle aContent = DrawButton(*this, WholeOf(*this), nBits);
  // STATE_DONTKNOW gives the symbol or image the disabled look even while the window is enabled.
  const bool bDisabled = !IsEnabled() || nState == STATE_DONTKNOW;

  // Starts empty and is taken by the text if there is one, else by the symbol or image. If nothing
  // is drawn it stays empty and no focus is shown.
  Rectangle aFocus(Point(0, 0), Point(RECT_EMPTY, RECT_EMPTY));
  const String aText = GetText();
  if (aText.Len()) {
    const int32_t tw = GetControlTextWidth(aText, 0, aText.Len());
    const int32_t th = GetTextSize(aText).Height();
    const int32_t x = aContent.Left() + (aContent.GetWidth() - tw) / 2;
    int32_t y = aContent.Top() + (aContent.GetHeight() - th) / 2;
    // With a picture the text moves to the bottom and its height is taken off the content, so that
    // the picture is centred in the rest: of 40 pixels, a text 13 high leaves 27.
    if (nSymbol != IMAGEBUTTON_NOTHING) {
      y = aContent.Bottom() - th;
      aContent.Bottom() -= th;
    }
    DrawControlText(Point(x, y), aText, 0, aText.Len(), 0);
    aFocus = Rectangle(x - 1, y, x + tw, y + th - 1);
  }

  if (nSymbol > IMAGEBUTTON_IMAGE) {
    const Rectangle aSquare = SquareIn(
        Narrowed(aContent, SymbolMargin(aContent.GetWidth()), SymbolMargin(aContent.GetHeight())));
    const Color aColor = GetFont().GetColor();
    DrawSymbol(*this, aSquare, nSymbol | SymbolFlags(*this, bDisabled), &aColor);
    if (aFocus.IsEmpty()) aFocus = Narrowed(aSquare, -1, -1);
  } else if (nSymbol == IMAGEBUTTON_IMAGE && !aImage.IsEmpty()) {
    const Size aSize = aImage.GetSizePixel();
    const Point aPos(aContent.Left() + (aContent.GetWidth() - aSize.Width()) / 2,
                     aContent.Top() + (aContent.GetHeight() - aSize.Height()) / 2);
    uint16_t nDraw = kImageDrawButton;
    if (Is3DLook()) nDraw |= kImageDraw3D;
    if (bDisabled) nDraw |= IMAGE_DRAW_DISABLED;
    // An image larger than the content gets a negative offset and overhangs on both sides, so it
    // is clipped to the content. Push and Pop keep that clip from reaching later drawing.
    Push();
    IntersectClipRect(aContent);
    ImageList::DrawImage(*this, aPos, aImage, nDraw);
    Pop();
    if (aFocus.IsEmpty()) aFocus = Narrowed(Rectangle(aPos, aSize), -1, -1);
  }
  if (HasFocus() && !aFocus.IsEmpty()) ShowFocus(aFocus);
}

void ImageButton::SelfDrawnButtonDown(const Point&) {
  bPressed = 1;
  bTracking = 1;
  if (nStyleBits & WB_TABSTOP) GrabFocus();
  Repaint(*this);
  // With the mouse captured, moves and the release arrive here even when the pointer is outside
  // the button.
  CaptureMouse();
  if (!IsRepeat()) return;
  {
    // The first click of a repeat button comes at once. Its handler may delete the button, and the
    // timer is a member, so it must not be touched then.
    DeletionGuard aGuard(GetDeletionNotifier());
    Click();
    if (aGuard.IsDeleted()) return;
  }
  // Set on each press, because RepeatHdl leaves the timer at the faster rate.
  aRepeatTimer.SetTimeout(kFirstDelay);
  aRepeatTimer.Start();
}

void ImageButton::SelfDrawnMouseMove(const Point& rPos) {
  if (!bTracking) return;
  const bool bInside = WholeOf(*this).IsInside(rPos);
  if (bInside && !bPressed) {
    bPressed = 1;
    Repaint(*this);
    // Resumes with the delay in force: the long one if no repeat has come yet, else the short one.
    if (IsRepeat()) aRepeatTimer.Start();
  } else if (!bInside && bPressed) {
    bPressed = 0;
    Repaint(*this);
    aRepeatTimer.Stop();
  }
}

void ImageButton::SelfDrawnButtonUp(const Point&) {
  ReleaseMouse();
  bTracking = 0;
  // bPressed is clear when the pointer was outside at the release, which cancels the click.
  // Capture and tracking have ended by then in either case.
  if (!bPressed) return;
  bPressed = 0;
  Repaint(*this);
  // A repeat button has already clicked while held, so the release just stops its timer. For the
  // others Click comes last, as it may delete the button.
  if (IsRepeat())
    aRepeatTimer.Stop();
  else
    Click();
}

int32_t ImageButton::RepeatHdl(Timer*) {
  // The faster rate is set first: the click may delete the button.
  if (aRepeatTimer.GetTimeout() != kRepeatDelay) aRepeatTimer.SetTimeout(kRepeatDelay);
  Click();
  return 0;
}

// ---- Image radio button -----------------------------------------------------------------------

ImageRadioButton::ImageRadioButton(Window* pNewParent, uint16_t nNewStyle)
    : RadioButton(WindowType::ImageRadioButton, pNewParent, nNewStyle) {
  Init();
}

ImageRadioButton::ImageRadioButton(Window* pNewParent, const ResourceId& rNewResId)
    : RadioButton(WindowType::ImageRadioButton, pNewParent, rNewResId) {
  Init();
  {
    WindowResourcePart aPart(*this);
    // The radio button's own part comes first in the resource and must be read before the flag
    // word behind it.
    ReadRadioPart(aPart);
    uint16_t nFlags = 0;
    if (aPart.Short(nFlags) && (nFlags & kImageFollows)) aPart.Embedded(aImage);
  }
  if (!(GetStyle() & WB_HIDE)) Show();
}

void ImageRadioButton::Init() {
  nStyleBits = GetStyle();
  UseTransparentFont(*this);
  // Without a pen, DrawRect fills the image's background without an outline; painting sets another
  // pen just for the check mark.
  SetPen(Pen(PEN_NULL));
}

void ImageRadioButton::SetImage(const Image& rImage) {
  aImage = rImage;
  Invalidate();
}

void ImageRadioButton::PaintSelfDrawn() {
  const Size aImageSize = aImage.GetSizePixel();
  const int32_t iw = aImageSize.Width(), ih = aImageSize.Height();
  const Size aOut = GetOutputSizePixel();
  const int32_t W = aOut.Width(), H = aOut.Height();
  const String aText = GetText();
  const bool b3D = Is3DLook(), bDisabled = !IsEnabled();
  int32_t tw = 0, th = 0;
  Rectangle aBox = WholeOf(*this);
  if (aText.Len()) {
    tw = GetControlTextWidth(aText, 0, aText.Len());
    th = GetTextSize(aText).Height();
    // The box is 8 pixels larger than the image each way. With the text below, box, text and a gap
    // of 6 are centred together: a height of 80 with a 32 high image and 13 high text gives y =
    // (80 - 40 - 13 - 6) / 2 = 10.
    int32_t x = 0, y = (H - (ih + 8)) / 2;
    if (nStyleBits & IMAGERADIO_TEXTBELOW) {
      x = (W - (iw + 8)) / 2;
      y = (H - (ih + 8) - th - 6) / 2;
    }
    aBox = Rectangle(x, y, x + iw + 8, y + ih + 8);
  }
  HideFocus();
  Rectangle aInner = DrawFrame(*this, aBox, FRAME_DRAW_DOUBLEIN | (b3D ? FRAME_DRAW_3D : 0));
  const Brush aOldBrush = GetFillBrush();
  // In the 3D look a pressed or disabled button gets the face colour. The flat look keeps the
  // window colour and shows the press by HighlightRect further down.
  SetFillBrush(
      Brush(Color(b3D && (bPressed || bDisabled) ? COL_BUTTONFACE : COL_WINDOW), BRUSH_SOLID));
  DrawRect(aInner);
  SetFillBrush(aOldBrush);
  if (!aImage.IsEmpty()) {
    uint16_t nDraw = b3D ? kImageDraw3D : 0;
    if (bDisabled) nDraw |= IMAGE_DRAW_DISABLED;
    const Point aPos(aInner.Left() + (aInner.GetWidth() - iw) / 2,
                     aInner.Top() + (aInner.GetHeight() - ih) / 2);
    ImageList::DrawImage(*this, aPos, aImage, nDraw);
  }
  if (aText.Len()) {
    const Point aAt = (nStyleBits & IMAGERADIO_TEXTBELOW) ? Point((W - tw) / 2, aInner.Bottom() + 6)
                                                          : Point(aInner.Right() + 8, (H - th) / 2);
    DrawControlText(aAt, aText, 0, aText.Len(), 0);
  }
  aInner = Narrowed(aInner, 1, 1);
  if (!b3D && bPressed) HighlightRect(aInner);
  if (HasFocus()) ShowFocus(aInner);
  if (bChecked) {
    const Pen aOldPen = GetPen();
    SetPen(Pen(Color(COL_HIGHLIGHT)));
    // The null brush keeps the two nested check outlines from covering the image. Images of 20
    // pixels or more on a side have them one pixel further in.
    SetFillBrush(Brush(BRUSH_NULL));
    if (iw >= 20 || ih >= 20) aInner = Narrowed(aInner, 1, 1);
    DrawRect(aInner);
    DrawRect(Narrowed(aInner, 1, 1));
    SetFillBrush(aOldBrush);
    // The null pen must be back before the next painting fills its background.
    SetPen(aOldPen);
  }
}

void ImageRadioButton::SelfDrawnButtonDown(const Point&) {
  GrabFocus();
  // Taking the focus can run other handlers, and the mouse button may be up again afterwards.
  // Tracking must not start then, as the release that ends it may already be over.
  if (!IsLeftDown()) return;
  bPressed = 1;
  bTracking = 1;
  Repaint(*this);
  CaptureMouse();
}

void ImageRadioButton::SelfDrawnMouseMove(const Point& rPos) {
  if (!bTracking) return;
  const uint8_t bInside = WholeOf(*this).IsInside(rPos) ? 1 : 0;
  // bInside is 0 or 1 like bPressed, so the button is repainted just when the pointer crosses the
  // edge.
  if (bInside == bPressed) return;
  bPressed = bInside;
  Repaint(*this);
}

void ImageRadioButton::SelfDrawnButtonUp(const Point&) {
  ReleaseMouse();
  bTracking = 0;
  if (!bPressed) return;
  bPressed = 0;
  Repaint(*this);
  // Checked before the click, so that the click handler finds the new state.
  Check(true);
  Click();
}

void ImageRadioButton::CheckSelfDrawn() { Check(true); }

// ---- Menu button ------------------------------------------------------------------------------

MenuButton::MenuButton(Window* pNewParent, uint16_t nNewStyle)
    : Control(WindowType::MenuButton, pNewParent, nNewStyle) {
  Init();
}

MenuButton::MenuButton(Window* pNewParent, const ResourceId& rNewResId)
    : Control(WindowType::MenuButton, pNewParent, rNewResId) {
  Init();
  WindowResourcePart aPart(*this);
  uint16_t nFlags = 0;
  if (!aPart.Short(nFlags) || !(nFlags & kMenuFollows)) return;
  pOwnPopupMenu.reset(new (std::nothrow) PopupMenu);
  // pPopupMenu is set only to a menu that was read completely. If the allocation or the reading
  // fails, the button is left without a menu.
  if (pOwnPopupMenu && aPart.Embedded(*pOwnPopupMenu))
    pPopupMenu = pOwnPopupMenu.get();
  else
    pOwnPopupMenu.reset();
}

// Defined here, where PopupMenu is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete the menu.
MenuButton::~MenuButton() = default;

void MenuButton::Init() {
  UseTransparentFont(*this);
  SetBackgroundBrush(Brush(Color(COL_BUTTONFACE), BRUSH_SOLID));
}

void MenuButton::Select() { aSelectHdl.Call(this); }

void MenuButton::PaintSelfDrawn() {
  HideFocus();
  const uint16_t nBits = (nLookBits & WL_SELFDEFAULT) ? BUTTON_DRAW_DEFAULT : 0;
  const Rectangle aContent = DrawButton(*this, WholeOf(*this), nBits);
  const String aText = GetText();
  Rectangle aSymbol;
  Rectangle aFocus(Point(0, 0), Point(RECT_EMPTY, RECT_EMPTY));
  if (aText.Len()) {
    const int32_t tw = GetControlTextWidth(aText, 0, aText.Len());
    const int32_t th = GetTextSize(aText).Height();
    const int32_t y = aContent.Top() + (aContent.GetHeight() - th) / 2;
    DrawControlText(Point(5, y), aText, 0, aText.Len(), 0);
    // The focus goes around the text alone, so a button without text shows none.
    aFocus = Rectangle(4, y, 5 + tw, y + th - 1);
    // The symbol's area is as wide as the text is high and ends 3 pixels before the content's
    // right edge: with right at 95 and a height of 13 it runs from 79 to 92.
    aSymbol = Rectangle(aContent.Right() - th - 3, aContent.Top(), aContent.Right() - 3,
                        aContent.Bottom());
  } else {
    aSymbol = SquareIn(Narrowed(aContent, MenuSymbolMargin(aContent.GetWidth()),
                                MenuSymbolMargin(aContent.GetHeight())));
  }
  DrawSymbol(*this, aSymbol, 7 | SYMBOL_DRAW_FLAT | SymbolFlags(*this, !IsEnabled()));
  if (HasFocus() && !aFocus.IsEmpty()) ShowFocus(aFocus);
}

void MenuButton::RunPopupMenu() {
  if (!pPopupMenu) return;
  const Size aSize = GetOutputSizePixel();
  const Rectangle aRect(OutputToScreen(Point(0, 1)), Size(aSize.Width(), aSize.Height() - 3));
  const uint16_t nId = pPopupMenu->ExecuteInRect(aRect, 1);
  // An id of 0 means that nothing was chosen, so Select is not called.
  if (!nId) return;
  nCurItemId = nId;
  // The id is valid just while Select runs. It is reset afterwards unless the handler deleted the
  // button, when the write would hit freed memory.
  DeletionGuard aGuard(GetDeletionNotifier());
  Select();
  if (!aGuard.IsDeleted()) nCurItemId = 0;
}
