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

  // Add, nTimes over: once the first step has brought the colour into its range, steps of
  // one change in one direction sum up to one step of their total, clamped.
  void AddTimes(const StepColor& r, int32_t nSign, uint32_t nTimes) {
    if (nTimes == 0) return;
    Add(r, nSign);
    const int64_t nMore = int64_t{nSign} * (nTimes - 1);
    nRed = static_cast<int32_t>(std::clamp<int64_t>(nRed + nMore * r.nRed, 0, 0xFFFF));
    nGreen = static_cast<int32_t>(std::clamp<int64_t>(nGreen + nMore * r.nGreen, 0, 0xFFFF));
    nBlue = static_cast<int32_t>(std::clamp<int64_t>(nBlue + nMore * r.nBlue, 0, 0xFFFF));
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

// Far beyond any coordinate, yet far from the end of the range: sums of a few stay exact.
constexpr int64_t kFar = int64_t{1} << 52;

int64_t Trunc64(double f) {
  return static_cast<int64_t>(std::clamp(f, -double(kFar), double(kFar)));
}

int32_t Clamp32(int64_t n) {
  return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

int16_t Angle10(const Gradient& rGradient) {
  return static_cast<int16_t>(rGradient.GetAngle() % 3600);
}

// What of a gradient can show: the rectangle's part on the device, widened by the rounding
// of turned corners; on a metafile target the rectangle itself. Steps that do not reach it are
// left out, and those that a later step covers over all of it. Empty when nothing shows.
Rectangle ShownArea(const Rectangle& rRect, const Size& rOutput, bool bMetafileTarget) {
  if (bMetafileTarget) return rRect;
  Rectangle aShown(rRect);
  aShown.Intersection(Rectangle(Point(), rOutput));
  if (aShown.IsEmpty()) return aShown;
  return Rectangle(aShown.Left() - 2, aShown.Top() - 2, aShown.Right() + 2, aShown.Bottom() + 2);
}

// Where polygons are cut: on a metafile target at the rectangle, which a player does not cut
// for us; elsewhere far outside what shows, within GDI's 16-bit coordinates. A polygon inside
// it is drawn whole, as it is; a larger one is cut there, so that the rounded corners of the
// cut decide no pixel that shows.
constexpr int32_t kCutMargin = 16384;
constexpr int32_t kCutLimit = 32000;

Rectangle CutArea(const Rectangle& rShown, bool bMetafileTarget) {
  if (bMetafileTarget) return rShown;
  return Rectangle(std::max(rShown.Left() - kCutMargin, -kCutLimit),
                   std::max(rShown.Top() - kCutMargin, -kCutLimit),
                   std::min(rShown.Right() + kCutMargin, kCutLimit),
                   std::min(rShown.Bottom() + kCutMargin, kCutLimit));
}

void CutTo(Polygon& rPoly, const Rectangle& rCut, bool bMetafileTarget) {
  if (rPoly.GetSize() != 0 && (bMetafileTarget || !rCut.IsInside(rPoly.GetBoundRect())))
    rPoly.Clip(rCut);
}

// A rectangle of the gradient's own frame (before the turn), wide enough for any rectangle
// of 32-bit coordinates enlarged.
struct FrameRect {
  int64_t nLeft, nTop, nRight, nBottom;

  bool Meets(const FrameRect& r) const {
    return std::max(nLeft, nRight) >= r.nLeft && std::min(nLeft, nRight) <= r.nRight &&
           std::max(nTop, nBottom) >= r.nTop && std::min(nTop, nBottom) <= r.nBottom;
  }
};

// The turn of a gradient's shapes about its centre, point for point as Polygon::Rotate turns
// them, but from the shapes' own frame: what shows of a shape larger than the coordinates is
// turned exactly, and the device's part is turned back to find what of a shape can show.
class Turn {
 public:
  Turn(const Point& rCenter, int16_t nAngle10) : fX(rCenter.X()), fY(rCenter.Y()) {
    const int32_t nAngle = ((nAngle10 % 3600) + 3600) % 3600;
    bTurned = nAngle != 0;
    fCos = std::cos(nAngle * kAngleFactor);
    fSin = std::sin(nAngle * kAngleFactor);
  }

  Point Apply(int64_t nX, int64_t nY) const {
    if (!bTurned) return Point(Clamp32(nX), Clamp32(nY));
    const double fDX = static_cast<double>(nX) - fX, fDY = static_cast<double>(nY) - fY;
    return Point(Trunc(fX + std::floor(fDX * fCos + fDY * fSin + 0.5)),
                 Trunc(fY - std::floor(fDX * fSin - fDY * fCos + 0.5)));
  }

  // The device rectangle's corners in the frame (exact, not rounded), and their bounds there
  // widened by the rounding of Apply.
  struct Back {
    double aX[4], aY[4];
    FrameRect aBounds;
  };
  Back TurnBack(const Rectangle& rArea) const {
    Back aBack{};
    const double aCornerX[4] = {double(rArea.Left()), double(rArea.Right()) + 1,
                                double(rArea.Right()) + 1, double(rArea.Left())};
    const double aCornerY[4] = {double(rArea.Top()), double(rArea.Top()),
                                double(rArea.Bottom()) + 1, double(rArea.Bottom()) + 1};
    double fLeft = 0, fTop = 0, fRight = 0, fBottom = 0;
    for (int i = 0; i < 4; ++i) {
      const double fP = aCornerX[i] - fX, fQ = aCornerY[i] - fY;
      aBack.aX[i] = bTurned ? fX + fP * fCos - fQ * fSin : aCornerX[i];
      aBack.aY[i] = bTurned ? fY + fP * fSin + fQ * fCos : aCornerY[i];
      fLeft = i ? std::min(fLeft, aBack.aX[i]) : aBack.aX[i];
      fRight = i ? std::max(fRight, aBack.aX[i]) : aBack.aX[i];
      fTop = i ? std::min(fTop, aBack.aY[i]) : aBack.aY[i];
      fBottom = i ? std::max(fBottom, aBack.aY[i]) : aBack.aY[i];
    }
    aBack.aBounds = {Trunc64(std::floor(fLeft)) - 2, Trunc64(std::floor(fTop)) - 2,
                     Trunc64(std::ceil(fRight)) + 2, Trunc64(std::ceil(fBottom)) + 2};
    return aBack;
  }

 private:
  double fX, fY;
  double fCos = 1.0, fSin = 0.0;
  bool bTurned = false;
};

// The frame rectangle (edges inclusive) as a polygon on the device, corner by corner as
// Polygon(Rectangle) has them, cut in the frame to what can show: its edges within the
// device's part are the rectangle's own. Empty when nothing of it can show.
Polygon TurnedPart(const FrameRect& r, const Turn& rTurn, const FrameRect& rShow) {
  // The corners of a rectangle in either order enclose the same pixels.
  const int64_t nLeft = std::max(std::min(r.nLeft, r.nRight), rShow.nLeft);
  const int64_t nRight = std::min(std::max(r.nLeft, r.nRight), rShow.nRight);
  const int64_t nTop = std::max(std::min(r.nTop, r.nBottom), rShow.nTop);
  const int64_t nBottom = std::min(std::max(r.nTop, r.nBottom), rShow.nBottom);
  if (nLeft > nRight || nTop > nBottom) return Polygon();
  const Point aPoints[5] = {rTurn.Apply(nLeft, nTop), rTurn.Apply(nRight, nTop),
                            rTurn.Apply(nRight, nBottom), rTurn.Apply(nLeft, nBottom),
                            rTurn.Apply(nLeft, nTop)};
  return Polygon(5, aPoints);
}

// The rectangle enlarged by one pixel, then so far that, turned by the angle, it still
// covers the rectangle.
FrameRect BandArea(const Rectangle& rRect, int16_t nAngle) {
  const FrameRect aR{int64_t{rRect.Left()} - 1, int64_t{rRect.Top()} - 1,
                     int64_t{rRect.Right()} + 1, int64_t{rRect.Bottom()} + 1};
  const double fW = static_cast<double>(aR.nRight - aR.nLeft + 1);
  const double fH = static_cast<double>(aR.nBottom - aR.nTop + 1);
  const double fAngle = nAngle * kAngleFactor;
  const double fCos = std::fabs(std::cos(fAngle)), fSin = std::fabs(std::sin(fAngle));
  const int64_t nDX = Trunc64(((fCos - 1.0) * fW + fSin * fH + 1.0) * 0.5);
  const int64_t nDY = Trunc64((fSin * fW + fCos * fH - fH + 1.0) * 0.5);
  return FrameRect{aR.nLeft - nDX, aR.nTop - nDY, aR.nRight + nDX, aR.nBottom + nDY};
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
  const Rectangle aShown = ShownArea(rRect, GetOutputSizePixel(), bMetafileTarget != 0);
  if (aShown.IsEmpty()) return;
  const Rectangle aCut = CutArea(aShown, bMetafileTarget != 0);
  const bool bAxial = rGradient.GetStyle() == GRADIENT_AXIAL;
  const int16_t nAngle = Angle10(rGradient);
  const FrameRect aBand = BandArea(rRect, nAngle);
  const Turn aTurn(rRect.Center(), nAngle);
  const FrameRect aShowBounds = aTurn.TurnBack(aShown).aBounds;
  const FrameRect aCutBounds = aTurn.TurnBack(aCut).aBounds;
  const int64_t nBorder = (aBand.nBottom - aBand.nTop + 1) * rGradient.GetBorder() / 100;
  int64_t nStart = bAxial ? aBand.nTop + nBorder / 2 : aBand.nTop + nBorder;
  const int64_t nEnd = bAxial ? aBand.nBottom - nBorder / 2 : aBand.nBottom;
  nStart = std::min(nStart, nEnd - 1);
  const int64_t nExtent = nEnd - nStart + 1;
  uint16_t nSteps = StepCount(rGradient.GetSteps(), AutoGradientSteps(Clamp32(nExtent)));
  if (bAxial && !(nSteps & 1)) ++nSteps;
  const double fBand = static_cast<double>(nExtent) / nSteps;

  const StepColor aStartColor = Scaled(rGradient.GetStartColor(), rGradient.GetStartIntensity());
  const StepColor aEndColor = Scaled(rGradient.GetEndColor(), rGradient.GetEndIntensity());
  const StepColor aChange = Change(aStartColor, aEndColor, nSteps, bAxial ? 2 : 1);
  StepColor aColor = bAxial ? aEndColor : aStartColor;
  // The colour after the first nTo steps, worked out when a band is drawn: the steps of bands
  // that cannot show (most of them, with many steps) cost nothing but their count. A linear
  // gradient steps one way; an axial one back up to its middle, then on, and its last band
  // takes the end colour.
  uint32_t nStepped = 0;
  auto StepTo = [&](uint32_t nTo) {
    if (bAxial && nTo > nSteps) {
      aColor = aEndColor;
      nStepped = nTo;
      return;
    }
    const uint32_t nTurn = bAxial ? std::min<uint32_t>(nTo, nSteps / 2u + 1u) : nTo;
    if (nStepped < nTurn) {
      aColor.AddTimes(aChange, bAxial ? -1 : 1, nTurn - nStepped);
      nStepped = nTurn;
    }
    aColor.AddTimes(aChange, 1, nTo - nStepped);
    nStepped = nTo;
  };
  // Only what can show is drawn; the colours step on regardless up to there.
  auto DrawBand = [&](int64_t nTop, int64_t nBottom) {
    const FrameRect aBandRect{aBand.nLeft, nTop, aBand.nRight, nBottom};
    if (!aBandRect.Meets(aShowBounds)) return;
    Polygon aPoly = TurnedPart(aBandRect, aTurn, aCutBounds);
    CutTo(aPoly, aCut, bMetafileTarget != 0);
    SelectGradientBrush(aColor.nRed, aColor.nGreen, aColor.nBlue);
    DrawPolygon(aPoly);
  };

  // The strip above the bands, then the bands.
  DrawBand(aBand.nTop, nStart);
  const uint32_t nBands = bAxial ? nSteps + 1u : nSteps + 0u;
  double fY = static_cast<double>(nStart);
  uint32_t i = 0;
  // The bands that end a row or more above what shows are passed over with nothing but the
  // sums that place the next ones (the same sums, so the same edges). The last band ends
  // elsewhere, at the band area's bottom.
  if (aShowBounds.nTop > -kFar + 2) {
    const double fAbove = static_cast<double>(aShowBounds.nTop) - 1.0;
    while (i + 1 < nBands && fY + fBand < fAbove) {
      fY += fBand;
      ++i;
    }
  }
  for (; i < nBands; ++i) {
    const int64_t nTop = Trunc64(fY);
    // The bands move down: past what shows, none can show again.
    if (nTop > aShowBounds.nBottom) break;
    fY += fBand;
    const int64_t nBottom = i + 1 == nBands ? aBand.nBottom : Trunc64(fY);
    // With more steps than rows, a band of no height paints nothing; nor does one above what
    // shows.
    if (nBottom == nTop || std::max(nTop, nBottom) < aShowBounds.nTop) continue;
    StepTo(i + 1);
    DrawBand(nTop, nBottom);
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

OutputDevice::GradientShape Centered(const Point& rCenter, int64_t nWidth, int64_t nHeight) {
  const double fLeft = static_cast<double>(rCenter.X() - nWidth / 2);
  const double fTop = static_cast<double>(rCenter.Y() - nHeight / 2);
  return OutputDevice::GradientShape{fLeft, fTop, fLeft + static_cast<double>(nWidth - 1),
                                     fTop + static_cast<double>(nHeight - 1)};
}

int64_t Shared(int64_t n, uint16_t nPercent) { return n * nPercent / 100; }

// Width and height of a rectangle, edges included, wide enough for any 32-bit one.
int64_t WidthOf(const Rectangle& r) { return int64_t{r.Right()} - r.Left() + 1; }
int64_t HeightOf(const Rectangle& r) { return int64_t{r.Bottom()} - r.Top() + 1; }

}  // namespace

void OutputDevice::DrawRadialGradient(const Rectangle& rRect, const Gradient& rGradient) {
  const int64_t nW = WidthOf(rRect), nH = HeightOf(rRect);
  const Point aCenter(Clamp32(rRect.Left() + Shared(nW, rGradient.GetOffsetX())),
                      Clamp32(rRect.Top() + Shared(nH, rGradient.GetOffsetY())));
  const double fW = static_cast<double>(nW), fH = static_cast<double>(nH);
  int64_t nDiamX, nDiamY;
  if (rGradient.GetStyle() == GRADIENT_RADIAL) {
    nDiamX = nDiamY = Trunc64(std::sqrt(fW * fW + fH * fH) + 0.5);
  } else {
    nDiamX = Trunc64(kEllipseWiden * fW + 0.5);
    nDiamY = Trunc64(kEllipseWiden * fH + 0.5);
  }
  nDiamX -= Shared(nDiamX, rGradient.GetBorder());
  nDiamY -= Shared(nDiamY, rGradient.GetBorder());
  DrawShapeGradient(rRect, rGradient, Centered(aCenter, nDiamX, nDiamY), aCenter, true);
}

void OutputDevice::DrawRectGradient(const Rectangle& rRect, const Gradient& rGradient) {
  const FrameRect aBand = BandArea(rRect, Angle10(rGradient));
  int64_t nW = aBand.nRight - aBand.nLeft + 1, nH = aBand.nBottom - aBand.nTop + 1;
  if (rGradient.GetStyle() == GRADIENT_SQUARE) nW = nH = std::max(nW, nH);
  const Point aCenter(Clamp32(aBand.nLeft + Shared(nW, rGradient.GetOffsetX())),
                      Clamp32(aBand.nTop + Shared(nH, rGradient.GetOffsetY())));
  nW -= Shared(nW, rGradient.GetBorder());
  nH -= Shared(nH, rGradient.GetBorder());
  DrawShapeGradient(rRect, rGradient, Centered(aCenter, nW, nH), aCenter, false);
}

namespace {

// How a shape lies against the part of the device that its polygons are cut to.
enum class Lie { Outside, Across, Over };

// The share of its ellipse that an ellipse polygon covers for sure: a polygon of n points on
// the ellipse covers it shrunk by cos(pi / n), n counted as the polygon ctor counts them.
double InscribedShare(double fRadX, double fRadY, uint16_t nPoints) {
  fRadX = std::max(fRadX, 0.0);
  fRadY = std::max(fRadY, 0.0);
  double fCount = nPoints;
  if (fCount == 0)
    fCount = fRadX < 4 && fRadY < 4 ? 4 * std::max(fRadX, fRadY)
                                    : std::floor(std::log(fRadX + fRadY) * 16.0);
  fCount = std::min(std::max(fCount, 4.0), double{0xFFFC});
  return std::cos(M_PI / fCount);
}

}  // namespace

void OutputDevice::DrawShapeGradient(const Rectangle& rRect, const Gradient& rGradient,
                                     const GradientShape& rFirst, const Point& rCenter,
                                     bool bEllipse) {
  const Rectangle aShown = ShownArea(rRect, GetOutputSizePixel(), bMetafileTarget != 0);
  if (aShown.IsEmpty()) return;
  const Rectangle aCut = CutArea(aShown, bMetafileTarget != 0);
  const int16_t nAngle = Angle10(rGradient);
  const Turn aTurn(rCenter, nAngle);
  const Turn::Back aBack = aTurn.TurnBack(aShown);
  const FrameRect aCutBounds = aTurn.TurnBack(aCut).aBounds;
  GradientShape aShape = rFirst;
  const Rectangle aFirst = aShape.Get();
  const int64_t nExtent = std::min(WidthOf(aFirst), HeightOf(aFirst));
  const uint16_t nSteps =
      StepCount(rGradient.GetSteps(), AutoGradientSteps(Clamp32(std::max<int64_t>(nExtent, 0))));
  const double fInset = static_cast<double>(nExtent) / nSteps * 0.5;
  // Overdraw would show through other raster operations, and printers and metafiles would
  // carry every layer: there each ring is drawn once.
  const bool bRings = nRasterOp != ROP_OVERPAINT || nKind != OUTDEV_WINDOW;
  const uint16_t nEllipsePoints = nKind == OUTDEV_PRINTER ? 48 : 0;

  // Steps whose shapes do not reach what shows, or cover all of it, are not drawn when
  // nothing of them would remain; the colours step on regardless.
  auto LieOf = [&](const Rectangle& r) {
    const FrameRect& rShow = aBack.aBounds;
    if (r.Right() < rShow.nLeft || r.Left() > rShow.nRight || r.Bottom() < rShow.nTop ||
        r.Top() > rShow.nBottom)
      return Lie::Outside;
    const double fCX = (double(r.Left()) + r.Right()) / 2, fCY = (double(r.Top()) + r.Bottom()) / 2;
    const double fRX = double(WidthOf(r)) / 2 - 2, fRY = double(HeightOf(r)) / 2 - 2;
    const double fShare =
        bEllipse ? InscribedShare(double(WidthOf(r)) / 2, double(HeightOf(r)) / 2, nEllipsePoints)
                 : 1.0;
    const double fA = fRX * fShare - 2, fB = fRY * fShare - 2;
    for (int i = 0; i < 4; ++i) {
      const double fX = aBack.aX[i] - fCX, fY = aBack.aY[i] - fCY;
      if (bEllipse) {
        if (!(fA > 0 && fB > 0) || (fX / fA) * (fX / fA) + (fY / fB) * (fY / fB) > 1.0)
          return Lie::Across;
      } else if (std::fabs(fX) > fRX || std::fabs(fY) > fRY) {
        return Lie::Across;
      }
    }
    return Lie::Over;
  };
  auto ShapeOf = [&](const Rectangle& r) {
    Polygon aPoly;
    if (bEllipse) {
      aPoly =
          Polygon(r.Center(), Clamp32(WidthOf(r) / 2), Clamp32(HeightOf(r) / 2), nEllipsePoints);
      aPoly.Rotate(rCenter, nAngle);
    } else {
      aPoly = TurnedPart(FrameRect{r.Left(), r.Top(), r.Right(), r.Bottom()}, aTurn, aCutBounds);
    }
    CutTo(aPoly, aCut, bMetafileTarget != 0);
    return aPoly;
  };
  auto Draw = [&](const StepColor& rColor, const Polygon& rOuter, const Polygon* pInner) {
    SelectGradientBrush(rColor.nRed, rColor.nGreen, rColor.nBlue);
    if (!pInner) {
      DrawPolygon(rOuter);
      return;
    }
    PolyPolygon aRing(2, 2);
    aRing.Insert(rOuter);
    aRing.Insert(*pInner);
    DrawPolyPolygon(aRing);
  };

  const StepColor aStartColor = Scaled(rGradient.GetStartColor(), rGradient.GetStartIntensity());
  const StepColor aEndColor = Scaled(rGradient.GetEndColor(), rGradient.GetEndIntensity());
  const StepColor aChange = Change(aStartColor, aEndColor, nSteps, 1);
  StepColor aColor = aStartColor;

  // The previous shape, and its polygon once it was needed.
  Rectangle aPrevRect = aFirst;
  Lie ePrev = LieOf(aFirst);
  Polygon aPrevious;
  bool bPrevious = false;
  auto Previous = [&]() -> const Polygon& {
    if (!bPrevious) aPrevious = ePrev == Lie::Outside ? Polygon() : ShapeOf(aPrevRect);
    bPrevious = true;
    return aPrevious;
  };
  if (ePrev != Lie::Over) {
    Polygon aOutside(Rectangle(rRect.Left(), rRect.Top(), Clamp32(int64_t{rRect.Right()} + 1),
                               Clamp32(int64_t{rRect.Bottom()} + 1)));
    CutTo(aOutside, aCut, bMetafileTarget != 0);
    Draw(aColor, aOutside, bRings ? &Previous() : nullptr);
  }
  // Overdraw: a shape is drawn once the next one shows that something of it remains.
  bool bPending = false;
  StepColor aPendingColor = aColor;
  // Each step shrinks the shape; an inset of nothing would never end.
  uint32_t nGuard = fInset > 0.0 ? uint32_t{nSteps} + 2u : 0u;
  while (aShape.IsDrawable() && nGuard-- && ePrev != Lie::Outside) {
    const StepColor aStep = aColor;
    aColor.Add(aChange, 1);
    aShape.Shrink(fInset);
    const Rectangle aRect = aShape.Get();
    if (aRect == aPrevRect && (bRings || bPending)) {
      // The same shape again: no ring between the two, or one fill over the other.
      aPendingColor = aStep;
      continue;
    }
    const Lie eLie = LieOf(aRect);
    if (bRings) {
      if (eLie != Lie::Over) {
        const Polygon aCurrent = eLie == Lie::Outside ? Polygon() : ShapeOf(aRect);
        Draw(aStep, Previous(), &aCurrent);
        aPrevious = aCurrent;
      }
      bPrevious = eLie != Lie::Over;
    } else {
      if (bPending && eLie != Lie::Over) Draw(aPendingColor, Previous(), nullptr);
      bPending = eLie != Lie::Outside;
      aPendingColor = aStep;
      bPrevious = false;
    }
    aPrevRect = aRect;
    ePrev = eLie;
  }
  if (bRings) {
    if (ePrev != Lie::Outside && !Previous().GetBoundRect().IsEmpty())
      Draw(aColor, Previous(), nullptr);
  } else if (bPending) {
    Draw(aPendingColor, Previous(), nullptr);
  }
}
