// Once a DC is set up and its drawing calls have met their sizes, drawing shapes and blitting
// allocate nothing: the clip is kept, and the rasterisers and painters work in storage the
// machine keeps from call to call. Counted by this test program's own operator new.
#include <cstdlib>
#include <new>

#include "gdifixture.h"
#include "rasterpaths.h"

namespace {

// Off except around the measured calls, so that setup and the test framework's own allocations do
// not count.
bool counting = false;
size_t allocations = 0;

void* Allocate(size_t n) noexcept {
  if (counting) ++allocations;
  // malloc(0) may return null, which the throwing forms would take for a failure; a request for
  // zero bytes therefore asks for one.
  return std::malloc(n == 0 ? 1 : n);
}

void* AllocateOrThrow(size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(size_t n, std::align_val_t a) noexcept {
  if (counting) ++allocations;
  const auto align = static_cast<size_t>(a);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 70 bytes at
  // alignment 64 become 128.
  return std::aligned_alloc(align, (n + align - 1) / align * align);
}

void* AllocateAlignedOrThrow(size_t n, std::align_val_t a) {
  if (void* p = AllocateAligned(n, a)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every form, so that whatever allocates is counted and frees through the same pair.
void* operator new(size_t n) { return AllocateOrThrow(n); }
void* operator new[](size_t n) { return AllocateOrThrow(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new(size_t n, std::align_val_t a) { return AllocateAlignedOrThrow(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return AllocateAlignedOrThrow(n, a); }
void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(n, a);
}
void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(n, a);
}
// Memory from malloc and from aligned_alloc both goes back through free, so each form of delete
// can ignore the size and alignment it is given.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace win16;
using rasterpaths::Fill;
using rasterpaths::JumbledBitmap;

// The arguments are constants and the arrays lie on the stack, so a second call asks for exactly
// the sizes of the first and adds no allocation of its own. Several shapes run past the 45 by 31
// bitmap, such as the line from x = -20 to x = 60, so that clipping is exercised too.
void DrawEverything(HDC dc, HDC source) {
  const POINT star[] = {{22, 1}, {30, 29}, {4, 10}, {40, 10}, {14, 29}};
  const POINT two[] = {{1, 1}, {20, 2}, {18, 20}, {3, 15}, {10, 5}, {44, 8}, {40, 30}, {12, 26}};
  // The counts must add up to the eight points of two: PolyPolygon takes them as two closed
  // figures of four.
  const INT counts[] = {4, 4};
  const RECT r{3, 4, 30, 22};
  Rectangle(dc, 2, 3, 30, 20);
  RoundRect(dc, 2, 3, 40, 28, 12, 9);
  Ellipse(dc, -10, 20, 15, 45);
  Chord(dc, 2, 2, 42, 29, 40, 5, 3, 20);
  Pie(dc, 2, 2, 42, 29, 42, 15, 22, 2);
  Arc(dc, 20, 5, 60, 40, 20, 40, 60, 5);
  Polygon(dc, star, 5);
  PolyPolygon(dc, two, counts, 2);
  Polyline(dc, star, 5);
  MoveTo(dc, -20, 3);
  LineTo(dc, 60, 27);
  // Stock brushes are fetched inside the measured run as well, so getting one must not allocate
  // either.
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  InvertRect(dc, &r);
  SetPixel(dc, 7, 9, RGB(1, 2, 3));
  PatBlt(dc, 1, 1, 40, 20, PATINVERT);
  BitBlt(dc, 3, 2, 33, 8, source, 6, 1, SRCAND);
  // Unlike the BitBlt above, this one scales: 20 by 9 source pixels cover 40 by 25.
  StretchBlt(dc, 1, 1, 40, 25, source, 0, 0, 20, 9, 0x001B0000);
}

using RasterAlloc = GdiTest;

// Runs 3 depths by 3 pens by 3 brushes, 27 rounds with new DCs and objects in each. The unmeasured
// first drawing is repeated every round, because another depth, pen or brush may need storage that
// earlier rounds did not.
TEST_F(RasterAlloc, DrawingAgainAllocatesNothing) {
  struct PenCase {
    INT style;
    INT width;
  };
  for (WORD bits : {WORD{1}, WORD{8}, WORD{24}}) {
    for (PenCase pen : {PenCase{PS_SOLID, 0}, PenCase{PS_DOT, 0}, PenCase{PS_SOLID, 5}}) {
      for (Fill fill : {Fill::Solid, Fill::HatchClear, Fill::Colours}) {
        HDC dc = CreateCompatibleDC(0);
        HDC source = CreateCompatibleDC(0);
        HBITMAP bm = JumbledBitmap(45, 31, bits, 3);
        // The source keeps 24 bits whatever the target has, so the blits onto 1 and 8 bits must
        // convert colours.
        HBITMAP from = JumbledBitmap(45, 31, 24, 4);
        HPEN hPen = CreatePen(pen.style, pen.width, RGB(0, 160, 0));
        HBRUSH hBrush = rasterpaths::MakeBrush(fill);
        // A braced list is evaluated from left to right, so the indices used for restoring are
        // fixed: 0 bitmap, 1 pen, 2 brush, 3 source bitmap.
        HGDIOBJ olds[] = {SelectObject(dc, bm), SelectObject(dc, hPen), SelectObject(dc, hBrush),
                          SelectObject(source, from)};
        rasterpaths::SetUp(dc, fill, true, {{1, 2, 30, 25}, {28, 0, 44, 31}}, {8, 8, 20, 14});
        DrawEverything(dc, source);  // the storage grows to what these calls need
        // Reset after the first drawing, whose growth is allowed.
        allocations = 0;
        counting = true;
        DrawEverything(dc, source);
        // Switched off before the check, since building a failure message may allocate.
        counting = false;
        EXPECT_EQ(allocations, 0u) << bits << " bits, pen " << pen.style << "/" << pen.width
                                   << ", brush " << static_cast<int>(fill);
        // The earlier objects go back first: GDI objects must not be deleted while selected into a
        // DC.
        SelectObject(dc, olds[0]);
        SelectObject(dc, olds[1]);
        SelectObject(dc, olds[2]);
        SelectObject(source, olds[3]);
        for (HGDIOBJ h : {HGDIOBJ{bm}, HGDIOBJ{from}, HGDIOBJ{hPen}, HGDIOBJ{hBrush}}) {
          DeleteObject(h);
        }
        DeleteDC(source);
        DeleteDC(dc);
      }
    }
  }
}

}  // namespace
