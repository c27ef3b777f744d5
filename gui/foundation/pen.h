// Pen: the line style, width and colour of an output device, shared between copies and copied
// on write. Pens made without attributes share the static default (solid, black, width 0).
#pragma once

#include <cstdint>

#include "color.h"
#include "kutils/smallblocks.h"
#include "sharedimpl.h"

class ResourceId;

enum PenStyle : uint16_t {
  PEN_NULL = 0,
  PEN_SOLID = 1,
  PEN_DOT = 2,
  PEN_DASH = 3,
  PEN_DASHDOT = 4,
};

struct Pen_Impl : SmallBlockObject {
  uint16_t nRefCount = 1;
  PenStyle eStyle = PEN_SOLID;
  Color aColor{COL_BLACK};
  int32_t nWidth = 0;  // logical units; 0 is the thinnest line the device draws
};

class Pen {
 public:
  Pen();
  explicit Pen(PenStyle eStyle);
  Pen(const Color& rColor, int32_t nWidth = 0, PenStyle eStyle = PEN_SOLID);
  explicit Pen(const ResourceId& rResId);

  void SetColor(const Color& rColor);
  void SetWidth(int32_t nWidth);
  void SetStyle(PenStyle eStyle);
  const Color& GetColor() const { return xImpl->aColor; }
  int32_t GetWidth() const { return xImpl->nWidth; }
  PenStyle GetStyle() const { return xImpl->eStyle; }
  bool IsSameImpl(const Pen& r) const { return xImpl.IsSame(r.xImpl); }

  friend bool operator==(const Pen& a, const Pen& b);

  [[nodiscard]] static bool StartStatics();
  static void EndStatics();

  // A copy of its own, so that the setters that follow need no memory; false without memory
  // (the setters would then change nothing).
  [[nodiscard]] bool MakeUnique() { return xImpl.MakeUnique(); }

 private:
  Pen_Impl* Writable();
  SharedImpl<Pen_Impl> xImpl;
};
