// Polygon: a list of points shared between copies and copied on write. Empty polygons made
// without a size share one static implementation. Arrays of 8188 points or more do not fit
// the allocator's 64 KB blocks and live in a locked global block.
#pragma once

#include <cstdint>

#include "kutils/point.h"
#include "kutils/rectangle.h"
#include "kutils/smallblocks.h"
#include "sharedimpl.h"

class Stream;

// From this many points on, the array is a global block.
constexpr uint16_t POLY_GLOBAL_POINTS = 8188;

struct Polygon_Impl : SmallBlockObject {
  Polygon_Impl() = default;
  Polygon_Impl(const Polygon_Impl&) = delete;
  Polygon_Impl& operator=(const Polygon_Impl&) = delete;
  ~Polygon_Impl() { FreeArray(); }

  // A copy of the points; null when the memory cannot be had.
  static Polygon_Impl* Clone(const Polygon_Impl& r);
  // A new implementation of nCount points, zero-filled or not; null without memory.
  static Polygon_Impl* Create(uint16_t nCount, bool bZero);

  // Resizes in place keeping the leading points, new ones 0; false without memory (then the
  // array is unchanged).
  [[nodiscard]] bool Resize(uint16_t nCount);
  void FreeArray();

  Point* pPoints = nullptr;
  uint16_t hMemory = 0;  // the global block of a large array, 0 for the allocator's
  uint16_t nPoints = 0;
  uint16_t nRefCount = 1;
};

class Polygon {
 public:
  Polygon();
  // nCount points at 0, 0.
  explicit Polygon(uint16_t nCount);
  Polygon(uint16_t nCount, const Point* pPoints);
  // The closed outline: left-top, right-top, right-bottom, left-bottom, left-top.
  explicit Polygon(const Rectangle& rRect);
  // An ellipse; nPoints 0 chooses a count from the radii.
  Polygon(const Point& rCenter, int32_t nRadX, int32_t nRadY, uint16_t nPoints = 0);

  void SetPoint(const Point& rPoint, uint16_t nPos);
  const Point& GetPoint(uint16_t nPos) const { return xImpl->pPoints[nPos]; }
  Point& operator[](uint16_t nPos);
  const Point* GetConstPointArray() const { return xImpl->pPoints; }
  uint16_t GetSize() const { return xImpl->nPoints; }
  void SetSize(uint16_t nCount);
  // One point at 0, 0.
  void Clear();

  void Move(int32_t nDX, int32_t nDY);
  // Turns about the centre by tenths of a degree.
  void Rotate(const Point& rCenter, int16_t nAngle10);
  // Clips against the rectangle (edges inclusive); bClosed clips the outline back to the
  // first point.
  void Clip(const Rectangle& rRect, bool bClosed = true);
  Rectangle GetBoundRect() const;

  // True only for a shared implementation: points are not compared.
  friend bool operator==(const Polygon& a, const Polygon& b) { return a.xImpl.IsSame(b.xImpl); }
  bool IsStaticEmpty() const { return xImpl->nRefCount == 0; }

  static Stream& Read(Stream& rStream, Polygon& rPoly);
  static Stream& Write(Stream& rStream, const Polygon& rPoly);

  [[nodiscard]] static bool StartStatics();
  static void EndStatics();

 private:
  void TakeNew(Polygon_Impl* p);
  SharedImpl<Polygon_Impl> xImpl;
};
