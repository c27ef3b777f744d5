// PrintPreviewWindow: a printer page on the screen as it will be printed. The window is at
// once a window and a printer in queue mode: to show page n it runs a preview job on its
// printer part, asks the application to draw page n there (RenderPage, recorded as the page's
// metafile), keeps the page in its queue, and paints by playing that metafile scaled into the
// window (or to a zoom), clipped to the printable area, in greys on a black-and-white printer.
#pragma once

#include <cstdint>

#include "app/window.h"
#include "foundation/region.h"
#include "kutils/fraction.h"
#include "kutils/link.h"
#include "output/printer.h"

class MetaAction;

class PrintPreviewWindow : public Window, public Printer {
 public:
  PrintPreviewWindow(Window* pParentWindow, uint16_t nWindowStyle);
  ~PrintPreviewWindow() override;

  void Paint(const Rectangle& rRect) override;
  // The default calls the link with the window; the application draws page GetRenderPage() on
  // the printer part.
  virtual int32_t RenderPage();
  // Keeps at most queue-mode pages, each numbered with the page being rendered.
  void QueuePage(QueuedPage* pPage) override;
  // 0 counts as 1: the window keeps at least one page.
  void SetQueueMode(uint16_t nMode) override;

  // 0 shows nothing.
  void ShowPage(uint16_t nPage);
  // The part of the paper shown, in the printer's logical units.
  Size GetVisibleSize();
  // The size the paper takes in a window of that many pixels.
  Size CalcPageSize(const Size& rWindowSize);

  // 0/1: the whole paper fits the window.
  void SetZoom(const Fraction& rZoom) { aZoom = rZoom; }
  const Fraction& GetZoom() const { return aZoom; }
  // The scroll position of the page, in the printer's logical units.
  void SetVisOffset(const Point& rOffset) { aVisOffset = rOffset; }
  const Point& GetVisOffset() const { return aVisOffset; }
  uint16_t GetShowPage() const { return nShowPage; }
  uint16_t GetRenderPage() const { return nRenderPage; }
  const QueuedPage* GetShownPage() const { return pShownPage; }
  void SetRenderPageHdl(const Link& rLink) { aRenderPageHdl = rLink; }

 private:
  QueuedPage* FindPage(uint16_t nPage) const;
  bool IsFitZoom() const { return aZoom.GetNumerator() == 0; }
  // The fit scale, or the zoom.
  Fraction PaintScale();
  // Printer pixels as the window's logical units of the map mode, at the scale.
  Size PrinterPixelsToWindow(const Size& rPixels, const Fraction& rScale, const MapMode& rMode);
  void SetPrintAreaClip(bool bAfterClipAction);
  int32_t PlayHook(MetaAction* pAction);

  QueuedPage* pShownPage = nullptr;
  Point aVisOffset;
  Size aPaperSize;
  Point aPrintOffset;
  Size aPrintSize;
  Region aPageClip;
  Fraction aZoom{0, 1};
  uint16_t nRenderPage = 0;
  uint16_t nShowPage = 1;
  uint16_t nLastActionType = 23;
  uint8_t bPageClip = 0;
  Link aRenderPageHdl;
};
