/*
 * Renders printer pages on demand and paints them scaled into a window. ShowPage looks for the
 * page in the queue and, if it is not there, runs a preview job during which QueuePage files the
 * page under nRenderPage. Finding the page sets pShownPage and invalidates the window, and Paint
 * then plays the page's metafile. While it plays, PlayHook adjusts the window's map mode, clip and
 * colours after the actions that change them. Sizes pass between the two devices by way of tenths
 * of a millimetre, since their pixels differ.
 */
#include "app/printpreviewwindow.h"

#include <algorithm>
#include <cstdint>

#include "foundation/brush.h"
#include "foundation/font.h"
#include "foundation/mapmode.h"
#include "foundation/pen.h"
#include "kutils/list.h"
#include "kutils/metaaction.h"
#include "output/metaactiontype.h"

namespace {

// A clip of open-ended size reaches this far.
constexpr int32_t kOpenEnded = 0x3FFFFFFF;

// The grey that a black-and-white printer prints for a colour.
Color GreyOf(const Color& r) {
  // Each share is cut to a whole number before adding: red 200, green 100, blue 50 give 60 + 59 +
  // 5 = 124. The weights add up to 100, so the sum never exceeds the largest component.
  const uint32_t nGrey = uint32_t{r.GetRed()} * 30 / 100 + uint32_t{r.GetGreen()} * 59 / 100 +
                         uint32_t{r.GetBlue()} * 11 / 100;
  Color aGrey;
  aGrey.SetRed(static_cast<uint16_t>(nGrey));
  aGrey.SetGreen(static_cast<uint16_t>(nGrey));
  aGrey.SetBlue(static_cast<uint16_t>(nGrey));
  return aGrey;
}

int32_t Scaled(int32_t n, const Fraction& rScale) {
  // An invalid fraction leaves the value unscaled, which also keeps a bad denominator out of the
  // division.
  if (!rScale.IsValid()) return n;
  // The product is formed in 64 bits, as a 32-bit one could overflow before the division brings it
  // down.
  return static_cast<int32_t>(int64_t{n} * rScale.GetNumerator() / rScale.GetDenominator());
}

// a/b < c/d for positive denominators, exactly.
bool Less(int64_t a, int64_t b, int64_t c, int64_t d) { return a * d < c * b; }

}  // namespace

PrintPreviewWindow::PrintPreviewWindow(Window* pParentWindow, uint16_t nWindowStyle)
    : Window(pParentWindow, nWindowStyle), Printer() {
  // With room for one page, QueuePage drops the previous page as the next one arrives.
  SetQueueMode(1);
  Invalidate();
}

PrintPreviewWindow::~PrintPreviewWindow() {
  pShownPage = nullptr;
  // The printer part frees the queued pages.
}

QueuedPage* PrintPreviewWindow::FindPage(uint16_t nPage) const {
  for (uint32_t n = 0; n < GetQueuedCount(); ++n) {
    QueuedPage* p = GetQueuedPage(n);
    // The end mark is a sentinel in the queue, not a page, so it is ruled out before nPage is
    // read.
    if (p && p != PrintEndMark() && p->nPage == nPage) return p;
  }
  return nullptr;
}

int32_t PrintPreviewWindow::RenderPage() { return aRenderPageHdl.Call(this); }

void PrintPreviewWindow::SetQueueMode(uint16_t nMode) { Printer::SetQueueMode(nMode ? nMode : 1); }

void PrintPreviewWindow::QueuePage(QueuedPage* pPage) {
  if (pPage == PrintEndMark()) return;
  // During ShowPage's job the requested number counts, not the job's own page count, so that
  // FindPage can find the page under it.
  pPage->nPage = nRenderPage ? nRenderPage : GetCurPage();
  if (GetQueuedCount() >= GetQueueMode() && GetQueuedCount()) {
    QueuedPage* pOldest = GetQueuedPage(0);
    // The page on show must not outlive its record.
    if (pOldest == pShownPage) pShownPage = nullptr;
    DropQueuedPage(0);
  }
  Printer::QueuePage(pPage);
}

void PrintPreviewWindow::ShowPage(uint16_t nPage) {
  // Set before the search, because Paint calls ShowPage again with this number whenever no page is
  // on show.
  nShowPage = nPage;
  pShownPage = nullptr;
  if (!nPage) return;
  if (QueuedPage* p = FindPage(nPage)) {
    pShownPage = p;
    Invalidate();
    return;
  }
  nRenderPage = nPage;
  if (StartJob(PRINTER_PREVIEW_JOB)) {
    if (StartPage()) {
      RenderPage();
      static_cast<void>(EndPage());
    }
    static_cast<void>(EndJob());
  }
  // Back to 0, so that pages queued outside this job are numbered by GetCurPage again.
  nRenderPage = 0;
  // Only a page that was found is painted: otherwise painting would ask for it again.
  if (QueuedPage* p = FindPage(nShowPage)) {
    pShownPage = p;
    Invalidate();
  }
}

Fraction PrintPreviewWindow::PaintScale() {
  // A zoom with numerator 0 asks for the fit scale worked out below; any other zoom is used as it
  // is.
  if (!IsFitZoom()) return aZoom;
  const MapMode aTenths(MAP_10TH_MM);
  const Size aPaper = Printer::PixelToLogic(GetPaperSizePixel(), aTenths);
  const Size aWindow = Window::PixelToLogic(Window::GetOutputSizePixel(), aTenths);
  aPaperSize = aPaper;
  if (aPaper.Width() <= 0 || aPaper.Height() <= 0) return Fraction(1, 1);
  // The smaller ratio wins. A window of 100 x 100 and paper of 210 x 297 compare 100 * 297 with
  // 100 * 210; the first is not less, so the scale is 100/297.
  if (Less(aWindow.Width(), aPaper.Width(), aWindow.Height(), aPaper.Height()))
    return Fraction(aWindow.Width(), aPaper.Width());
  return Fraction(aWindow.Height(), aPaper.Height());
}

Size PrintPreviewWindow::PrinterPixelsToWindow(const Size& rPixels, const Fraction& rScale,
                                               const MapMode& rMode) {
  const MapMode aTenths(MAP_10TH_MM);
  // The printer's resolution applies in this step and the window's map mode in the last one; the
  // scale goes in between, on a real length.
  const Size aTenthsSize = Printer::PixelToLogic(rPixels, aTenths);
  const Size aScaled(Scaled(aTenthsSize.Width(), rScale), Scaled(aTenthsSize.Height(), rScale));
  return Window::LogicToLogic(aScaled, &aTenths, &rMode);
}

Size PrintPreviewWindow::GetVisibleSize() {
  if (IsFitZoom()) return Printer::PixelToLogic(GetPaperSizePixel());
  const MapMode aTenths(MAP_10TH_MM);
  const Size aWindow = Window::PixelToLogic(Window::GetOutputSizePixel(), aTenths);
  // The window's extent at the zoom, in the printer's units.
  const Size aOnPaper(
      Scaled(aWindow.Width(), Fraction(aZoom.GetDenominator(), aZoom.GetNumerator())),
      Scaled(aWindow.Height(), Fraction(aZoom.GetDenominator(), aZoom.GetNumerator())));
  // The zoom was turned over above: at 1/2, a window 100 tenths wide covers 200 tenths of paper.
  return Printer::LogicToLogic(aOnPaper, &aTenths, nullptr);
}

Size PrintPreviewWindow::CalcPageSize(const Size& rWindowSize) {
  const Size aPaper = GetPaperSizePixel();
  if (aPaper.Width() <= 0 || aPaper.Height() <= 0) return Size();
  // At a set zoom the page may be larger than the window, so each side is cut to the window
  // separately and the proportions can change.
  if (!IsFitZoom()) {
    const MapMode aTenths(MAP_10TH_MM);
    const Size aTenthsSize = Printer::PixelToLogic(aPaper, aTenths);
    const Size aZoomed(Scaled(aTenthsSize.Width(), aZoom), Scaled(aTenthsSize.Height(), aZoom));
    const Size aPixels = Window::LogicToPixel(aZoomed, aTenths);
    return Size(std::min(aPixels.Width(), rWindowSize.Width()),
                std::min(aPixels.Height(), rWindowSize.Height()));
  }
  // The paper at the smaller of the two ratios, so that it fits and keeps its proportions.
  if (Less(rWindowSize.Width(), aPaper.Width(), rWindowSize.Height(), aPaper.Height()))
    return Size(rWindowSize.Width(), static_cast<int32_t>(int64_t{aPaper.Height()} *
                                                          rWindowSize.Width() / aPaper.Width()));
  // Paper of 2100 x 2970 in a window of 400 x 400 ends here as 282 x 400, with the width rounded
  // down.
  return Size(
      static_cast<int32_t>(int64_t{aPaper.Width()} * rWindowSize.Height() / aPaper.Height()),
      rWindowSize.Height());
}

void PrintPreviewWindow::Paint(const Rectangle&) {
  // Without a printer there is no paper to show.
  const Size aPaper = GetPaperSizePixel();
  if (aPaper.Width() <= 0 || aPaper.Height() <= 0) return;
  if (!pShownPage) {
    // If the page can be had, ShowPage invalidates the window and the next Paint plays it.
    ShowPage(nShowPage);
    return;
  }
  GDIMetaFile& rMtf = pShownPage->aMtf;
  rMtf.Rewind();
  rMtf.SetActionHook(Link::Create<&PrintPreviewWindow::PlayHook>(this));
  // Pretends that a map mode action came last, so that the first hook call sets up scale, origin
  // and clip even if the page records no map mode.
  nLastActionType = META_MAPMODE_ACTION;
  // The hook and the page change the window's settings; Push and Pop keep those changes out of
  // later painting.
  Window::Push();
  rMtf.ActionRecorder::Play(static_cast<Window&>(*this));
  Window::Pop();
  rMtf.SetActionHook(Link());
}

void PrintPreviewWindow::SetPrintAreaClip(bool bAfterClipAction) {
  if (bAfterClipAction) {
    // Only after a clip action is the window's clip the page's own. At other times it may be the
    // one set at the end of this method, so the noted clip is used again.
    aPageClip = Window::GetClipRegion();
    bPageClip = Window::IsClipActive() ? 1 : 0;
  }
  const Point aPixelZero = Window::PixelToLogic(Point(0, 0));
  // The print offset and scroll offset used here are the same two that PlayHook works into the map
  // mode's origin.
  const Point aTopLeft(aPixelZero.X() + aPrintOffset.X(), aPixelZero.Y() + aPrintOffset.Y());
  const Size aVis =
      PrinterPixelsToWindow(Printer::LogicToPixel(Size(aVisOffset.X(), aVisOffset.Y())),
                            PaintScale(), Window::GetMapMode());
  const Point aStart(aTopLeft.X() - aVis.Width(), aTopLeft.Y() - aVis.Height());
  // A printable size of 0 counts as unlimited on that side.
  const int32_t nClipWidth = aPrintSize.Width() ? aPrintSize.Width() : kOpenEnded;
  const int32_t nClipHeight = aPrintSize.Height() ? aPrintSize.Height() : kOpenEnded;
  const Rectangle aArea(aStart, Size(nClipWidth, nClipHeight));
  // The page's own clip, cut to the printable area.
  Region aClip = bPageClip ? aPageClip : Region(aArea);
  if (bPageClip) aClip.Intersect(aArea);
  Window::SetClipRegion(aClip);
}

// Works one action behind: it corrects what the action noted at the previous call has set, then
// notes pAction for the next call.
int32_t PrintPreviewWindow::PlayHook(MetaAction* pAction) {
  if (nLastActionType == META_MAPMODE_ACTION) {
    const Fraction aScale = PaintScale();
    const MapMode& rCurrent = Window::GetMapMode();
    // A map mode from the page replaces the scaled one, so the scale is multiplied in again after
    // each such action.
    MapMode aMode(rCurrent.GetMapUnit(), rCurrent.GetOrigin(), rCurrent.GetScaleX() * aScale,
                  rCurrent.GetScaleY() * aScale);
    const Size aOffset = PrinterPixelsToWindow(
        Size(GetPageOffsetPixel().X(), GetPageOffsetPixel().Y()), aScale, aMode);
    aPrintOffset = Point(aOffset.Width(), aOffset.Height());
    aPrintSize = PrinterPixelsToWindow(Printer::GetOutputSizePixel(), aScale, aMode);
    const Size aVis = PrinterPixelsToWindow(
        Printer::LogicToPixel(Size(aVisOffset.X(), aVisOffset.Y())), aScale, aMode);
    aMode.SetOrigin(Point(rCurrent.GetOrigin().X() + aPrintOffset.X() - aVis.Width(),
                          rCurrent.GetOrigin().Y() + aPrintOffset.Y() - aVis.Height()));
    Window::SetMapMode(aMode);
    // The clip is computed in the window's logical units, so it has to follow SetMapMode.
    SetPrintAreaClip(false);
  } else if (nLastActionType == META_CLIPREGION_ACTION) {
    SetPrintAreaClip(true);
  }
  // Two colours or fewer mean a black-and-white printer. Colours are replaced right after the
  // action that set them, before later drawing uses them.
  if (Printer::GetColorCount() <= 2) {
    switch (nLastActionType) {
      case META_PEN_ACTION: {
        Pen aPen = Window::GetPen();
        aPen.SetColor(GreyOf(aPen.GetColor()));
        Window::SetPen(aPen);
        break;
      }
      case META_FILLBRUSH_ACTION: {
        Brush aBrush = Window::GetFillBrush();
        aBrush.SetColor(GreyOf(aBrush.GetColor()));
        aBrush.SetFillColor(GreyOf(aBrush.GetFillColor()));
        Window::SetFillBrush(aBrush);
        break;
      }
      case META_FONT_ACTION: {
        Font aFont = Window::GetFont();
        aFont.SetColor(GreyOf(aFont.GetColor()));
        aFont.SetFillColor(GreyOf(aFont.GetFillColor()));
        Window::SetFont(aFont);
        break;
      }
      default: break;
    }
  }
  nLastActionType = pAction ? static_cast<uint16_t>(pAction->GetType()) : uint16_t{0};
  return 0;
}
