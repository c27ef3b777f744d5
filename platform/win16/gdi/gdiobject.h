// The records behind GDI object handles. Every GDI family creates its objects here and finds
// them by handle; the families add only their creation functions and their own data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "gdi/polygonclip.h"
#include "gdi/region.h"
#include "gdi/surface.h"
#include "kutils/smallblocks.h"
#include "win16/gdi.h"

namespace win16::gdi {

enum class ObjectKind : uint8_t { Pen, Brush, Font, Bitmap, Palette, Region };
constexpr size_t kObjectKinds = 6;

struct PenObject {
  LOGPEN logPen;
};

// A pattern kept by a brush: a copy of the pattern bitmap (BS_PATTERN, a device bitmap whose
// one-bit form takes the DC's text and background colours) or of the packed DIB
// (BS_DIBPATTERN, its own colours; with DIB_PAL_COLORS the table holds palette indices).
struct BrushPattern {
  uint16_t bitCount = 0;  // 0: none
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;  // top row first
  std::vector<uint8_t> bits;
  std::vector<RGBQUAD> colors;       // for a device bitmap of 4 or 8 bits: its table now
  std::vector<uint16_t> palIndices;  // DIB_PAL_COLORS
  bool mono = false;                 // a one-bit device bitmap
};

struct BrushObject {
  LOGBRUSH logBrush;
  BrushPattern pattern;
};

// Fonts are realised on each use through the machine's font cache, so nothing but the
// logical font is kept here.
struct FontObject {
  LOGFONT logFont;
};

struct BitmapObject {
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bitCount = 0;  // 1, 4, 8 or 24, one plane
  int32_t stride = 0;     // WORD-aligned rows, top row first
  std::vector<uint8_t> bits;
  SIZE dimension;        // SetBitmapDimension, in 0.1 mm
  HDC selectedInto = 0;  // a bitmap lives in at most one memory DC
};

struct PaletteObject {
  std::vector<PALETTEENTRY> entries;
  // After realisation: the system palette index of each entry; empty when not realised.
  std::vector<uint8_t> systemIndex;
};

struct RegionObject {
  Region region;  // device units
  // A polygon's region not built yet (region is empty till then): see polygonclip.h.
  std::shared_ptr<const PolygonShape> polygon;
};

// Objects come from the small blocks: a program that changes pens and brushes often makes and
// deletes them by the thousand.
struct GdiObject : SmallBlockObject {
  HGDIOBJ handle = 0;
  bool stock = false;
  int selectCount = 0;  // DCs that have it selected now
  std::variant<PenObject, BrushObject, FontObject, BitmapObject, PaletteObject, RegionObject> data;

  ObjectKind Kind() const { return static_cast<ObjectKind>(data.index()); }
  static_assert(std::variant_size_v<decltype(data)> == kObjectKinds);
  template <class T>
  T* As() {
    return std::get_if<T>(&data);
  }
};

}  // namespace win16::gdi
