// Moving and scaling a metafile's actions in place. Shared actions are copied first; when a
// copy cannot be had the metafile stays as it was, since changing a shared action would
// change every metafile that holds it.
#include <algorithm>
#include <limits>

#include "output/gdimetafile.h"
#include "output/metaattributeactions.h"
#include "output/metabitmapactions.h"
#include "output/metadrawactions.h"
#include "output/metametafileaction.h"
#include "output/metatextactions.h"

namespace {

bool MovesWith(MetaActionType nType) {
  return (nType >= META_PIXEL_ACTION && nType <= META_BMPSCALE_ACTION) ||
         nType == META_CLIPREGION_ACTION || nType == META_INTERSECTCLIPRECT_ACTION ||
         nType == META_METAFILE_ACTION || nType == META_BMPSCALEPART_ACTION ||
         nType == META_GRADIENT_ACTION;
}

bool ScalesWith(MetaActionType nType) {
  switch (nType) {
    case META_BACKGROUNDBRUSH_ACTION:
    case META_FILLBRUSH_ACTION:
    case META_RASTEROP_ACTION:
    case META_PUSH_ACTION:
    case META_POP_ACTION:
    case META_UNUSED_ACTION: return false;
    default: return nType >= META_PIXEL_ACTION && nType <= META_GRADIENT_ACTION;
  }
}

// The exact product divided toward zero; a result beyond 32 bits is held at the limit.
class Scaler {
 public:
  Scaler(const Fraction& rX, const Fraction& rY) : maX(rX), maY(rY) {}

  static int32_t Signed(int32_t n, const Fraction& r) {
    const int64_t nQuot = int64_t{n} * r.GetNumerator() / r.GetDenominator();
    return static_cast<int32_t>(std::clamp<int64_t>(nQuot, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  }
  static uint32_t Unsigned(uint32_t n, const Fraction& r) {
    const int64_t nQuot = int64_t{n} * r.GetNumerator() / r.GetDenominator();
    return static_cast<uint32_t>(
        std::clamp<int64_t>(nQuot, 0, std::numeric_limits<uint32_t>::max()));
  }

  int32_t X(int32_t n) const { return Signed(n, maX); }
  int32_t Y(int32_t n) const { return Signed(n, maY); }
  uint32_t UnsignedX(uint32_t n) const { return Unsigned(n, maX); }
  uint32_t UnsignedY(uint32_t n) const { return Unsigned(n, maY); }

  void Apply(Point& r) const { r = Point(X(r.X()), Y(r.Y())); }
  void Apply(Size& r) const { r = Size(X(r.Width()), Y(r.Height())); }
  void Apply(Rectangle& r) const {
    // The empty mark is no coordinate: an empty rectangle stays empty.
    r.Left() = X(r.Left());
    r.Top() = Y(r.Top());
    if (r.Right() != RECT_EMPTY) r.Right() = X(r.Right());
    if (r.Bottom() != RECT_EMPTY) r.Bottom() = Y(r.Bottom());
  }
  void Apply(Polygon& r) const {
    for (uint16_t i = 0; i < r.GetSize(); ++i) Apply(r[i]);
  }
  void Apply(PolyPolygon& r) const {
    for (uint16_t i = 0; i < r.Count(); ++i) Apply(r[i]);
  }
  void Apply(Region& r) const {
    Region aNew;
    switch (r.GetType()) {
      case REGION_RECTANGLE: {
        Rectangle aRect(*r.GetRectangle());
        Apply(aRect);
        aNew = Region(aRect);
        break;
      }
      case REGION_POLYGON: {
        Polygon aPoly(*r.GetPolygon());
        Apply(aPoly);
        aNew = Region(aPoly);
        break;
      }
      case REGION_POLYPOLYGON: {
        PolyPolygon aPolyPoly(*r.GetPolyPolygon());
        Apply(aPolyPoly);
        aNew = Region(aPolyPoly);
        break;
      }
      default: return;
    }
    if (r.HasClipRect()) {
      Rectangle aClip(r.GetClipRect());
      Apply(aClip);
      aNew.Intersect(aClip);
    }
    r = aNew;
  }

 private:
  Fraction maX;
  Fraction maY;
};

template <class T>
void MoveCurve(T& r, int32_t nDX, int32_t nDY) {
  r.maRect.Move(nDX, nDY);
  r.maStartPoint.Move(nDX, nDY);
  r.maEndPoint.Move(nDX, nDY);
}

template <class T>
void ScaleCurve(T& r, const Scaler& s) {
  s.Apply(r.maRect);
  s.Apply(r.maStartPoint);
  s.Apply(r.maEndPoint);
}

void MoveAction(MetaAction& r, int32_t nDX, int32_t nDY) {
  switch (r.GetType()) {
    case META_PIXEL_ACTION: static_cast<MetaPixelAction&>(r).maPoint.Move(nDX, nDY); break;
    case META_POINT_ACTION: static_cast<MetaPointAction&>(r).maPoint.Move(nDX, nDY); break;
    case META_LINE_ACTION: {
      auto& a = static_cast<MetaLineAction&>(r);
      a.maStartPoint.Move(nDX, nDY);
      a.maEndPoint.Move(nDX, nDY);
      break;
    }
    case META_RECT_ACTION: static_cast<MetaRectAction&>(r).maRect.Move(nDX, nDY); break;
    case META_ELLIPSE_ACTION: static_cast<MetaEllipseAction&>(r).maRect.Move(nDX, nDY); break;
    case META_INVERTRECT_ACTION: static_cast<MetaInvertRectAction&>(r).maRect.Move(nDX, nDY); break;
    case META_HIGHLIGHTRECT_ACTION:
      static_cast<MetaHighlightRectAction&>(r).maRect.Move(nDX, nDY);
      break;
    case META_INTERSECTCLIPRECT_ACTION:
      static_cast<MetaIntersectClipRectAction&>(r).maRect.Move(nDX, nDY);
      break;
    case META_GRADIENT_ACTION: static_cast<MetaGradientAction&>(r).maRect.Move(nDX, nDY); break;
    case META_ARC_ACTION: MoveCurve(static_cast<MetaArcAction&>(r), nDX, nDY); break;
    case META_PIE_ACTION: MoveCurve(static_cast<MetaPieAction&>(r), nDX, nDY); break;
    case META_POLYLINE_ACTION: static_cast<MetaPolyLineAction&>(r).maPoly.Move(nDX, nDY); break;
    case META_POLYGON_ACTION: static_cast<MetaPolygonAction&>(r).maPoly.Move(nDX, nDY); break;
    case META_POLYPOLYGON_ACTION:
      static_cast<MetaPolyPolygonAction&>(r).maPolyPoly.Move(nDX, nDY);
      break;
    case META_TEXT_ACTION: static_cast<MetaTextAction&>(r).maPoint.Move(nDX, nDY); break;
    case META_TEXTARRAY_ACTION: static_cast<MetaTextArrayAction&>(r).maPoint.Move(nDX, nDY); break;
    case META_STRETCHTEXT_ACTION:
      static_cast<MetaStretchTextAction&>(r).maPoint.Move(nDX, nDY);
      break;
    case META_ICON_ACTION: static_cast<MetaIconAction&>(r).maPoint.Move(nDX, nDY); break;
    case META_BMP_ACTION: static_cast<MetaBmpAction&>(r).maPoint.Move(nDX, nDY); break;
    case META_BMPSCALE_ACTION: static_cast<MetaBmpScaleAction&>(r).maPoint.Move(nDX, nDY); break;
    case META_BMPSCALEPART_ACTION:
      static_cast<MetaBmpScalePartAction&>(r).maDestPoint.Move(nDX, nDY);
      break;
    case META_CLIPREGION_ACTION:
      static_cast<MetaClipRegionAction&>(r).maRegion.Move(nDX, nDY);
      break;
    case META_METAFILE_ACTION: static_cast<MetaMetaFileAction&>(r).maPoint.Move(nDX, nDY); break;
    default: break;
  }
}

void ScaleAction(MetaAction& r, const Scaler& s) {
  switch (r.GetType()) {
    case META_PIXEL_ACTION: s.Apply(static_cast<MetaPixelAction&>(r).maPoint); break;
    case META_POINT_ACTION: s.Apply(static_cast<MetaPointAction&>(r).maPoint); break;
    case META_LINE_ACTION: {
      auto& a = static_cast<MetaLineAction&>(r);
      s.Apply(a.maStartPoint);
      s.Apply(a.maEndPoint);
      break;
    }
    case META_RECT_ACTION: {
      auto& a = static_cast<MetaRectAction&>(r);
      s.Apply(a.maRect);
      a.mnHorzRound = s.UnsignedX(a.mnHorzRound);
      a.mnVertRound = s.UnsignedY(a.mnVertRound);
      break;
    }
    case META_ELLIPSE_ACTION: s.Apply(static_cast<MetaEllipseAction&>(r).maRect); break;
    case META_INVERTRECT_ACTION: s.Apply(static_cast<MetaInvertRectAction&>(r).maRect); break;
    case META_HIGHLIGHTRECT_ACTION: s.Apply(static_cast<MetaHighlightRectAction&>(r).maRect); break;
    case META_INTERSECTCLIPRECT_ACTION:
      s.Apply(static_cast<MetaIntersectClipRectAction&>(r).maRect);
      break;
    case META_GRADIENT_ACTION: s.Apply(static_cast<MetaGradientAction&>(r).maRect); break;
    case META_ARC_ACTION: ScaleCurve(static_cast<MetaArcAction&>(r), s); break;
    case META_PIE_ACTION: ScaleCurve(static_cast<MetaPieAction&>(r), s); break;
    case META_POLYLINE_ACTION: s.Apply(static_cast<MetaPolyLineAction&>(r).maPoly); break;
    case META_POLYGON_ACTION: s.Apply(static_cast<MetaPolygonAction&>(r).maPoly); break;
    case META_POLYPOLYGON_ACTION: s.Apply(static_cast<MetaPolyPolygonAction&>(r).maPolyPoly); break;
    case META_TEXT_ACTION: s.Apply(static_cast<MetaTextAction&>(r).maPoint); break;
    case META_TEXTARRAY_ACTION: {
      auto& a = static_cast<MetaTextArrayAction&>(r);
      s.Apply(a.maPoint);
      for (uint32_t i = 0; i < a.GetPositionCount(); ++i) a.mpPositions[i] = s.X(a.mpPositions[i]);
      break;
    }
    case META_STRETCHTEXT_ACTION: {
      auto& a = static_cast<MetaStretchTextAction&>(r);
      s.Apply(a.maPoint);
      a.mnWidth = s.UnsignedX(a.mnWidth);
      break;
    }
    case META_ICON_ACTION: s.Apply(static_cast<MetaIconAction&>(r).maPoint); break;
    case META_BMP_ACTION: s.Apply(static_cast<MetaBmpAction&>(r).maPoint); break;
    case META_BMPSCALE_ACTION: {
      auto& a = static_cast<MetaBmpScaleAction&>(r);
      s.Apply(a.maPoint);
      s.Apply(a.maSize);
      break;
    }
    case META_BMPSCALEPART_ACTION: {
      auto& a = static_cast<MetaBmpScalePartAction&>(r);
      s.Apply(a.maDestPoint);
      s.Apply(a.maDestSize);
      break;
    }
    case META_PEN_ACTION: {
      Pen& rPen = static_cast<MetaPenAction&>(r).maPen;
      const uint32_t nWidth = s.UnsignedX(static_cast<uint32_t>(std::max(rPen.GetWidth(), 0)));
      rPen.SetWidth(
          static_cast<int32_t>(std::min<uint32_t>(nWidth, std::numeric_limits<int32_t>::max())));
      break;
    }
    case META_FONT_ACTION: {
      Font& rFont = static_cast<MetaFontAction&>(r).maFont;
      Size aSize(rFont.GetSize());
      s.Apply(aSize);
      rFont.SetSize(aSize);
      break;
    }
    case META_MAPMODE_ACTION: {
      MapMode& rMapMode = static_cast<MetaMapModeAction&>(r).maMapMode;
      Point aOrigin(rMapMode.GetOrigin());
      s.Apply(aOrigin);
      rMapMode.SetOrigin(aOrigin);
      break;
    }
    case META_CLIPREGION_ACTION: s.Apply(static_cast<MetaClipRegionAction&>(r).maRegion); break;
    case META_MOVECLIPREGION_ACTION: {
      auto& a = static_cast<MetaMoveClipRegionAction&>(r);
      a.mnDX = s.X(a.mnDX);
      a.mnDY = s.Y(a.mnDY);
      break;
    }
    case META_METAFILE_ACTION: {
      auto& a = static_cast<MetaMetaFileAction&>(r);
      s.Apply(a.maPoint);
      s.Apply(a.maSize);
      break;
    }
    default: break;
  }
}

}  // namespace

void GDIMetaFile::Move(int32_t nDX, int32_t nDY) {
  // Every action that changes is made this metafile's own first, so that a failure leaves
  // the picture whole.
  for (uint32_t i = 0; i < GetActionCount(); ++i)
    if (MovesWith(GetAction(i)->GetType()) && !GetWritableAction(i)) return;
  for (uint32_t i = 0; i < GetActionCount(); ++i) MoveAction(*GetAction(i), nDX, nDY);
}

void GDIMetaFile::Scale(const Fraction& rScaleX, const Fraction& rScaleY) {
  if (!rScaleX.IsValid() || !rScaleY.IsValid()) return;
  for (uint32_t i = 0; i < GetActionCount(); ++i)
    if (ScalesWith(GetAction(i)->GetType()) && !GetWritableAction(i)) return;
  const Scaler aScaler(rScaleX, rScaleY);
  for (uint32_t i = 0; i < GetActionCount(); ++i) ScaleAction(*GetAction(i), aScaler);
}
