/*
 * Keeps an area as one shape, optionally cut by a clip rectangle, and moves, cuts and compares it.
 * The constructors leave the region empty for an empty shape or when memory runs out, so the
 * methods test xImpl before they use it. Changes go through MakeUnique first, so that other copies
 * of the region keep their area.
 */
#include "region.h"

Region_Impl::~Region_Impl() {
  delete pRect;
  delete pPoly;
  delete pPolyPoly;
}

Region_Impl* Region_Impl::Clone(const Region_Impl& r) {
  Region_Impl* p = new (std::nothrow) Region_Impl;
  if (!p) return nullptr;
  // nRefCount is not copied: the clone starts with the 1 of its initialiser.
  p->eType = r.eType;
  p->bHasClipRect = r.bHasClipRect;
  p->aClipRect = r.aClipRect;
  if (r.pRect) p->pRect = new (std::nothrow) Rectangle(*r.pRect);
  if (r.pPoly) p->pPoly = new (std::nothrow) Polygon(*r.pPoly);
  if (r.pPolyPoly) p->pPolyPoly = new (std::nothrow) PolyPolygon(*r.pPolyPoly);
  // A missing copy of a shape that exists means memory ran out; the destructor frees whichever
  // shapes were made.
  if ((r.pRect && !p->pRect) || (r.pPoly && !p->pPoly) || (r.pPolyPoly && !p->pPolyPoly)) {
    delete p;
    return nullptr;
  }
  return p;
}

namespace {

// A region implementation over a copy of the shape; null without memory.
template <class Shape>
Region_Impl* MakeImpl(RegionType eType, Shape* Region_Impl::*pShape, const Shape& rShape) {
  Region_Impl* p = new (std::nothrow) Region_Impl;
  if (!p) return nullptr;
  p->eType = eType;
  // pShape must name the member that belongs to eType, because eType later decides which pointer
  // is followed.
  p->*pShape = new (std::nothrow) Shape(rShape);
  if (!(p->*pShape)) {
    delete p;
    return nullptr;
  }
  return p;
}

}  // namespace

Region::Region(const Rectangle& rRect) {
  if (!rRect.IsEmpty()) xImpl.Reset(MakeImpl(REGION_RECTANGLE, &Region_Impl::pRect, rRect));
}

Region::Region(const Polygon& rPoly) {
  if (rPoly.GetSize()) xImpl.Reset(MakeImpl(REGION_POLYGON, &Region_Impl::pPoly, rPoly));
}

Region::Region(const PolyPolygon& rPolyPoly) {
  if (rPolyPoly.Count())
    xImpl.Reset(MakeImpl(REGION_POLYPOLYGON, &Region_Impl::pPolyPoly, rPolyPoly));
}

Rectangle Region::GetBoundRect() const {
  if (!xImpl) return Rectangle();
  switch (xImpl->eType) {
    case REGION_RECTANGLE: {
      Rectangle aRect(*xImpl->pRect);
      return aRect.Justify();
    }
    case REGION_POLYGON: return xImpl->pPoly->GetBoundRect();
    case REGION_POLYPOLYGON: return xImpl->pPolyPoly->GetBoundRect();
    default: return Rectangle();
  }
}

void Region::Intersect(const Rectangle& rRect) {
  if (!xImpl || !xImpl.MakeUnique()) return;
  Region_Impl& r = *xImpl;
  // A rectangle takes the cut itself and becomes the empty region when nothing is left. The
  // polygon types keep their points and gather cuts in aClipRect.
  if (r.eType == REGION_RECTANGLE) {
    r.pRect->Intersection(rRect);
    if (r.pRect->IsEmpty()) xImpl.Reset();
    return;
  }
  if (r.bHasClipRect) {
    r.aClipRect.Intersection(rRect);
  } else {
    // aClipRect holds no cut yet, so the first one is taken as it is.
    r.aClipRect = rRect;
    r.bHasClipRect = 1;
  }
}

void Region::Move(int32_t nDX, int32_t nDY) {
  // A move by 0, 0 returns before MakeUnique, so a shared region is not copied for nothing.
  if (!xImpl || (nDX == 0 && nDY == 0) || !xImpl.MakeUnique()) return;
  Region_Impl& r = *xImpl;
  switch (r.eType) {
    case REGION_RECTANGLE: r.pRect->Move(nDX, nDY); break;
    case REGION_POLYGON: r.pPoly->Move(nDX, nDY); break;
    case REGION_POLYPOLYGON: r.pPolyPoly->Move(nDX, nDY); break;
    default: break;
  }
  // The area is the shape within the clip rectangle: both move together.
  if (r.bHasClipRect) r.aClipRect.Move(nDX, nDY);
}

bool operator==(const Region& a, const Region& b) {
  if (a.xImpl.IsSame(b.xImpl)) return true;
  if (a.IsEmpty() || b.IsEmpty() || a.GetType() != b.GetType()) return false;
  switch (a.GetType()) {
    case REGION_RECTANGLE: return *a.xImpl->pRect == *b.xImpl->pRect;
    case REGION_POLYGON: return *a.xImpl->pPoly == *b.xImpl->pPoly;
    case REGION_POLYPOLYGON: return *a.xImpl->pPolyPoly == *b.xImpl->pPolyPoly;
    default: return false;
  }
}
