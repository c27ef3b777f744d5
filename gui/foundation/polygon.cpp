/*
 * Holds point lists in shared implementations that are copied before a write, and builds,
 * transforms, clips and streams them. Polygon_Impl owns the array, which comes from the small
 * allocator or from a locked global block depending on the count. Clipping sends the points
 * through two chained stages, one per axis, into a collector whose result replaces the polygon.
 * Where memory runs out, the modifying methods keep the old points, while the constructors fall
 * back to the static empty implementation.
 */
#include "polygon.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kutils/allocation.h"
#include "kutils/biginteger.h"
#include "kutils/globalmemory.h"
#include "kutils/stream.h"

namespace {

StaticImpl<Polygon_Impl> aStaticEmpty;

// Coordinates that fit the 16-bit runs of the compact stream form.
bool Fits16(const Point& r) {
  return r.X() >= -32767 && r.X() <= 32767 && r.Y() >= -32767 && r.Y() <= 32767;
}

// Converting a double outside the int32_t range is undefined, so both limits are tested before the
// cast. Inside the range the cast cuts toward zero.
int32_t ClampToInt32(double f) {
  if (f >= 2147483647.0) return INT32_MAX;
  if (f <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(f);
}

}  // namespace

// ---- The implementation --------------------------------------------------------------

Polygon_Impl* Polygon_Impl::Create(uint16_t nCount, bool bZero) {
  Polygon_Impl* p = new (std::nothrow) Polygon_Impl;
  if (!p || nCount == 0) return p;
  uint32_t nBytes = uint32_t{nCount} * sizeof(Point);
  // The largest array on this side is 8187 points of 8 bytes, 65496 bytes, which still fits the
  // 16-bit size passed to the allocator.
  if (nCount < POLY_GLOBAL_POINTS) {
    p->pPoints = static_cast<Point*>(Allocate(static_cast<uint16_t>(nBytes)));
  } else {
    GlobalMemoryProvider& rMem = GetGlobalMemory();
    uint16_t nFlags = GLOBALMEM_MOVEABLE | (bZero ? GLOBALMEM_ZEROINIT : 0);
    p->hMemory = rMem.Alloc(nFlags, nBytes);
    if (p->hMemory) {
      p->pPoints = static_cast<Point*>(rMem.Lock(p->hMemory));
      // A block that cannot be locked is given back at once, and the null array then makes the
      // whole creation fail below.
      if (!p->pPoints) {
        rMem.Free(p->hMemory);
        p->hMemory = 0;
      }
    }
  }
  if (!p->pPoints) {
    delete p;
    return nullptr;
  }
  p->nPoints = nCount;
  return p;
}

Polygon_Impl* Polygon_Impl::Clone(const Polygon_Impl& r) {
  Polygon_Impl* p = Create(r.nPoints, false);
  if (p && r.nPoints) std::memcpy(p->pPoints, r.pPoints, r.nPoints * sizeof(Point));
  return p;
}

// hMemory tells where the array came from and so how it must go back: a global block is unlocked
// and freed, anything else returns to the allocator. All fields are reset, so a second call does
// nothing.
void Polygon_Impl::FreeArray() {
  if (hMemory) {
    GetGlobalMemory().Unlock(hMemory);
    GetGlobalMemory().Free(hMemory);
  } else if (pPoints) {
    ::Free(pPoints);
  }
  pPoints = nullptr;
  hMemory = 0;
  nPoints = 0;
}

// Builds the new array in a temporary implementation and swaps it in, so a failure leaves this
// object untouched. The reference count stays as it is; the caller must be the only holder, since
// the others would see the new size too.
bool Polygon_Impl::Resize(uint16_t nCount) {
  if (nCount == nPoints) return true;
  Polygon_Impl* pNew = Create(nCount, true);
  if (!pNew) return false;
  uint16_t nKeep = std::min(nCount, nPoints);
  if (nKeep) std::memcpy(pNew->pPoints, pPoints, nKeep * sizeof(Point));
  FreeArray();
  // FreeArray left null and 0 here, so after the swap the temporary owns nothing and deleting it
  // frees no points.
  std::swap(pPoints, pNew->pPoints);
  std::swap(hMemory, pNew->hMemory);
  nPoints = nCount;
  delete pNew;
  return true;
}

// ---- Construction ------------------------------------------------------------------

void Polygon::TakeNew(Polygon_Impl* p) { xImpl.Reset(p ? p : aStaticEmpty.Get()); }

Polygon::Polygon() : xImpl(aStaticEmpty.Get()) {}

Polygon::Polygon(uint16_t nCount) {
  TakeNew(nCount ? Polygon_Impl::Create(nCount, true) : nullptr);
}

Polygon::Polygon(uint16_t nCount, const Point* pPoints) {
  Polygon_Impl* p = nCount ? Polygon_Impl::Create(nCount, false) : nullptr;
  if (p) std::memcpy(p->pPoints, pPoints, nCount * sizeof(Point));
  TakeNew(p);
}

Polygon::Polygon(const Rectangle& rRect) {
  if (rRect.IsEmpty()) {
    TakeNew(nullptr);
    return;
  }
  Polygon_Impl* p = Polygon_Impl::Create(5, false);
  if (p) {
    p->pPoints[0] = rRect.TopLeft();
    p->pPoints[1] = rRect.TopRight();
    p->pPoints[2] = rRect.BottomRight();
    p->pPoints[3] = rRect.BottomLeft();
    p->pPoints[4] = rRect.TopLeft();
  }
  TakeNew(p);
}

Polygon::Polygon(const Point& rCenter, int32_t nRadX, int32_t nRadY, uint16_t nPoints) {
  // A negative radius counts as none.
  int64_t nRX = std::max<int32_t>(nRadX, 0);
  int64_t nRY = std::max<int32_t>(nRadY, 0);
  if (nRX == 0 || nRY == 0) {
    TakeNew(nullptr);
    return;
  }
  // The count is rounded up to a multiple of 4 so that the quadrants match. Radii 3 and 2 give 3 *
  // 4 = 12; radii 100 and 50 give ln(150) * 16, cut to 80; a requested 10 becomes 12. The cap
  // 0xFFFC is the largest 16-bit multiple of 4.
  int64_t nCount = nPoints;
  if (nCount == 0) {
    if (nRX < 4 && nRY < 4)
      nCount = std::max(nRX, nRY) * 4;
    else
      nCount = static_cast<int64_t>(std::log(static_cast<double>(nRX + nRY)) * 16.0);
  }
  nCount = std::min<int64_t>((nCount + 3) & ~int64_t{3}, 0xFFFC);
  Polygon_Impl* p = Polygon_Impl::Create(static_cast<uint16_t>(nCount), false);
  if (p) {
    const int64_t nQuarter = nCount / 4;
    const int64_t nHalf = nCount / 2;
    const double fStep = (M_PI / 2.0) / static_cast<double>(nQuarter);
    const int64_t nCX = rCenter.X();
    const int64_t nCY = rCenter.Y();
    Point* pPt = p->pPoints;
    // Only one quadrant is computed and mirrored into the other three, two of them filled
    // backwards to keep the outline in order. With 12 points nQuarter is 3 and nHalf is 6, so i =
    // 1 writes the places 1, 4, 7 and 10.
    for (int64_t i = 0; i < nQuarter; ++i) {
      double fAngle = static_cast<double>(i) * fStep;
      int64_t nOX = static_cast<int64_t>(static_cast<double>(nRX) * std::cos(fAngle));
      int64_t nOY = -static_cast<int64_t>(static_cast<double>(nRY) * std::sin(fAngle));
      // A huge ellipse around a far centre reaches past the coordinates: saturate.
      auto At = [](int64_t x, int64_t y) {
        return Point(ClampToInt32(static_cast<double>(x)), ClampToInt32(static_cast<double>(y)));
      };
      pPt[i] = At(nCX + nOX, nCY + nOY);
      pPt[nHalf - i - 1] = At(nCX - nOX, nCY + nOY);
      pPt[nHalf + i] = At(nCX - nOX, nCY - nOY);
      pPt[nCount - i - 1] = At(nCX + nOX, nCY - nOY);
    }
  }
  TakeNew(p);
}

// ---- Points ------------------------------------------------------------------------

void Polygon::SetPoint(const Point& rPoint, uint16_t nPos) {
  // nPos must lie below the size. Without memory for a copy the point is not set.
  if (xImpl.MakeUnique()) xImpl->pPoints[nPos] = rPoint;
}

Point& Polygon::operator[](uint16_t nPos) {
  // Without memory for a copy the write would reach the other holders: it goes nowhere.
  if (!xImpl.MakeUnique()) {
    static thread_local Point aScratch;
    aScratch = Point();
    return aScratch;
  }
  return xImpl->pPoints[nPos];
}

void Polygon::SetSize(uint16_t nCount) {
  if (nCount == GetSize()) return;
  // A count of 1 means no other holder, so the array may change in place. Shared implementations,
  // and the static one with its count of 0, must stay as they are and are replaced by a new one.
  if (xImpl->nRefCount == 1) {
    // Without memory the polygon keeps its size.
    static_cast<void>(xImpl->Resize(nCount));
    return;
  }
  Polygon_Impl* p = Polygon_Impl::Create(nCount, true);
  if (!p) return;
  uint16_t nKeep = std::min(nCount, GetSize());
  if (nKeep) std::memcpy(p->pPoints, xImpl->pPoints, nKeep * sizeof(Point));
  xImpl.Reset(p);
}

void Polygon::Clear() {
  Polygon_Impl* p = Polygon_Impl::Create(1, true);
  TakeNew(p);
}

void Polygon::Move(int32_t nDX, int32_t nDY) {
  if ((nDX == 0 && nDY == 0) || GetSize() == 0 || !xImpl.MakeUnique()) return;
  for (uint16_t i = 0; i < xImpl->nPoints; ++i) xImpl->pPoints[i].Move(nDX, nDY);
}

void Polygon::Rotate(const Point& rCenter, int16_t nAngle10) {
  // The remainder keeps the sign in C++, so 3600 is added before the second one: -900 becomes
  // 2700. Full turns end as 0 and return without making a copy.
  int32_t nAngle = ((nAngle10 % 3600) + 3600) % 3600;
  if (nAngle == 0 || GetSize() == 0 || !xImpl.MakeUnique()) return;
  const double fAngle = nAngle * 0.001745329251994;
  const double fCos = std::cos(fAngle);
  const double fSin = std::sin(fAngle);
  const double fCX = rCenter.X();
  const double fCY = rCenter.Y();
  for (uint16_t i = 0; i < xImpl->nPoints; ++i) {
    Point& r = xImpl->pPoints[i];
    // Both distances are taken before r.X() is overwritten, because the new Y needs the old X.
    // Adding 0.5 before floor rounds to the nearest integer. With 900 about 0, 0 the point 10, 0
    // goes to 0, -10: counterclockwise where Y grows downward.
    double fDX = r.X() - fCX;
    double fDY = r.Y() - fCY;
    r.X() = ClampToInt32(fCX + std::floor(fDX * fCos + fDY * fSin + 0.5));
    r.Y() = ClampToInt32(fCY - std::floor(fDX * fSin - fDY * fCos + 0.5));
  }
}

Rectangle Polygon::GetBoundRect() const {
  uint16_t n = GetSize();
  if (n == 0) return Rectangle();
  const Point* p = xImpl->pPoints;
  int32_t nLeft = p[0].X(), nRight = p[0].X(), nTop = p[0].Y(), nBottom = p[0].Y();
  for (uint16_t i = 1; i < n; ++i) {
    nLeft = std::min(nLeft, p[i].X());
    nRight = std::max(nRight, p[i].X());
    nTop = std::min(nTop, p[i].Y());
    nBottom = std::max(nBottom, p[i].Y());
  }
  return Rectangle(nLeft, nTop, nRight, nBottom);
}

// ---- Clipping ----------------------------------------------------------------------

namespace {

// The link between the clipping steps: Put hands over the next outline point, Close says that no
// more follow.
class ClipSink {
 public:
  virtual void Put(const Point& r) = 0;
  virtual void Close() = 0;

 protected:
  // Protected and not virtual: a sink cannot be deleted through this base, and the steps live as
  // locals of Polygon::Clip.
  ~ClipSink() = default;
};

// Gathers the clipped outline, dropping repeats of the previous point.
class ClipCollector final : public ClipSink {
 public:
  explicit ClipCollector(uint32_t nNewCapacity) { Grow(std::max<uint32_t>(nNewCapacity, 4)); }
  ~ClipCollector() { delete[] pPoints; }
  void Put(const Point& r) override {
    if (!bOk || (nCount && pPoints[nCount - 1] == r)) return;
    // Counts are 16-bit: an outline past that is cut off there.
    if (nCount == 0xFFFF) return;
    // The capacity doubles up to the 16-bit limit, so 40000 grows to 65535. If that fails, bOk
    // turns false and later points are ignored.
    if (nCount == nCapacity && !Grow(std::min<uint32_t>(nCapacity * 2, 0xFFFF))) return;
    pPoints[nCount++] = r;
  }
  void Close() override {}
  bool IsOk() const { return bOk; }
  uint16_t Count() const { return static_cast<uint16_t>(nCount); }
  const Point* Points() const { return pPoints; }

 private:
  bool Grow(uint32_t nNewCapacity) {
    Point* p = new (std::nothrow) Point[nNewCapacity];
    if (!p) {
      bOk = false;
      return false;
    }
    std::copy(pPoints, pPoints + nCount, p);
    delete[] pPoints;
    pPoints = p;
    nCapacity = nNewCapacity;
    return true;
  }
  Point* pPoints = nullptr;
  uint32_t nCount = 0;
  uint32_t nCapacity = 0;
  bool bOk = true;
};

// value0 + (edge - along0) * (value1 - value0) / (along1 - along0), exact past 32 bits.
int32_t CrossValue(int64_t nEdge, int64_t nAlong0, int64_t nAlong1, int64_t nValue0,
                   int64_t nValue1) {
  // Besides saving work, this keeps nMagB from being 0 in the division below.
  if (nValue1 == nValue0) return static_cast<int32_t>(nValue0);
  int64_t nA = nEdge - nAlong0;
  int64_t nB = nValue1 - nValue0;
  int64_t nD = nAlong1 - nAlong0;
  int64_t nMagA = nA < 0 ? -nA : nA;
  int64_t nMagB = nB < 0 ? -nB : nB;
  int64_t nQuot;
  // Dividing tests whether the product stays within 31 bits. Then plain integers do, and the
  // quotient is cut toward zero: edge 10 on a line from 0 to 20 with values from 0 to 5 gives 10 *
  // 5 / 20 = 2. nD is not 0, since the two ends lie on different sides of the edge.
  if (nMagA <= 0x7FFFFFFF / nMagB) {
    nQuot = nA * nB / nD;
  } else {
    // The nearest integer, halves toward +infinity: floor((2ab + d) / 2d) with d > 0.
    BigInteger aNum = BigInteger(nA) * BigInteger(nB);
    BigInteger aDen(nD);
    if (aDen.IsNegative()) {
      aNum = -aNum;
      aDen = -aDen;
    }
    BigInteger aTop = aNum * BigInteger(2) + aDen;
    BigInteger aBottom = aDen * BigInteger(2);
    BigInteger aQ = aTop / aBottom;
    // Takes a quotient that was cut toward zero down to the floor: -7 / 4 gives -1 and becomes -2.
    if (aTop.IsNegative() && !(aTop % aBottom).IsZero()) aQ -= BigInteger(1);
    nQuot = aQ.ToInt32();
  }
  return static_cast<int32_t>(nValue0 + nQuot);
}

// One edge pair of the pipeline: x (left and right) or y (top and bottom).
class ClipStage final : public ClipSink {
 public:
  ClipStage(bool bNewXAxis, int32_t nNewMin, int32_t nNewMax, ClipSink& rNewNext)
      : bXAxis(bNewXAxis), nMin(nNewMin), nMax(nNewMax), rNext(rNewNext) {}

  void Put(const Point& r) override {
    // The code is 0 inside, or one value below the range and another above it. Together with the
    // previous point's code it decides what the segment adds: nothing when both ends lie beyond
    // the same edge, otherwise the crossings, followed by the new point if that is inside.
    int nCode = Code(r);
    if (bFirst) {
      bFirst = false;
      aFirst = aLast = r;
      nFirstCode = nLastCode = nCode;
      if (nCode == 0) rNext.Put(r);
      return;
    }
    if (r == aLast) return;
    if (nCode != 0) {
      if (nLastCode == nCode) {
      } else if (nLastCode != 0) {
        // The segment jumps from one outer side to the other and crosses both edges. The edge of
        // the old side comes first, to keep the direction: for x from 0 to 10, the line from -10,
        // 0 to 20, 30 adds 0, 10 and then 10, 20.
        rNext.Put(Cross(aLast, r, nLastCode));
        rNext.Put(Cross(aLast, r, nCode));
      } else {
        rNext.Put(Cross(aLast, r, nCode));
      }
    } else {
      if (nLastCode != 0) rNext.Put(Cross(aLast, r, nLastCode));
      rNext.Put(r);
    }
    aLast = r;
    nLastCode = nCode;
  }

  void Close() override {
    // Feeding the first point again clips the closing edge. With equal codes that edge has no
    // crossing to add. The next sink is closed only afterwards, because this call can still send
    // it points.
    if (!bFirst && nFirstCode != nLastCode) Put(aFirst);
    rNext.Close();
  }

 private:
  int32_t Along(const Point& r) const { return bXAxis ? r.X() : r.Y(); }
  int Code(const Point& r) const {
    int32_t n = Along(r);
    // Both comparisons are strict, so points on an edge count as inside.
    if (n < nMin) return bXAxis ? 1 : 2;
    if (n > nMax) return bXAxis ? 4 : 8;
    return 0;
  }
  Point Cross(const Point& r0, const Point& r1, int nCode) const {
    int32_t nEdge = (nCode == 1 || nCode == 2) ? nMin : nMax;
    if (bXAxis) return Point(nEdge, CrossValue(nEdge, r0.X(), r1.X(), r0.Y(), r1.Y()));
    return Point(CrossValue(nEdge, r0.Y(), r1.Y(), r0.X(), r1.X()), nEdge);
  }

  bool bXAxis;
  int32_t nMin;
  int32_t nMax;
  ClipSink& rNext;
  bool bFirst = true;
  Point aFirst;
  Point aLast;
  int nFirstCode = 0;
  int nLastCode = 0;
};

}  // namespace

void Polygon::Clip(const Rectangle& rRect, bool bClosed) {
  uint16_t n = GetSize();
  if (n == 0) return;
  Rectangle aRect(rRect);
  aRect.Justify();
  ClipCollector aCollector(n);
  // The chain is built from its end, as each stage refers to the one after it. Points are first
  // clipped at top and bottom, then at left and right, then collected.
  ClipStage aXStage(true, aRect.Left(), aRect.Right(), aCollector);
  ClipStage aYStage(false, aRect.Top(), aRect.Bottom(), aXStage);
  const Point* p = xImpl->pPoints;
  if (aRect.IsEmpty()) {
    // Nothing lies inside an empty rectangle.
  } else {
    for (uint16_t i = 0; i < n; ++i) aYStage.Put(p[i]);
    // An outline that repeats its first point at the end is closed even if the caller did not ask
    // for it.
    if (bClosed || p[n - 1] == p[0])
      aYStage.Close();
    else
      aCollector.Close();
  }
  // An incomplete outline is thrown away and the polygon keeps its points.
  if (!aCollector.IsOk()) return;
  *this = Polygon(aCollector.Count(), aCollector.Points());
}

// ---- Streams -----------------------------------------------------------------------

Stream& Polygon::Read(Stream& rStream, Polygon& rPoly) {
  uint16_t nCount = 0;
  rStream >> nCount;
  const bool bCompact = rStream.GetCompressMode() == COMPRESSMODE_FULL;
  // Every point takes at least 4 bytes (8 outside the compact form): a count beyond the bytes
  // left cannot be right and allocates nothing.
  uint32_t nLeast = uint32_t{nCount} * (bCompact ? 4 : 8);
  if (rStream.IsEof() || rStream.HasError() || nLeast > rStream.Remaining()) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    rPoly = Polygon();
    return rStream;
  }
  if (nCount == 0) {
    rPoly = Polygon();
    return rStream;
  }
  // An implementation without other holders is resized and reused. If that fails, a fresh one is
  // tried; that falls back to the empty polygon, which the size check below detects.
  if (rPoly.xImpl->nRefCount == 1) {
    if (!rPoly.xImpl->Resize(nCount)) rPoly = Polygon(nCount);
  } else {
    rPoly = Polygon(nCount);
  }
  if (rPoly.GetSize() != nCount) {
    rStream.SetError(ERRCODE_IO_NOMEMORY);
    rPoly = Polygon();
    return rStream;
  }
  Point* pPt = rPoly.xImpl->pPoints;
  bool bOk = true;
  if (bCompact) {
    uint32_t nDone = 0;
    while (bOk && nDone < nCount) {
      uint8_t nShort = 0;
      uint16_t nRun = 0;
      rStream >> nShort >> nRun;
      // A run beyond the count would write past the array.
      if (rStream.IsEof() || rStream.HasError() || nRun == 0 || nRun > nCount - nDone) {
        bOk = false;
        break;
      }
      for (uint16_t i = 0; i < nRun; ++i, ++nDone) {
        if (nShort) {
          int16_t nX = 0, nY = 0;
          rStream >> nX >> nY;
          pPt[nDone] = Point(nX, nY);
        } else {
          int32_t nX = 0, nY = 0;
          rStream >> nX >> nY;
          pPt[nDone] = Point(nX, nY);
        }
      }
    }
  } else {
    for (uint16_t i = 0; i < nCount; ++i) {
      int32_t nX = 0, nY = 0;
      rStream >> nX >> nY;
      pPt[i] = Point(nX, nY);
    }
  }
  // A failed read leaves an empty polygon, not one with some of its points filled.
  if (!bOk || rStream.IsEof() || rStream.HasError()) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    rPoly = Polygon();
  }
  return rStream;
}

Stream& Polygon::Write(Stream& rStream, const Polygon& rPoly) {
  const uint16_t nCount = rPoly.GetSize();
  const Point* p = rPoly.GetConstPointArray();
  rStream << nCount;
  if (rStream.GetCompressMode() == COMPRESSMODE_FULL) {
    uint16_t i = 0;
    // Neighbouring points of the same kind form a run: a byte for the kind, a 16-bit length, then
    // the coordinates. The points 1, 1 and 2, 2 and 100000, 0 give a short run of 3 + 8 bytes and
    // a long one of 3 + 8 bytes.
    while (i < nCount) {
      const bool bShort = Fits16(p[i]);
      uint16_t nEnd = i + 1;
      while (nEnd < nCount && Fits16(p[nEnd]) == bShort) ++nEnd;
      rStream << static_cast<uint8_t>(bShort ? 1 : 0) << static_cast<uint16_t>(nEnd - i);
      for (; i < nEnd; ++i) {
        if (bShort)
          rStream << static_cast<int16_t>(p[i].X()) << static_cast<int16_t>(p[i].Y());
        else
          rStream << p[i].X() << p[i].Y();
      }
    }
  } else {
    // In the little-endian format these are the bytes of the array as they stand.
    for (uint16_t i = 0; i < nCount; ++i) rStream << p[i].X() << p[i].Y();
  }
  return rStream;
}

bool Polygon::StartStatics() { return aStaticEmpty.Get() != nullptr; }
void Polygon::EndStatics() { aStaticEmpty.Free(); }
