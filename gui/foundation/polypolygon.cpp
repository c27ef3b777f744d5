/*
 * Keeps an ordered list of polygons in an implementation that is shared between copies until one
 * of them changes. The list holds pointers to polygons it owns, and these share their points in
 * turn, so copying a list copies handles rather than points. The changing methods call MakeUnique
 * first and then work on the array, which Reserve creates on first need. The implementation can be
 * null when memory was short at construction, which is why many methods test for it.
 */
#include "polypolygon.h"

#include <algorithm>
#include <cstring>

#include "kutils/stream.h"

namespace {

// At least 1, because a first array of size 0 would have no place to insert into and a step of 0
// would never enlarge it.
uint16_t ClampSize(uint16_t n) { return std::clamp<uint16_t>(n, 1, POLYPOLY_MAXCOUNT); }

}  // namespace

// ---- The implementation --------------------------------------------------------------

PolyPolygon_Impl* PolyPolygon_Impl::Clone(const PolyPolygon_Impl& r) {
  PolyPolygon_Impl* p = new (std::nothrow) PolyPolygon_Impl(r.nSize, r.nResize);
  if (!p || !r.pPolyAry) return p;
  p->pPolyAry = new (std::nothrow) Polygon*[r.nSize];
  if (!p->pPolyAry) {
    delete p;
    return nullptr;
  }
  for (uint16_t i = 0; i < r.nCount; ++i) {
    p->pPolyAry[i] = new (std::nothrow) Polygon(*r.pPolyAry[i]);
    if (!p->pPolyAry[i]) {
      delete p;
      return nullptr;
    }
    // Raised with each polygon made, so that code walking the list by nCount, as DestroyAll does,
    // meets only filled places.
    p->nCount = static_cast<uint16_t>(i + 1);
  }
  return p;
}

void PolyPolygon_Impl::DestroyAll() {
  for (uint16_t i = 0; i < nCount; ++i) delete pPolyAry[i];
  delete[] pPolyAry;
  pPolyAry = nullptr;
  nCount = 0;
}

// Makes room for one more pointer. Until the first call nSize is only the planned size; later a
// full array grows by nResize, so 16 places with a step of 16 become 32. On failure the old array
// stays.
bool PolyPolygon_Impl::Reserve() {
  if (nCount >= POLYPOLY_MAXCOUNT) return false;
  if (pPolyAry && nCount < nSize) return true;
  uint16_t nNewSize =
      pPolyAry
          ? static_cast<uint16_t>(std::min<uint32_t>(uint32_t{nSize} + nResize, POLYPOLY_MAXCOUNT))
          : nSize;
  Polygon** pNew = new (std::nothrow) Polygon*[nNewSize];
  if (!pNew) return false;
  if (nCount) std::memcpy(pNew, pPolyAry, nCount * sizeof(Polygon*));
  delete[] pPolyAry;
  pPolyAry = pNew;
  nSize = nNewSize;
  return true;
}

// ---- The value ---------------------------------------------------------------------

PolyPolygon::PolyPolygon(uint16_t nInitSize, uint16_t nResize)
    : xImpl(new (std::nothrow) PolyPolygon_Impl(ClampSize(nInitSize), ClampSize(nResize))) {}

PolyPolygon::PolyPolygon(const Polygon& rPoly) : PolyPolygon(16, 16) {
  if (!xImpl || rPoly.GetSize() == 0) return;
  // The array does not exist yet, so this makes Reserve allocate a single place.
  xImpl->nSize = 1;
  Insert(rPoly);
}

PolyPolygon::PolyPolygon(uint16_t nPoly, const uint16_t* pPointCounts, const Point* pPoints)
    : PolyPolygon(std::min(nPoly, POLYPOLY_MAXCOUNT), 16) {
  if (!xImpl) return;
  nPoly = std::min(nPoly, POLYPOLY_MAXCOUNT);
  for (uint16_t i = 0; i < nPoly; ++i) {
    Insert(Polygon(pPointCounts[i], pPoints));
    // The points of all polygons lie one after another: counts of 3 and 4 take the points 0 to 2
    // and 3 to 6.
    pPoints += pPointCounts[i];
  }
}

bool PolyPolygon::MakeUnique() { return xImpl.MakeUnique(); }

void PolyPolygon::Insert(const Polygon& rPoly, uint16_t nPos) {
  if (!xImpl || xImpl->nCount >= POLYPOLY_MAXCOUNT || !MakeUnique()) return;
  PolyPolygon_Impl& r = *xImpl;
  // The copy and the room are both obtained before anything moves, so a failure leaves the order
  // intact.
  Polygon* pNew = new (std::nothrow) Polygon(rPoly);
  if (!pNew) return;
  if (!r.Reserve()) {
    delete pNew;
    return;
  }
  // A position past the end appends.
  nPos = std::min(nPos, r.nCount);
  std::memmove(r.pPolyAry + nPos + 1, r.pPolyAry + nPos, (r.nCount - nPos) * sizeof(Polygon*));
  r.pPolyAry[nPos] = pNew;
  ++r.nCount;
}

void PolyPolygon::Remove(uint16_t nPos) {
  if (!xImpl || nPos >= Count() || !MakeUnique()) return;
  PolyPolygon_Impl& r = *xImpl;
  delete r.pPolyAry[nPos];
  std::memmove(r.pPolyAry + nPos, r.pPolyAry + nPos + 1, (r.nCount - nPos - 1) * sizeof(Polygon*));
  --r.nCount;
}

void PolyPolygon::Replace(const Polygon& rPoly, uint16_t nPos) {
  if (!xImpl || nPos >= Count() || !MakeUnique()) return;
  *xImpl->pPolyAry[nPos] = rPoly;
}

Polygon& PolyPolygon::operator[](uint16_t nPos) {
  // Without memory for a copy the polygon stays shared: a polygon has no scratch to lend that
  // would outlive the library's statics.
  static_cast<void>(MakeUnique());
  return *xImpl->pPolyAry[nPos];
}

void PolyPolygon::Clear() {
  if (!xImpl) return;
  // The only holder empties its list in place; otherwise a new empty one is taken and the other
  // holders keep theirs.
  if (xImpl->nRefCount == 1) {
    xImpl->DestroyAll();
    xImpl->nSize = xImpl->nResize;
    return;
  }
  uint16_t nResize = xImpl->nResize;
  PolyPolygon_Impl* p = new (std::nothrow) PolyPolygon_Impl(nResize, nResize);
  if (p) xImpl.Reset(p);
}

void PolyPolygon::Move(int32_t nDX, int32_t nDY) {
  if ((nDX == 0 && nDY == 0) || Count() == 0 || !MakeUnique()) return;
  for (uint16_t i = 0; i < Count(); ++i) xImpl->pPolyAry[i]->Move(nDX, nDY);
}

void PolyPolygon::Rotate(const Point& rCenter, int16_t nAngle10) {
  if (nAngle10 % 3600 == 0 || Count() == 0 || !MakeUnique()) return;
  for (uint16_t i = 0; i < Count(); ++i) xImpl->pPolyAry[i]->Rotate(rCenter, nAngle10);
}

void PolyPolygon::Clip(const Rectangle& rRect) {
  if (Count() == 0 || !MakeUnique()) return;
  for (uint16_t i = 0; i < Count(); ++i) xImpl->pPolyAry[i]->Clip(rRect, true);
  // Runs backwards because Remove moves the later polygons down. What clipping left with two
  // points or fewer encloses no area and is dropped.
  for (uint16_t i = Count(); i-- > 0;)
    if (xImpl->pPolyAry[i]->GetSize() <= 2) Remove(i);
}

Rectangle PolyPolygon::GetBoundRect() const {
  Rectangle aBound;
  for (uint16_t i = 0; xImpl && i < Count(); ++i) {
    const Polygon& r = *xImpl->pPolyAry[i];
    if (r.GetSize()) aBound.Union(r.GetBoundRect());
  }
  return aBound.IsEmpty() ? Rectangle() : aBound;
}

Stream& PolyPolygon::Read(Stream& rStream, PolyPolygon& rPolyPoly) {
  uint16_t nCount = 0;
  rStream >> nCount;
  if (rStream.IsEof() || rStream.HasError() || nCount > POLYPOLY_MAXCOUNT) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    rPolyPoly = PolyPolygon();
    return rStream;
  }
  PolyPolygon aNew(nCount ? nCount : 16, 16);
  // Reused for each read: after Insert its points are shared with the list, so the next
  // Polygon::Read takes a new implementation instead of overwriting them.
  Polygon aPoly;
  for (uint16_t i = 0; i < nCount; ++i) {
    Polygon::Read(rStream, aPoly);
    if (rStream.HasError() || rStream.IsEof()) break;
    aNew.Insert(aPoly);
    // A polygon without memory for its place fails the read instead of going missing.
    if (aNew.Count() != i + 1) {
      rStream.SetError(ERRCODE_IO_NOMEMORY);
      break;
    }
  }
  // After an error in the loop this hands over the polygons read up to then.
  rPolyPoly = aNew;
  return rStream;
}

Stream& PolyPolygon::Write(Stream& rStream, const PolyPolygon& rPolyPoly) {
  uint16_t nCount = rPolyPoly.Count();
  rStream << nCount;
  for (uint16_t i = 0; i < nCount; ++i) Polygon::Write(rStream, rPolyPoly.GetObject(i));
  return rStream;
}
