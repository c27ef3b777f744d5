// Brush: a fill style with a foreground colour, a fill colour (the background of hatches and
// patterns), an optional bitmap and a transparency flag; shared between copies and copied on
// write. Brushes made without attributes share the static default (solid white).
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "color.h"
#include "kutils/smallblocks.h"
#include "sharedimpl.h"

class ResourceId;

enum BrushStyle : uint16_t {
  BRUSH_NULL = 0,
  BRUSH_SOLID = 1,
  BRUSH_HORZHATCH = 2,
  BRUSH_VERTHATCH = 3,
  BRUSH_CROSSHATCH = 4,
  BRUSH_DIAGCROSSHATCH = 5,
  BRUSH_UPDIAGHATCH = 6,
  BRUSH_DOWNDIAGHATCH = 7,
  // The library's own 8 x 8 patterns (bitmap resources 20000, 20010, 20020).
  BRUSH_PATTERN1 = 8,
  BRUSH_PATTERN2 = 9,
  BRUSH_PATTERN3 = 10,
  BRUSH_BITMAP = 11,
};

struct Brush_Impl : SmallBlockObject {
  uint16_t nRefCount = 1;
  Color aColor{COL_WHITE};
  Color aFillColor{COL_WHITE};
  Bitmap aBitmap;
  BrushStyle eStyle = BRUSH_SOLID;
  uint8_t bTransparent = 0;
};

class Brush {
 public:
  Brush();
  explicit Brush(BrushStyle eStyle);
  // Fill colour white, transparent.
  Brush(const Color& rColor, BrushStyle eStyle);
  // Not transparent.
  Brush(const Color& rColor, const Color& rFillColor, BrushStyle eStyle);
  explicit Brush(const Bitmap& rBitmap);
  explicit Brush(const ResourceId& rResId);

  void SetColor(const Color& rColor);
  void SetFillColor(const Color& rColor);
  void SetStyle(BrushStyle eStyle);
  // Also sets the bitmap style.
  void SetBitmap(const Bitmap& rBitmap);
  void SetTransparent(bool bTransparent);

  const Color& GetColor() const { return xImpl->aColor; }
  const Color& GetFillColor() const { return xImpl->aFillColor; }
  const Bitmap& GetBitmap() const { return xImpl->aBitmap; }
  BrushStyle GetStyle() const { return xImpl->eStyle; }
  bool GetTransparentFlag() const { return xImpl->bTransparent != 0; }
  // A null brush always is, a solid one never; the others by the flag.
  bool IsTransparent() const;
  // Hatches and the library's patterns.
  bool IsHatched() const;
  bool IsSameImpl(const Brush& r) const { return xImpl.IsSame(r.xImpl); }

  friend bool operator==(const Brush& a, const Brush& b);

  [[nodiscard]] static bool StartStatics();
  static void EndStatics();

  // A copy of its own, so that the setters that follow need no memory; false without memory
  // (the setters would then change nothing).
  [[nodiscard]] bool MakeUnique() { return xImpl.MakeUnique(); }

 private:
  Brush_Impl* Writable();
  SharedImpl<Brush_Impl> xImpl;
};
