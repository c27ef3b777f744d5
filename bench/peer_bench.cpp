// The output device beside a peer raster engine: the same scenes drawn with cairo on an image
// surface of the same size, antialiasing off, in turns within one run. "vs_cairo" is the
// device's time over cairo's: 1 or less means the GDI stand-in is at least as fast.
#include <cairo.h>

#include <cstdint>
#include <numbers>

#include "benchsession.h"
#include "foundation/nativeobjects.h"
#include "mixedscene.h"
#include "output/virtualdevice.h"

namespace {

// A cairo image of the scene's size, drawn without antialiasing.
class CairoCanvas {
 public:
  // The members are initialised in the order they are declared below, so the surface exists before
  // cairo_create draws on it.
  CairoCanvas()
      : pSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, bench::kSceneWidth,
                                            bench::kSceneHeight)),
        pCr(cairo_create(pSurface)) {
    cairo_set_antialias(pCr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(pCr, 1.0);
    cairo_select_font_face(pCr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(pCr, 13.0);
    // Glyphs take their antialiasing from the font options, not from cairo_set_antialias, so text
    // needs its own setting. The context keeps a copy of the options, which is why they can be
    // destroyed straight after.
    cairo_font_options_t* pOptions = cairo_font_options_create();
    cairo_font_options_set_antialias(pOptions, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(pCr, pOptions);
    cairo_font_options_destroy(pOptions);
  }
  // The context goes before the surface it draws on, each giving up the one reference the
  // constructor got.
  ~CairoCanvas() {
    cairo_destroy(pCr);
    cairo_surface_destroy(pSurface);
  }
  // A copy would hold the same two raw pointers, and both destructors would release them.
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  void SetColor(ColorName eName) {
    // A colour reference holds red in the lowest byte, then green, then blue: 0x0000FF gives red
    // 1.0 and the other two 0.
    const uint32_t nRef = ColorToColorRef(Color(eName));
    cairo_set_source_rgb(pCr, (nRef & 0xFF) / 255.0, ((nRef >> 8) & 0xFF) / 255.0,
                         ((nRef >> 16) & 0xFF) / 255.0);
  }
  // The pixels of an inclusive rectangle, filled, then framed in the pen.
  void Rect(double fLeft, double fTop, double fRight, double fBottom, ColorName eFill,
            ColorName ePen) {
    // The half pixel puts the path on pixel centres, so a pen one unit wide covers whole pixels.
    // From 0 to 20 the path runs from 0.5 to 20.5 and the stroke covers 0 to 21, which is the
    // pixels 0 to 20 with both ends.
    cairo_rectangle(pCr, fLeft + 0.5, fTop + 0.5, fRight - fLeft, fBottom - fTop);
    SetColor(eFill);
    // The fill keeps the path for the frame; the stroke after it clears the path, so the next
    // shape starts from nothing.
    cairo_fill_preserve(pCr);
    SetColor(ePen);
    cairo_stroke(pCr);
  }
  void Ellipse(double fLeft, double fTop, double fRight, double fBottom, ColorName eFill,
               ColorName ePen) {
    // A unit circle is moved and scaled into the ellipse. For 0 to 40 the centre is 20.5 and the
    // radius 20, so the outline runs through the centres of the pixels 0 and 40. The rectangle
    // needs a width and a height: a scale of 0 puts the context into an error state.
    cairo_save(pCr);
    cairo_translate(pCr, (fLeft + fRight + 1) / 2, (fTop + fBottom + 1) / 2);
    cairo_scale(pCr, (fRight - fLeft) / 2, (fBottom - fTop) / 2);
    cairo_arc(pCr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // The path keeps its shape when the scale is undone, while the pen is shaped at the stroke.
    // Stroking before this would scale the line width along with the circle.
    cairo_restore(pCr);
    SetColor(eFill);
    cairo_fill_preserve(pCr);
    SetColor(ePen);
    cairo_stroke(pCr);
  }
  void Line(double fX0, double fY0, double fX1, double fY1, ColorName ePen) {
    cairo_move_to(pCr, fX0 + 0.5, fY0 + 0.5);
    cairo_line_to(pCr, fX1 + 0.5, fY1 + 0.5);
    SetColor(ePen);
    cairo_stroke(pCr);
  }
  void Pixel(double fX, double fY, ColorName eColor) {
    // A filled square on whole coordinates covers exactly one pixel, so the half pixel that the
    // stroked shapes need is left out here.
    cairo_rectangle(pCr, fX, fY, 1, 1);
    SetColor(eColor);
    cairo_fill(pCr);
  }
  void Text(double fX, double fY, const char* pText, ColorName eColor) {
    cairo_font_extents_t aExtents;
    // cairo places text by its baseline; adding the ascent makes fY the top of the line.
    cairo_font_extents(pCr, &aExtents);
    cairo_move_to(pCr, fX, fY + aExtents.ascent);
    SetColor(eColor);
    cairo_show_text(pCr, pText);
  }
  // Inverted, as the device inverts: white drawn by difference.
  void Invert(double fLeft, double fTop, double fRight, double fBottom) {
    // Difference with white gives 1 minus the old value in each channel, so 0.25 becomes 0.75 and
    // a second call brings it back. The operator stays set in the context, hence the return to
    // OVER at the end; without it the later shapes would be blended by difference too.
    cairo_set_operator(pCr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(pCr, 1, 1, 1);
    cairo_rectangle(pCr, fLeft, fTop, fRight - fLeft + 1, fBottom - fTop + 1);
    cairo_fill(pCr);
    cairo_set_operator(pCr, CAIRO_OPERATOR_OVER);
  }
  // cairo asks for a flush before the pixels are accessed directly. Handing the data pointer to
  // DoNotOptimize keeps the result of the drawing in use.
  void Flush() {
    cairo_surface_flush(pSurface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(pSurface));
  }

 private:
  // Must stay declared before pCr, whose initialiser reads it.
  cairo_surface_t* pSurface;
  cairo_t* pCr;
};

// The mixed scene with the shapes, coordinates and colours of bench::DrawMixed.
void DrawMixedCairo(CairoCanvas& rCanvas) {
  bench::ForEachStep([&](uint32_t i, int32_t n) {
    const auto ePen = static_cast<ColorName>(i % 16);
    const auto eFill = static_cast<ColorName>((i + 3) % 16);
    rCanvas.Line(n, 0, 0, n, ePen);
    rCanvas.Rect(n, n, n + 30, n + 20, eFill, ePen);
    rCanvas.Ellipse(n, 10, n + 40, 50, eFill, ePen);
    rCanvas.Pixel(n, n, COL_RED);
    // DrawMixed builds its polygon from the rectangle (0, 0) to (20, 20), so a Rect with the same
    // corners stands beside it.
    rCanvas.Rect(0, 0, 20, 20, eFill, ePen);
    rCanvas.Text(n, 100, "mixed", COL_BLACK);
    rCanvas.Invert(n, 200, n + 10, 210);
    rCanvas.Pixel(n, 300, ePen);
  });
  rCanvas.Flush();
}

// What both sides of a comparison draw on. The members are destroyed in reverse, so the canvas and
// the device go before the session. The device object is made before the constructor's body starts
// the session, and gets its size after that.
struct Scene {
  HostSession aSession;
  VirtualDevice aDevice;
  CairoCanvas aCairo;
  explicit Scene(benchmark::State& rState) {
    bench::StartOrSkip(aSession, rState);
    if (!aDevice.SetOutputSizePixel(Size(bench::kSceneWidth, bench::kSceneHeight)))
      rState.SkipWithError("no device of the scene's size");
  }
};

void BM_SceneBesideCairo(benchmark::State& rState) {
  Scene aScene(rState);
  bench::RunBeside(
      rState, "vs_cairo", [&] { bench::DrawMixed(aScene.aDevice); },
      [&] { DrawMixedCairo(aScene.aCairo); });
  // The count is per iteration; the flag multiplies it by the iterations and divides by the time,
  // so 50 ms an iteration would read as 2 million actions a second.
  rState.counters["actions"] =
      benchmark::Counter(bench::kActions, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SceneBesideCairo)->UseManualTime()->MinTime(3)->Unit(benchmark::kMillisecond);

// Ten thousand each of small rectangles, ellipses and lines, without text.
void BM_SmallShapesBesideCairo(benchmark::State& rState) {
  Scene aScene(rState);
  OutputDevice& rDev = aScene.aDevice;
  bench::RunBeside(
      rState, "vs_cairo",
      [&] {
        bench::ForEachStep([&](uint32_t i, int32_t n) {
          rDev.SetPen(Pen(Color(static_cast<ColorName>(i % 16))));
          rDev.SetFillBrush(Brush(Color(static_cast<ColorName>((i + 3) % 16)), BRUSH_SOLID));
          rDev.DrawRect(Rectangle(Point(n, n / 2), Point(n + 12, n / 2 + 9)), 0, 0);
          rDev.DrawEllipse(Rectangle(Point(n + 200, n / 2), Point(n + 215, n / 2 + 11)));
          rDev.DrawLine(Point(n, 700), Point(n + 9, 740));
        });
      },
      [&] {
        CairoCanvas& rC = aScene.aCairo;
        bench::ForEachStep([&](uint32_t i, int32_t n) {
          const auto ePen = static_cast<ColorName>(i % 16);
          const auto eFill = static_cast<ColorName>((i + 3) % 16);
          // n / 2 is an integer division here as on the device's side, before the value becomes a
          // double: 499 gives 249 on both.
          rC.Rect(n, n / 2, n + 12, n / 2 + 9, eFill, ePen);
          rC.Ellipse(n + 200, n / 2, n + 215, n / 2 + 11, eFill, ePen);
          rC.Line(n, 700, n + 9, 740, ePen);
        });
        rC.Flush();
      });
}
BENCHMARK(BM_SmallShapesBesideCairo)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);

// A page of text: 56 lines of 90 characters.
void BM_TextPageBesideCairo(benchmark::State& rState) {
  Scene aScene(rState);
  const char* pLine =
      "The quick brown fox jumps over the lazy dog; pack my box with five dozen liquor jugs. 0123";
  const String aLine(pLine);
  // Glyphs only, as cairo shows them: no cells filled behind them.
  Font aFont = aScene.aDevice.GetFont();
  // GetFont's result is held in a local Font, so the change reaches the device through SetFont
  // below.
  aFont.SetTransparent(true);
  aScene.aDevice.SetFont(aFont);
  bench::RunBeside(
      rState, "vs_cairo",
      [&] {
        // The rows lie 13 pixels apart, the size of cairo's font; the last begins at 55 * 13 =
        // 715, inside the 768 of the device.
        for (int32_t nRow = 0; nRow < 56; ++nRow)
          aScene.aDevice.DrawText(Point(4, nRow * 13), aLine, 0, 0xFFFF);
      },
      [&] {
        for (int32_t nRow = 0; nRow < 56; ++nRow)
          aScene.aCairo.Text(4, nRow * 13, pLine, COL_BLACK);
        aScene.aCairo.Flush();
      });
}
BENCHMARK(BM_TextPageBesideCairo)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
