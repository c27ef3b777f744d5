// Gradient drawing: bands or shrinking shapes of stepped colours, drawn in pixels through
// the device's own polygon operations, so that gradients work on every kind of device and
// inside metafiles. The brushes are the system part (outputdevice_gradient_sys.cpp).
#include <algorithm>
#include <cmath>

#include "output/gdimetafile.h"
#include "output/metadrawactions.h"
#include "output/outputdevice.h"

namespace {

constexpr double kAngleFactor = 0.001745329251994;
constexpr double kEllipseWiden = 1.4142;

// The colour of the current step, on the 16-bit scale, and its change per step.
struct StepColor {
  int32_t nRed, nGreen, nBlue;

  void Add(const StepColor& r, int32_t nSign) {
    nRed = std::clamp<int32_t>(nRed + nSign * r.nRed, 0, 0xFFFF);
    nGreen = std::clamp<int32_t>(nGreen + nSign * r.nGreen, 0, 0xFFFF);
    nBlue = std::clamp<int32_t>(nBlue + nSign * r.nBlue, 0, 0xFFFF);
  }
};

StepColor Scaled(const Color& rColor, uint16_t nIntensity) {
  return StepColor{static_cast<int32_t>(int64_t{rColor.GetRed()} * nIntensity / 100),
                   static_cast<int32_t>(int64_t{rColor.GetGreen()} * nIntensity / 100),
                   static_cast<int32_t>(int64_t{rColor.GetBlue()} * nIntensity / 100)};
}

StepColor Change(const StepColor& rStart, const StepColor& rEnd, int32_t nSteps, int32_t nMul) {
  return StepColor{(rEnd.nRed - rStart.nRed) / nSteps * nMul,
                   (rEnd.nGreen - rStart.nGreen) / nSteps * nMul,
                   (rEnd.nBlue - rStart.nBlue) / nSteps * nMul};
}

int32_t Trunc(double f) {
  return static_cast<int32_t>(std::clamp(f, double{INT32_MIN}, double{INT32_MAX}));
}

int16_t Angle10(const Gradient& rGradient) {
  return static_cast<int16_t>(rGradient.GetAngle() % 3600);
}

// The rectangle enlarged by one pixel, then so far that, turned by the angle, it still
// covers the rectangle.
Rectangle BandArea(const Rectangle& rRect, int16_t nAngle) {
  Rectangle aR(rRect.Left() - 1, rRect.Top() - 1, rRect.Right() + 1, rRect.Bottom() + 1);
  const double fW = aR.GetWidth(), fH = aR.GetHeight();
  const double fAngle = nAngle * kAngleFactor;
  const double fCos = std::fabs(std::cos(fAngle)), fSin = std::fabs(std::sin(fAngle));
  const int32_t nDX = Trunc(((fCos - 1.0) * fW + fSin * fH + 1.0) * 0.5);
  const int32_t nDY = Trunc((fSin * fW + fCos * fH - fH + 1.0) * 0.5);
  return Rectangle(aR.Left() - nDX, aR.Top() - nDY, aR.Right() + nDX, aR.Bottom() + nDY);
}

Polygon Turned(const Rectangle& rRect, const Point& rCenter, int16_t nAngle) {
  Polygon aPoly(rRect);
  aPoly.Rotate(rCenter, nAngle);
  return aPoly;
}

}  // namespace

uint16_t OutputDevice::AutoGradientSteps(int32_t nExtent) const {
  int32_t nStep;
  if (nKind == OUTDEV_PRINTER) {
    nStep = 8 * (nExtent / 512) + 8;
  } else {
    nStep = nExtent < 50 ? 2 : 4;
    if (bMetafileTarget) nStep = PixelToLogic(Size(nStep, 0), aMapMode).Width();
  }
  if (nStep == 0) nStep = 1;
  return static_cast<uint16_t>(std::clamp<int32_t>(nExtent / nStep, 0, 0xFFFF));
}

namespace {

uint16_t StepCount(uint16_t nGiven, uint16_t nAuto) {
  return std::max<uint16_t>(3, nGiven ? nGiven : nAuto);
}

}  // namespace

void OutputDevice::DrawGradient(const Rectangle& rRect, const Gradient& rGradient) {
  RecordMetaAction<MetaGradientAction>(pMetaFile, rRect, rGradient);
  if (!BeginOutput()) return;
  // The polygons and attribute changes below are the drawing of one action, not actions.
  GDIMetaFile* pMtf = pMetaFile;
  pMetaFile = nullptr;
  const Region aOldClip = aClipRegion;
  const bool bOldClip = bClipActive != 0;
  if (!bMetafileTarget) IntersectClipRect(rRect);
  Rectangle aPixel = LogicToPixel(rRect);
  if (!rRect.IsEmpty()) {
    aPixel.Justify();
    const Pen aOldPen = aPen;
    SetPen(Pen(PEN_NULL));
    const uint8_t bOldMap = bMapActive;
    bMapActive = 0;
    switch (rGradient.GetStyle()) {
      case GRADIENT_LINEAR:
      case GRADIENT_AXIAL: DrawLinearGradient(aPixel, rGradient); break;
      case GRADIENT_RADIAL:
      case GRADIENT_ELLIPTICAL: DrawRadialGradient(aPixel, rGradient); break;
      default: DrawRectGradient(aPixel, rGradient); break;
    }
    EndGradientBrushes();
    bMapActive = bOldMap;
    SetPen(aOldPen);
  }
  if (!bMetafileTarget) {
    if (bOldClip)
      SetClipRegion(aOldClip);
    else
      ResetClipRegion();
  }
  pMetaFile = pMtf;
}

void OutputDevice::DrawLinearGradient(const Rectangle& rRect, const Gradient& rGradient) {
  const bool bAxial = rGradient.GetStyle() == GRADIENT_AXIAL;
  const int16_t nAngle = Angle10(rGradient);
  const Rectangle aBand = BandArea(rRect, nAngle);
  const Point aCenter = rRect.Center();
  const int32_t nBorder =
      static_cast<int32_t>(int64_t{aBand.GetHeight()} * rGradient.GetBorder() / 100);
  int32_t nStart = bAxial ? aBand.Top() + nBorder / 2 : aBand.Top() + nBorder;
  const int32_t nEnd = bAxial ? aBand.Bottom() - nBorder / 2 : aBand.Bottom();
  nStart = std::min(nStart, nEnd - 1);
  const int32_t nExtent = nEnd - nStart + 1;
  uint16_t nSteps = StepCount(rGradient.GetSteps(), AutoGradientSteps(nExtent));
  if (bAxial && !(nSteps & 1)) ++nSteps;
  const double fBand = static_cast<double>(nExtent) / nSteps;

  const StepColor aStartColor = Scaled(rGradient.GetStartColor(), rGradient.GetStartIntensity());
  const StepColor aEndColor = Scaled(rGradient.GetEndColor(), rGradient.GetEndIntensity());
  const StepColor aChange = Change(aStartColor, aEndColor, nSteps, bAxial ? 2 : 1);
  StepColor aColor = bAxial ? aEndColor : aStartColor;
  const Rectangle* pClip = bMetafileTarget ? &rRect : nullptr;

  SelectGradientBrush(aColor.nRed, aColor.nGreen, aColor.nBlue);
  Polygon aPoly =
      Turned(Rectangle(aBand.Left(), aBand.Top(), aBand.Right(), nStart), aCenter, nAngle);
  const uint32_t nLoops = bAxial ? nSteps + 2u : nSteps + 1u;
  double fY = nStart;
  for (uint32_t i = 0; i < nLoops; ++i) {
    if (pClip) aPoly.Clip(*pClip);
    DrawPolygon(aPoly);
    if (i + 1 == nLoops) break;
    const int32_t nTop = Trunc(fY);
    fY += fBand;
    const int32_t nBottom = i + 2 == nLoops ? aBand.Bottom() : Trunc(fY);
    aPoly = Turned(Rectangle(aBand.Left(), nTop, aBand.Right(), nBottom), aCenter, nAngle);
    if (!bAxial) {
      aColor.Add(aChange, 1);
    } else if (i >= nSteps) {
      aColor = aEndColor;
    } else {
      aColor.Add(aChange, i <= nSteps / 2u ? -1 : 1);
    }
    SelectGradientBrush(aColor.nRed, aColor.nGreen, aColor.nBlue);
  }
}

// The shape rectangle of the radial and the rectangular styles, shrinking by a floating
// inset per step.
struct OutputDevice::GradientShape {
  double fLeft, fTop, fRight, fBottom;

  Rectangle Get() const {
    return Rectangle(Trunc(fLeft), Trunc(fTop), Trunc(fRight), Trunc(fBottom));
  }
  bool IsDrawable() const {
    const Rectangle r = Get();
    return int64_t{r.Right()} - r.Left() + 1 >= 2 && int64_t{r.Bottom()} - r.Top() + 1 >= 2;
  }
  void Shrink(double fInset) {
    fLeft += fInset;
    fTop += fInset;
    fRight -= fInset;
    fBottom -= fInset;
  }
};

namespace {

OutputDevice::GradientShape Centered(const Point& rCenter, int32_t nWidth, int32_t nHeight) {
  const double fLeft = rCenter.X() - nWidth / 2;
  const double fTop = rCenter.Y() - nHeight / 2;
  return OutputDevice::GradientShape{fLeft, fTop, fLeft + nWidth - 1, fTop + nHeight - 1};
}

}  // namespace

void OutputDevice::DrawRadialGradient(const Rectangle& rRect, const Gradient& rGradient) {
  const int64_t nW = rRect.GetWidth(), nH = rRect.GetHeight();
  const Point aCenter(static_cast<int32_t>(rRect.Left() + nW * rGradient.GetOffsetX() / 100),
                      static_cast<int32_t>(rRect.Top() + nH * rGradient.GetOffsetY() / 100));
  int32_t nDiamX, nDiamY;
  if (rGradient.GetStyle() == GRADIENT_RADIAL) {
    nDiamX = nDiamY = Trunc(std::sqrt(static_cast<double>(nW * nW + nH * nH)) + 0.5);
  } else {
    nDiamX = Trunc(kEllipseWiden * static_cast<double>(nW) + 0.5);
    nDiamY = Trunc(kEllipseWiden * static_cast<double>(nH) + 0.5);
  }
  nDiamX -= static_cast<int32_t>(int64_t{nDiamX} * rGradient.GetBorder() / 100);
  nDiamY -= static_cast<int32_t>(int64_t{nDiamY} * rGradient.GetBorder() / 100);
  DrawShapeGradient(rRect, rGradient, Centered(aCenter, nDiamX, nDiamY), aCenter, true);
}

void OutputDevice::DrawRectGradient(const Rectangle& rRect, const Gradient& rGradient) {
  const int16_t nAngle = Angle10(rGradient);
  const Rectangle aBand = BandArea(rRect, nAngle);
  int64_t nW = aBand.GetWidth(), nH = aBand.GetHeight();
  if (rGradient.GetStyle() == GRADIENT_SQUARE) nW = nH = std::max(nW, nH);
  const Point aCenter(static_cast<int32_t>(aBand.Left() + nW * rGradient.GetOffsetX() / 100),
                      static_cast<int32_t>(aBand.Top() + nH * rGradient.GetOffsetY() / 100));
  nW -= nW * rGradient.GetBorder() / 100;
  nH -= nH * rGradient.GetBorder() / 100;
  DrawShapeGradient(rRect, rGradient,
                    Centered(aCenter, static_cast<int32_t>(nW), static_cast<int32_t>(nH)), aCenter,
                    false);
}

void OutputDevice::DrawShapeGradient(const Rectangle& rRect, const Gradient& rGradient,
                                     const GradientShape& rFirst, const Point& rCenter,
                                     bool bEllipse) {
  const int16_t nAngle = Angle10(rGradient);
  GradientShape aShape = rFirst;
  const Rectangle aFirst = aShape.Get();
  const int32_t nExtent = static_cast<int32_t>(std::min<int64_t>(
      int64_t{aFirst.Right()} - aFirst.Left() + 1, int64_t{aFirst.Bottom()} - aFirst.Top() + 1));
  const uint16_t nSteps = StepCount(rGradient.GetSteps(), AutoGradientSteps(std::max(nExtent, 0)));
  const double fInset = static_cast<double>(nExtent) / nSteps * 0.5;
  // Overdraw would show through other raster operations, and printers and metafiles would
  // carry every layer: there each ring is drawn once.
  const bool bRings = nRasterOp != ROP_OVERPAINT || nKind != OUTDEV_WINDOW;

  // Polygons are clipped where GDI would not clip them for us.
  Rectangle aClip = rRect;
  bool bClip = bMetafileTarget != 0;
  if (nKind == OUTDEV_WINDOW) {
    const Size aOut = GetOutputSizePixel();
    const Rectangle aCut = Rectangle(rRect).Intersection(Rectangle(Point(), aOut));
    if (!(aCut == rRect)) {
      aClip = aCut;
      bClip = true;
    }
  }
  auto Draw = [&](const Polygon& rOuter, const Polygon* pInner) {
    if (!pInner) {
      Polygon aPoly(rOuter);
      if (bClip) aPoly.Clip(aClip);
      DrawPolygon(aPoly);
      return;
    }
    PolyPolygon aRing(2, 2);
    aRing.Insert(rOuter);
    aRing.Insert(*pInner);
    if (bClip) aRing.Clip(aClip);
    DrawPolyPolygon(aRing);
  };
  auto ShapeOf = [&](const Rectangle& r) {
    Polygon aPoly;
    if (bEllipse) {
      aPoly = Polygon(r.Center(), r.GetWidth() / 2, r.GetHeight() / 2,
                      nKind == OUTDEV_PRINTER ? 48 : 0);
    } else {
      aPoly = Polygon(r);
    }
    aPoly.Rotate(rCenter, nAngle);
    return aPoly;
  };

  const StepColor aStartColor = Scaled(rGradient.GetStartColor(), rGradient.GetStartIntensity());
  const StepColor aEndColor = Scaled(rGradient.GetEndColor(), rGradient.GetEndIntensity());
  const StepColor aChange = Change(aStartColor, aEndColor, nSteps, 1);
  StepColor aColor = aStartColor;

  SelectGradientBrush(aColor.nRed, aColor.nGreen, aColor.nBlue);
  const Polygon aOutside(
      Rectangle(rRect.Left(), rRect.Top(), rRect.Right() + 1, rRect.Bottom() + 1));
  Polygon aPrevious = Turned(aFirst, rCenter, nAngle);
  if (bRings)
    Draw(aOutside, &aPrevious);
  else
    Draw(aOutside, nullptr);
  // Each step shrinks the shape; an inset of nothing would never end.
  uint32_t nGuard = fInset > 0.0 ? uint32_t{nSteps} + 2u : 0u;
  while (aShape.IsDrawable() && nGuard--) {
    SelectGradientBrush(aColor.nRed, aColor.nGreen, aColor.nBlue);
    aShape.Shrink(fInset);
    const Polygon aCurrent = ShapeOf(aShape.Get());
    if (bRings)
      Draw(aPrevious, &aCurrent);
    else
      Draw(aCurrent, nullptr);
    aPrevious = aCurrent;
    aColor.Add(aChange, 1);
  }
  if (bRings && !aPrevious.GetBoundRect().IsEmpty()) {
    SelectGradientBrush(aColor.nRed, aColor.nGreen, aColor.nBlue);
    Draw(aPrevious, nullptr);
  }
}
