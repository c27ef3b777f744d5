// The GDI of one machine: the object table with its stock objects, the DCs, the screen
// framebuffer, the system palette and the call log.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdi/dc.h"
#include "gdi/gdiobject.h"
#include "gdi/handletable.h"
#include "gdi/scratch.h"
#include "win16/machine.h"

namespace win16::gdi {

constexpr int kSystemPaletteSize = 256;
constexpr int kStaticColors = 20;  // 10 at each end of the system palette

struct GdiState : MachineState {
  explicit GdiState(Machine& machine);
  ~GdiState() override;

  Machine& machine;

  // Objects and DCs share one handle space, as in GDI's local heap.
  HandleTable handles;
  std::array<HGDIOBJ, 17> stock{};  // by GetStockObject index; 0 where none
  HBITMAP stockBitmap = 0;          // the 1x1 mono bitmap of a fresh memory DC

  // The screen.
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  uint16_t screenBits = 24;
  int32_t screenDpi = 96;
  int32_t screenStride = 0;
  std::vector<uint8_t> screenPixels;
  bool HasPalette() const { return screenBits == 8; }

  // The system palette: the colours the 8-bit formats show, and which palette owns each
  // non-static entry (0: free).
  std::vector<RGBQUAD> systemColors;
  std::array<HPALETTE, kSystemPaletteSize> systemOwner{};

  // Objects deleted so far: what a kept pointer to an object checks before it is used again.
  uint64_t deletions = 0;

  bool logging = false;
  std::vector<std::string> log;

  // Draw through the per-pixel reference paths instead of the row operations: what the
  // tests compare the fast paths against.
  bool referenceRaster = false;
  // Buffers the drawing calls reuse, so that they allocate nothing once set up.
  RasterScratch scratch;

  // Enters a new object into the table; 0 when the handle space is full.
  HGDIOBJ Add(GdiObject object);
  // The same for a new object that is not stock.
  HGDIOBJ Add(decltype(GdiObject::data) data);
  GdiObject* Find(HGDIOBJ h) { return handles.Object(h); }
  template <class T>
  T* Find(HGDIOBJ h) {
    GdiObject* o = Find(h);
    return o ? o->As<T>() : nullptr;
  }
  Dc* NewDc(DcKind kind);

  // The surface of a bitmap and of the screen; the colour table is the bitmap format's.
  Surface SurfaceOf(BitmapObject& bm);
  Surface ScreenSurface();
  const std::vector<RGBQUAD>* TableFor(uint16_t bitCount) const;

  // Selects an object into a DC's attributes, keeping the selection counts; answers the
  // previous handle or 0.
  HGDIOBJ Select(Dc& dc, HGDIOBJ h);
  void Deselect(HGDIOBJ h, HDC from);
};

// The state of the current machine; null when no machine is alive.
GdiState* Gdi();

// A new zeroed bitmap; 0 when the size or the bit count is not possible.
HBITMAP NewBitmap(int32_t width, int32_t height, uint32_t bitCount);
// The bit count of bitmaps compatible with a DC: one for a memory DC holding a mono bitmap.
uint16_t CompatibleBitCount(HDC hdc);

// Whether the call log is on: callers that build a list for it build it only then.
bool CallLogOn();
// Appends a line to the call log when it is on.
void LogCall(const char* name, std::initializer_list<int64_t> args);
// The same for calls that pass lists (points, counts, distances): fixed arguments, then the
// list's values in order.
void LogCall(const char* name, std::initializer_list<int64_t> args,
             const std::vector<int64_t>& list);

}  // namespace win16::gdi
