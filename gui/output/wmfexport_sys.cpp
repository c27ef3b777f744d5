// Export of a metafile's actions as a native Windows memory metafile: the actions are drawn
// on a virtual device whose DC is a metafile DC, in the unit of the export passed to GDI as
// they are. A second virtual device follows the map modes the actions set, so that every
// coordinate can be converted from the map mode it was recorded in.
#include <algorithm>
#include <memory>
#include <new>

#include "output/gdimetafile.h"
#include "output/metaattributeactions.h"
#include "output/metabitmapactions.h"
#include "output/metadrawactions.h"
#include "output/metametafileaction.h"
#include "output/metatextactions.h"
#include "output/outputdata.h"
#include "output/virtualdevice.h"
#include "output/windowsmetafile.h"
#include "win16.h"

namespace {

// Replays a metafile onto a virtual device and returns the handle of the resulting Windows
// metafile, or 0 if it could not be made. ExportWindowsMetaFile sets up the metafile DC, a memory
// DC and two devices, fits the picture's extent, then hands the actions in order to WmfExporter.
// The exporter converts each drawing action through the reference device and draws it on the
// target. Map modes reach the reference device alone, while pushes and pops reach both, so an
// action's conversion depends on the ones replayed before it.
constexpr int32_t kMaxExtent = 32000;

// The actions of a metafile drawn on the metafile device V, converted from the map modes
// that the reference device R follows into the unit U.
class WmfExporter {
 public:
  // Both devices are held by reference and must outlive the exporter; the unit is copied.
  WmfExporter(VirtualDevice& rTarget, VirtualDevice& rRef, const MapMode& rUnit)
      : rV(rTarget), rR(rRef), aU(rUnit) {}

  void Export(MetaAction& rAction);

 private:
  // The source is whatever map mode rR has at the moment of the call, so the same point converts
  // differently once a map mode, push or pop action has run.
  Point P(const Point& r) const { return rR.LogicToLogic(r, nullptr, &aU); }
  Size S(const Size& r) const { return rR.LogicToLogic(r, nullptr, &aU); }
  Rectangle R(const Rectangle& r) const { return rR.LogicToLogic(r, nullptr, &aU); }
  // Converts a horizontal distance by carrying it as a Size of height 0. The clamp keeps a large
  // value from wrapping in the narrowing cast: 3000000000 becomes 2147483647.
  int32_t Width(int64_t n) const {
    return S(Size(static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)), 0)).Width();
  }
  // Converted in two steps, from logical units to the reference device's pixels and from there to
  // aU.
  Polygon Poly(const Polygon& r) const { return rR.PixelToLogic(rR.LogicToPixel(r), aU); }
  ::PolyPolygon PolyPoly(const ::PolyPolygon& r) const {
    return rR.PixelToLogic(rR.LogicToPixel(r), aU);
  }
  // Rebuilds the region from converted shapes. Other types give a default Region; Export handles
  // REGION_EMPTY itself and does not come here with it.
  Region ClipRegion(const Region& r) const {
    switch (r.GetType()) {
      case REGION_RECTANGLE: return Region(R(*r.GetRectangle()));
      case REGION_POLYGON: return Region(Poly(*r.GetPolygon()));
      case REGION_POLYPOLYGON: return Region(PolyPoly(*r.GetPolyPolygon()));
      default: return Region();
    }
  }
  void TextArray(const MetaTextArrayAction& a);

  VirtualDevice& rV;
  VirtualDevice& rR;
  MapMode aU;
};

// Draws text whose characters have explicit positions. The positions are horizontal distances and
// need converting just as the start point does.
void WmfExporter::TextArray(const MetaTextArrayAction& a) {
  // Without positions there is nothing to place the characters by: left out.
  const uint32_t n = a.GetPositionCount();
  if (!n) return;
  // The conversion works in place, so it gets its own copy and the action keeps its recorded
  // positions.
  std::unique_ptr<int32_t[]> pPos(new (std::nothrow) int32_t[n]);
  // If memory runs out, the text is left out.
  if (!pPos) return;
  std::copy(a.pPositions.get(), a.pPositions.get() + n, pPos.get());
  const MapMode& rFrom = rR.GetMapMode();
  // Distances along x depend on the unit and the horizontal scale only. Where map modes differ
  // merely in origin or vertical scale, the positions already fit and are used unchanged.
  if (!(aU == rFrom) &&
      (aU.GetMapUnit() != rFrom.GetMapUnit() || !(aU.GetScaleX() == rFrom.GetScaleX())))
    rR.LogicToLogic(pPos.get(), static_cast<uint16_t>(std::min<uint32_t>(n, UINT16_MAX)), nullptr,
                    &aU);
  rV.DrawTextArray(P(a.aPoint), a.aText, pPos.get(), a.nIndex, a.nLen);
}

// Replays one action. The cases that carry coordinates convert them and draw on rV; an action type
// without a case runs on rV as it is, so a new action with coordinates needs its own case here.
void WmfExporter::Export(MetaAction& rAction) {
  switch (rAction.GetType()) {
    case META_PIXEL_ACTION: {
      auto& a = static_cast<MetaPixelAction&>(rAction);
      rV.DrawPixel(P(a.aPoint), a.aColor);
      break;
    }
    case META_POINT_ACTION: rV.DrawPoint(P(static_cast<MetaPointAction&>(rAction).aPoint)); break;
    case META_LINE_ACTION: {
      auto& a = static_cast<MetaLineAction&>(rAction);
      rV.DrawLine(P(a.aStartPoint), P(a.aEndPoint));
      break;
    }
    case META_RECT_ACTION: {
      auto& a = static_cast<MetaRectAction&>(rAction);
      // The corner sizes are unsigned but Size is signed: without the limit, 4294967295 would turn
      // into -1.
      const Size aRound =
          S(Size(static_cast<int32_t>(std::min<uint32_t>(a.nHorzRound, INT32_MAX)),
                 static_cast<int32_t>(std::min<uint32_t>(a.nVertRound, INT32_MAX))));
      // A negative result of the conversion becomes 0, since the cast would otherwise make a huge
      // corner of it.
      rV.DrawRect(R(a.aRect), static_cast<uint32_t>(std::max(aRound.Width(), 0)),
                  static_cast<uint32_t>(std::max(aRound.Height(), 0)));
      break;
    }
    case META_ELLIPSE_ACTION:
      rV.DrawEllipse(R(static_cast<MetaEllipseAction&>(rAction).aRect));
      break;
    case META_ARC_ACTION: {
      auto& a = static_cast<MetaArcAction&>(rAction);
      rV.DrawArc(R(a.aRect), P(a.aStartPoint), P(a.aEndPoint));
      break;
    }
    case META_PIE_ACTION: {
      auto& a = static_cast<MetaPieAction&>(rAction);
      rV.DrawPie(R(a.aRect), P(a.aStartPoint), P(a.aEndPoint));
      break;
    }
    case META_INVERTRECT_ACTION:
      rV.InvertRect(R(static_cast<MetaInvertRectAction&>(rAction).aRect));
      break;
    case META_HIGHLIGHTRECT_ACTION:
      rV.HighlightRect(R(static_cast<MetaHighlightRectAction&>(rAction).aRect));
      break;
    case META_POLYLINE_ACTION:
      rV.DrawPolyLine(Poly(static_cast<MetaPolyLineAction&>(rAction).aPoly));
      break;
    case META_POLYGON_ACTION:
      rV.DrawPolygon(Poly(static_cast<MetaPolygonAction&>(rAction).aPoly));
      break;
    case META_POLYPOLYGON_ACTION:
      rV.DrawPolyPolygon(PolyPoly(static_cast<MetaPolyPolygonAction&>(rAction).aPolyPoly));
      break;
    case META_TEXT_ACTION: {
      auto& a = static_cast<MetaTextAction&>(rAction);
      rV.DrawText(P(a.aPoint), a.aText, a.nIndex, a.nLen);
      break;
    }
    case META_TEXTARRAY_ACTION: TextArray(static_cast<MetaTextArrayAction&>(rAction)); break;
    case META_STRETCHTEXT_ACTION: {
      auto& a = static_cast<MetaStretchTextAction&>(rAction);
      rV.DrawStretchText(P(a.aPoint), a.aText, Width(a.nWidth), a.nIndex, a.nLen);
      break;
    }
    case META_ICON_ACTION: {
      auto& a = static_cast<MetaIconAction&>(rAction);
      rV.DrawIcon(P(a.aPoint), a.aIcon);
      break;
    }
    case META_BMP_ACTION: {
      auto& a = static_cast<MetaBmpAction&>(rAction);
      rV.DrawBitmap(P(a.aPoint), a.aBitmap);
      break;
    }
    case META_BMPSCALE_ACTION: {
      auto& a = static_cast<MetaBmpScaleAction&>(rAction);
      rV.DrawBitmapScaled(P(a.aPoint), S(a.aSize), a.aBitmap);
      break;
    }
    case META_BMPSCALEPART_ACTION: {
      auto& a = static_cast<MetaBmpScalePartAction&>(rAction);
      // Only the destination is converted. The source point and size pick a part of the bitmap and
      // do not depend on the map mode.
      rV.DrawBitmapPart(P(a.aDestPoint), S(a.aDestSize), a.aSrcPoint, a.aSrcSize, a.aBitmap);
      break;
    }
    case META_PEN_ACTION: {
      // Changed on a copy, so the action keeps its own width.
      Pen aPen(static_cast<MetaPenAction&>(rAction).aPen);
      aPen.SetWidth(Width(aPen.GetWidth()));
      rV.SetPen(aPen);
      break;
    }
    case META_FONT_ACTION: {
      Font aFont(static_cast<MetaFontAction&>(rAction).aFont);
      aFont.SetSize(S(aFont.GetSize()));
      rV.SetFont(aFont);
      break;
    }
    // Goes to the reference device only. The target keeps the export unit throughout, because its
    // coordinates arrive already converted.
    case META_MAPMODE_ACTION: rAction.Execute(rR); break;
    case META_CLIPREGION_ACTION: {
      const Region& rRegion = static_cast<MetaClipRegionAction&>(rAction).aRegion;
      // An empty region here means that clipping is off, not that everything is clipped away.
      if (rRegion.GetType() == REGION_EMPTY)
        rV.ResetClipRegion();
      else
        rV.SetClipRegion(ClipRegion(rRegion));
      break;
    }
    case META_PUSH_ACTION:
      // Both devices push, so their stacks keep the same depth. The reference device must take
      // part because a later pop has to bring back the map mode in which the following coordinates
      // were recorded.
      rAction.Execute(rR);
      rAction.Execute(rV);
      break;
    case META_POP_ACTION:
      rAction.Execute(rV);
      rAction.Execute(rR);
      break;
    case META_MOVECLIPREGION_ACTION: {
      auto& a = static_cast<MetaMoveClipRegionAction&>(rAction);
      // An offset is a distance, so it is converted as a size and the map mode's origin plays no
      // part.
      const Size aBy = S(Size(a.nDX, a.nDY));
      rV.MoveClipRegion(aBy.Width(), aBy.Height());
      break;
    }
    case META_INTERSECTCLIPRECT_ACTION:
      rV.IntersectClipRect(R(static_cast<MetaIntersectClipRectAction&>(rAction).aRect));
      break;
    case META_GRADIENT_ACTION: {
      auto& a = static_cast<MetaGradientAction&>(rAction);
      rV.DrawGradient(R(a.aRect), a.aGradient);
      break;
    }
    default:
      // Brushes, raster ops, nested metafiles: nothing to convert.
      rAction.Execute(rV);
      break;
  }
}

}  // namespace

// The returned handle is not freed here and passes to the caller. Each failure gives 0, after the
// DCs and any metafile made so far have been released.
uint16_t ExportWindowsMetaFile(const GDIMetaFile& rMtf, int16_t nMapMode) {
  // The fit below may scale the actions, and rMtf has to stay as it is.
  GDIMetaFile aCopy(rMtf);
  const win16::HDC hMetaDC = win16::CreateMetaFile(nullptr);
  if (!hMetaDC) return 0;
  OutputData* pData = GetOutputData();
  const win16::HDC hMemDC = pData ? win16::CreateCompatibleDC(0) : 0;
  if (!hMemDC) {
    // A metafile DC is ended by closing it, which yields a metafile that must then be deleted in
    // turn.
    win16::DeleteMetaFile(win16::CloseMetaFile(hMetaDC));
    return 0;
  }
  const MapMode aUnit(MapUnitOfWindowsMapMode(nMapMode));
  bool bDrawn = false;
  {
    // The device made next takes the memory DC over; the metafile DC then stands in for it.
    pData->hHandOverDC = hMemDC;
    std::unique_ptr<VirtualDevice> pTarget(new (std::nothrow) VirtualDevice);
    // Still set if no device took the DC, for instance when the allocation failed. It is cleared
    // before the next device is made, which would otherwise find it.
    if (pData->hHandOverDC == hMemDC) pData->hHandOverDC = 0;
    std::unique_ptr<VirtualDevice> pRef(pTarget ? new (std::nothrow) VirtualDevice : nullptr);
    // pRef exists only if pTarget does, so this one test covers both pointers.
    if (pRef && pTarget->IsForeignDC() && pTarget->BeginMetaFileTarget(hMetaDC)) {
      pRef->SetMapMode(aCopy.GetPrefMapMode());
      // Through the reference device, as every coordinate is: without a device a pixel would
      // count as a point, and a picture in pixels would not fill its window.
      Size aExt = pRef->LogicToLogic(aCopy.GetPrefSize(), nullptr, &aUnit);
      const int32_t nLarger = std::max(aExt.Width(), aExt.Height());
      if (nLarger > kMaxExtent) {
        // GDI's coordinates are 16-bit: the picture is made smaller to fit.
        const Fraction aFit(kMaxExtent, nLarger);
        // One factor for both axes keeps the proportions. An extent of 64000 by 16000 is scaled by
        // 32000/64000 and becomes 32000 by 8000.
        aCopy.Scale(aFit, aFit);
        // Multiplies in 64 bits before dividing, so the product cannot overflow. A denominator
        // below 1 gives 0 instead of a division by zero.
        auto Fit = [&aFit](int32_t n) {
          return aFit.GetDenominator() < 1 ? 0
                                           : static_cast<int32_t>(int64_t{n} * aFit.GetNumerator() /
                                                                  aFit.GetDenominator());
        };
        aExt = Size(Fit(aExt.Width()), Fit(aExt.Height()));
      }
      // The test above looks at the larger side only, so a strongly negative extent can still come
      // through: -40000 is limited to -32768 here rather than wrapping in the cast.
      win16::SetWindowExtEx(
          hMetaDC, static_cast<win16::INT>(std::clamp(aExt.Width(), -32768, 32767)),
          static_cast<win16::INT>(std::clamp(aExt.Height(), -32768, 32767)), nullptr);
      pTarget->SetUnmappedMapMode(aUnit);
      WmfExporter aExporter(*pTarget, *pRef, aUnit);
      for (uint32_t i = 0; i < aCopy.GetActionCount(); ++i) aExporter.Export(*aCopy.GetAction(i));
      pTarget->EndMetaFileTarget();
      bDrawn = true;
    }
  }
  // Both devices are gone at the end of the block above, so nothing draws on the memory DC any
  // more.
  win16::DeleteDC(hMemDC);
  const win16::HMETAFILE hMetaFile = win16::CloseMetaFile(hMetaDC);
  // Without drawing, the metafile closed above is empty: it is deleted and the caller gets 0.
  if (!bDrawn && hMetaFile) {
    win16::DeleteMetaFile(hMetaFile);
    return 0;
  }
  return hMetaFile;
}
