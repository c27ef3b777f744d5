// Gradient: a colour gradient fill that the output device draws and the metafile records.
// Shared between copies and copied on write; every gradient starts with its own
// implementation (there is no shared default).
#pragma once

#include <cstdint>

#include "color.h"
#include "sharedimpl.h"

enum GradientStyle : uint16_t {
  GRADIENT_LINEAR = 0,
  GRADIENT_AXIAL = 1,
  GRADIENT_RADIAL = 2,
  GRADIENT_ELLIPTICAL = 3,
  GRADIENT_SQUARE = 4,
  GRADIENT_RECT = 5,
};

struct Gradient_Impl {
  uint16_t nRefCount = 1;
  GradientStyle eStyle = GRADIENT_LINEAR;
  Color aStartColor{COL_BLACK};
  Color aEndColor{COL_WHITE};
  uint16_t nAngle = 0;   // tenths of a degree
  uint16_t nBorder = 0;  // percent, as are the rest
  uint16_t nOffsetX = 50;
  uint16_t nOffsetY = 50;
  uint16_t nStartIntensity = 100;
  uint16_t nEndIntensity = 100;
  uint16_t nSteps = 0;  // 0 = automatic
};

class Gradient {
 public:
  Gradient();
  explicit Gradient(GradientStyle eStyle);
  Gradient(GradientStyle eStyle, const Color& rStartColor, const Color& rEndColor);

  void SetStyle(GradientStyle eStyle);
  void SetStartColor(const Color& rColor);
  void SetEndColor(const Color& rColor);
  void SetAngle(uint16_t nAngle);
  void SetBorder(uint16_t nBorder);
  void SetOffsetX(uint16_t nOffset);
  void SetOffsetY(uint16_t nOffset);
  void SetStartIntensity(uint16_t nIntensity);
  void SetEndIntensity(uint16_t nIntensity);
  void SetSteps(uint16_t nSteps);

  GradientStyle GetStyle() const { return xImpl->eStyle; }
  const Color& GetStartColor() const { return xImpl->aStartColor; }
  const Color& GetEndColor() const { return xImpl->aEndColor; }
  uint16_t GetAngle() const { return xImpl->nAngle; }
  uint16_t GetBorder() const { return xImpl->nBorder; }
  uint16_t GetOffsetX() const { return xImpl->nOffsetX; }
  uint16_t GetOffsetY() const { return xImpl->nOffsetY; }
  uint16_t GetStartIntensity() const { return xImpl->nStartIntensity; }
  uint16_t GetEndIntensity() const { return xImpl->nEndIntensity; }
  uint16_t GetSteps() const { return xImpl->nSteps; }
  bool IsSameImpl(const Gradient& r) const { return xImpl.IsSame(r.xImpl); }

  friend bool operator==(const Gradient& a, const Gradient& b);

  // The stand-in used when no memory for a gradient's own implementation can be had.
  [[nodiscard]] static bool StartStatics();
  static void EndStatics();

  // A copy of its own, so that the setters that follow need no memory; false without memory
  // (the setters would then change nothing).
  [[nodiscard]] bool MakeUnique() { return xImpl.MakeUnique(); }

 private:
  Gradient_Impl* Writable();
  SharedImpl<Gradient_Impl> xImpl;
};
