// PolyPolygon: a list of polygons (each sharing its points with the polygon it was made
// from), itself shared between copies and copied on write. It holds at most 0x3FF0 polygons.
#pragma once

#include <cstdint>

#include "kutils/rectangle.h"
#include "polygon.h"

class Stream;

constexpr uint16_t POLYPOLY_MAXCOUNT = 0x3FF0;
constexpr uint16_t POLYPOLY_APPEND = 0xFFFF;

struct PolyPolygon_Impl {
  PolyPolygon_Impl(uint16_t nInitSize, uint16_t nResizeBy) : nSize(nInitSize), nResize(nResizeBy) {}
  PolyPolygon_Impl(const PolyPolygon_Impl&) = delete;
  PolyPolygon_Impl& operator=(const PolyPolygon_Impl&) = delete;
  ~PolyPolygon_Impl() { DestroyAll(); }

  // Copies every polygon value (their points stay shared); null without memory.
  static PolyPolygon_Impl* Clone(const PolyPolygon_Impl& r);
  void DestroyAll();
  // Room for one more; false when the list is full or no memory can be had.
  [[nodiscard]] bool Reserve();

  Polygon** pPolyAry = nullptr;
  uint16_t nCount = 0;
  uint16_t nRefCount = 1;
  uint16_t nSize;    // the capacity of the array
  uint16_t nResize;  // its growth step
};

class PolyPolygon {
 public:
  explicit PolyPolygon(uint16_t nInitSize = 16, uint16_t nResize = 16);
  explicit PolyPolygon(const Polygon& rPoly);
  // nPoly polygons from consecutive runs of pPoints, each pPointCounts[i] long.
  PolyPolygon(uint16_t nPoly, const uint16_t* pPointCounts, const Point* pPoints);

  // A position beyond the count appends. Refused when the list is full.
  void Insert(const Polygon& rPoly, uint16_t nPos = POLYPOLY_APPEND);
  void Remove(uint16_t nPos);
  void Replace(const Polygon& rPoly, uint16_t nPos);
  const Polygon& GetObject(uint16_t nPos) const { return *xImpl->pPolyAry[nPos]; }
  Polygon& operator[](uint16_t nPos);
  uint16_t Count() const { return xImpl ? xImpl->nCount : 0; }
  void Clear();

  void Move(int32_t nDX, int32_t nDY);
  void Rotate(const Point& rCenter, int16_t nAngle10);
  // Clips every polygon as closed and drops those left with two points or fewer.
  void Clip(const Rectangle& rRect);
  Rectangle GetBoundRect() const;

  friend bool operator==(const PolyPolygon& a, const PolyPolygon& b) {
    return a.xImpl.IsSame(b.xImpl);
  }

  static Stream& Read(Stream& rStream, PolyPolygon& rPolyPoly);
  static Stream& Write(Stream& rStream, const PolyPolygon& rPolyPoly);

 private:
  [[nodiscard]] bool MakeUnique();
  SharedImpl<PolyPolygon_Impl> xImpl;
};
