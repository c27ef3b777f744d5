// A clip selected from a polygon region is built only over what its DC shows, and further as
// more comes into view. Each case runs twice on bitmaps of the same jumble: once with the
// region as it was made, once with the region built in full first (GetRgnBox asks for all of
// it). The pixels painted through the clip must agree to the byte.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gdifixture.h"
#include "rasterpaths.h"

namespace {

using namespace win16;
using rasterpaths::BitsOf;
using rasterpaths::FirstDifference;
using rasterpaths::JumbledBitmap;

constexpr INT kW = 64;
constexpr INT kH = 48;

// Far beyond the bitmap on every side, crossing itself.
const POINT kStar[] = {
    {-30000, -20000}, {30000, 24}, {-25000, 30000}, {32, -31000}, {29000, 29000}};
// Two parts, one inside the other, and a part far below.
const POINT kNested[] = {{2, 2},   {60, 4},  {58, 44},  {4, 40},    {10, 10}, {50, 12},
                         {48, 36}, {12, 34}, {5, 3000}, {60, 3000}, {30, 200}};
const INT kNestedCounts[] = {4, 4, 3};

struct Case {
  const char* name;
  std::function<HRGN()> make;
  // What is done to the DC's clip after the region is selected, before the paint.
  std::function<void(HDC)> then;
};

const Case kCases[] = {
    {"star", [] { return CreatePolygonRgn(kStar, 5, ALTERNATE); }, [](HDC) {}},
    {"star winding", [] { return CreatePolygonRgn(kStar, 5, WINDING); }, [](HDC) {}},
    {"nested", [] { return CreatePolyPolygonRgn(kNested, kNestedCounts, 3, ALTERNATE); },
     [](HDC) {}},
    // Rows not built at first come into view.
    {"moved down", [] { return CreatePolygonRgn(kStar, 5, ALTERNATE); },
     [](HDC dc) { OffsetClipRgn(dc, 7, 40); }},
    {"moved far", [] { return CreatePolyPolygonRgn(kNested, kNestedCounts, 3, WINDING); },
     [](HDC dc) {
       OffsetClipRgn(dc, -3, -2980);
       OffsetClipRgn(dc, 1, 5);
     }},
    {"moved and back", [] { return CreatePolygonRgn(kStar, 5, WINDING); },
     [](HDC dc) {
       SaveDC(dc);
       OffsetClipRgn(dc, -20, 15);
       RestoreDC(dc, -1);
       OffsetClipRgn(dc, 0, -30);
     }},
    {"cut by rectangles", [] { return CreatePolygonRgn(kStar, 5, ALTERNATE); },
     [](HDC dc) {
       IntersectClipRect(dc, -10, 5, 50, 100);
       ExcludeClipRect(dc, 20, 10, 30, 20);
       OffsetClipRgn(dc, 3, -4);
     }},
    // Cut to rectangles of every size, the clip stays a polygon built as far as it shows.
    {"cut by huge rectangles, then moved",
     [] { return CreatePolyPolygonRgn(kNested, kNestedCounts, 3, WINDING); },
     [](HDC dc) {
       IntersectClipRect(dc, -32000, -32000, 32000, 32000);
       IntersectClipRect(dc, 4, -32000, 50, 32000);
       OffsetClipRgn(dc, -2, 30);
       IntersectClipRect(dc, -32000, 35, 32000, 32000);
       OffsetClipRgn(dc, 5, -60);
       HBITMAP larger = CreateBitmap(kW * 2, kH * 3, 1, 24, nullptr);
       DeleteObject(SelectObject(dc, larger));
     }},
    {"cut, saved, moved and excluded",
     [] { return CreatePolyPolygonRgn(kNested, kNestedCounts, 3, ALTERNATE); },
     [](HDC dc) {
       IntersectClipRect(dc, 3, 5, 30000, 3100);
       SaveDC(dc);
       OffsetClipRgn(dc, 0, -2970);
       RestoreDC(dc, -1);
       OffsetClipRgn(dc, 1, -2975);
       ExcludeClipRect(dc, 20, 10, 30, 20);
     }},
    // A clip taken away stays away when more comes into view.
    {"cleared, then a larger bitmap",
     [] { return CreatePolyPolygonRgn(kNested, kNestedCounts, 3, ALTERNATE); },
     [](HDC dc) {
       SelectClipRgn(dc, 0);
       HBITMAP larger = CreateBitmap(kW * 2, kH * 3, 1, 24, nullptr);
       DeleteObject(SelectObject(dc, larger));
     }},
    {"excluded, then moved", [] { return CreatePolygonRgn(kStar, 5, ALTERNATE); },
     [](HDC dc) {
       ExcludeClipRect(dc, 0, 0, 10, 10);
       OffsetClipRgn(dc, 0, 45);
     }},
    // A larger bitmap shows more of the clip.
    {"larger bitmap", [] { return CreatePolygonRgn(kStar, 5, ALTERNATE); },
     [](HDC dc) {
       HBITMAP larger = CreateBitmap(kW * 2, kH * 3, 1, 24, nullptr);
       DeleteObject(SelectObject(dc, larger));
     }},
};

using ClipPolygon = GdiTest;

TEST_F(ClipPolygon, BuiltAsFarAsTheDcShowsItPaintsAsTheWholeRegion) {
  for (const Case& c : kCases) {
    auto paint = [&](bool wholeFirst) {
      HDC dc = CreateCompatibleDC(0);
      HGDIOBJ old = SelectObject(dc, JumbledBitmap(kW, kH, 24, 3));
      HRGN region = c.make();
      RECT box;
      if (wholeFirst) GetRgnBox(region, &box);
      const INT kind = SelectClipRgn(dc, region);
      DeleteObject(region);  // the clip is the DC's own
      c.then(dc);
      RECT clipBox;
      const INT clipKind = GetClipBox(dc, &clipBox);
      PatBlt(dc, -100, -100, 1000, 1000, DSTINVERT);
      HBITMAP bm = static_cast<HBITMAP>(SelectObject(dc, old));
      const std::vector<BYTE> bits = BitsOf(bm);
      DeleteObject(bm);
      DeleteDC(dc);
      const std::string answers = std::to_string(kind) + " " + std::to_string(clipKind) + " " +
                                  std::to_string(clipBox.left) + "," + std::to_string(clipBox.top) +
                                  "," + std::to_string(clipBox.right) + "," +
                                  std::to_string(clipBox.bottom);
      return std::make_pair(answers, bits);
    };
    const auto whole = paint(true);
    const auto shown = paint(false);
    EXPECT_EQ(shown.first, whole.first) << c.name;
    ASSERT_EQ(shown.second, whole.second)
        << c.name << ": " << FirstDifference(shown.second, whole.second);
  }
}

// A clip from the star's sixty thousand rows cut to rectangles as large is built over the
// bitmap's rows alone, however often it is cut and moved.
TEST_F(ClipPolygon, CutToHugeRectanglesItCostsWhatShows) {
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, JumbledBitmap(kW, kH, 24, 3));
  HRGN region = CreatePolygonRgn(kStar, 5, ALTERNATE);
  const uint64_t before = gdi::RasterWork();
  SelectClipRgn(dc, region);
  for (int i = 0; i < 20; ++i) {
    IntersectClipRect(dc, -32000, -32000, 32000, 32000);
    OffsetClipRgn(dc, i % 2 ? 3 : -3, i % 2 ? 5 : -5);
    PatBlt(dc, 0, 0, kW, kH, DSTINVERT);
  }
  EXPECT_LE(gdi::RasterWork() - before, 20u * 10u * kH);
  DeleteObject(region);
  DeleteObject(SelectObject(dc, old));
  DeleteDC(dc);
}

}  // namespace

// Painting a polygon region not built yet builds it only where the DC's clip shows it; the
// pixels must be those of the region built in full, frames of wide and narrow pens among them.
TEST_F(ClipPolygon, PaintedAsFarAsTheClipShowsItPaintsAsTheWholeRegion) {
  using Paint = std::function<void(HDC, HRGN, HBRUSH)>;
  const std::pair<const char*, Paint> kPaints[] = {
      {"fill", [](HDC dc, HRGN r, HBRUSH b) { FillRgn(dc, r, b); }},
      {"invert", [](HDC dc, HRGN r, HBRUSH) { InvertRgn(dc, r); }},
      {"frame", [](HDC dc, HRGN r, HBRUSH b) { FrameRgn(dc, r, b, 1, 1); }},
      {"wide frame", [](HDC dc, HRGN r, HBRUSH b) { FrameRgn(dc, r, b, 7, 3); }},
  };
  // Shapes that reach beyond the bitmap without the star's many rows, which the region built
  // in full would pay for in each case.
  static const POINT kFar[] = {
      {-3000, -2000}, {3000, 24}, {-2500, 3000}, {32, -3100}, {2900, 2900}};
  const std::pair<const char*, std::function<HRGN()>> kShapes[] = {
      {"far star", [] { return CreatePolygonRgn(kFar, 5, ALTERNATE); }},
      {"far star winding", [] { return CreatePolygonRgn(kFar, 5, WINDING); }},
      {"nested", [] { return CreatePolyPolygonRgn(kNested, kNestedCounts, 3, ALTERNATE); }},
  };
  for (const auto& [shape, make] : kShapes) {
    for (const auto& [name, paintWith] : kPaints) {
      auto paint = [&](bool wholeFirst) {
        HDC dc = CreateCompatibleDC(0);
        HGDIOBJ old = SelectObject(dc, JumbledBitmap(kW, kH, 24, 5));
        IntersectClipRect(dc, 3, 2, kW - 5, kH - 1);
        HRGN region = make();
        RECT box;
        if (wholeFirst) GetRgnBox(region, &box);
        HBRUSH brush = CreateSolidBrush(RGB(200, 30, 90));
        paintWith(dc, region, brush);
        DeleteObject(brush);
        DeleteObject(region);
        HBITMAP bm = static_cast<HBITMAP>(SelectObject(dc, old));
        const std::vector<BYTE> bits = BitsOf(bm);
        DeleteObject(bm);
        DeleteDC(dc);
        return bits;
      };
      const std::vector<BYTE> whole = paint(true);
      const std::vector<BYTE> shown = paint(false);
      ASSERT_EQ(shown, whole) << shape << ", " << name << ": " << FirstDifference(shown, whole);
    }
  }
}
