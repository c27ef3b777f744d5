// The recorded shapes: pixels, points, lines, rectangles, ellipses, arcs, pies, inverted
// rectangles, polygons and gradients. Each holds the arguments of the drawing operation
// that recorded it; the stream reader fills a default-made one. The fields are public: the
// metafile moves and scales them in place, and the stream reader and writer copy them.
#pragma once

#include <cstdint>

#include "foundation/color.h"
#include "foundation/gradient.h"
#include "foundation/polygon.h"
#include "foundation/polypolygon.h"
#include "output/metaactiontype.h"
#include "point.h"
#include "rectangle.h"

class MetaPixelAction : public MetaAction {
 public:
  MetaPixelAction() : MetaAction(META_PIXEL_ACTION) {}
  MetaPixelAction(const Point& rPoint, const Color& rColor)
      : MetaAction(META_PIXEL_ACTION), maPoint(rPoint), maColor(rColor) {}
  void Execute(OutputDevice& rDevice) override;

  Point maPoint;
  Color maColor;
};

class MetaPointAction : public MetaAction {
 public:
  MetaPointAction() : MetaAction(META_POINT_ACTION) {}
  explicit MetaPointAction(const Point& rPoint) : MetaAction(META_POINT_ACTION), maPoint(rPoint) {}
  // Drawn with the pen the device has when played.
  void Execute(OutputDevice& rDevice) override;

  Point maPoint;
};

class MetaLineAction : public MetaAction {
 public:
  MetaLineAction() : MetaAction(META_LINE_ACTION) {}
  MetaLineAction(const Point& rStart, const Point& rEnd)
      : MetaAction(META_LINE_ACTION), maStartPoint(rStart), maEndPoint(rEnd) {}
  void Execute(OutputDevice& rDevice) override;

  Point maStartPoint;
  Point maEndPoint;
};

class MetaRectAction : public MetaAction {
 public:
  MetaRectAction() : MetaAction(META_RECT_ACTION) {}
  MetaRectAction(const Rectangle& rRect, uint32_t nHorzRound, uint32_t nVertRound)
      : MetaAction(META_RECT_ACTION),
        maRect(rRect),
        mnHorzRound(nHorzRound),
        mnVertRound(nVertRound) {}
  void Execute(OutputDevice& rDevice) override;

  Rectangle maRect;
  uint32_t mnHorzRound = 0;
  uint32_t mnVertRound = 0;
};

// The kinds that hold one rectangle and nothing else.
template <MetaActionType TYPE>
class MetaRectangleOnlyAction : public MetaAction {
 public:
  MetaRectangleOnlyAction() : MetaAction(TYPE) {}
  explicit MetaRectangleOnlyAction(const Rectangle& rRect) : MetaAction(TYPE), maRect(rRect) {}

  Rectangle maRect;
};

class MetaEllipseAction : public MetaRectangleOnlyAction<META_ELLIPSE_ACTION> {
 public:
  using MetaRectangleOnlyAction::MetaRectangleOnlyAction;
  void Execute(OutputDevice& rDevice) override;
};

// Inverting and highlighting draw the same; only the recorded kind tells them apart.
class MetaInvertRectAction : public MetaRectangleOnlyAction<META_INVERTRECT_ACTION> {
 public:
  using MetaRectangleOnlyAction::MetaRectangleOnlyAction;
  void Execute(OutputDevice& rDevice) override;
};

class MetaHighlightRectAction : public MetaRectangleOnlyAction<META_HIGHLIGHTRECT_ACTION> {
 public:
  using MetaRectangleOnlyAction::MetaRectangleOnlyAction;
  void Execute(OutputDevice& rDevice) override;
};

// Arcs and pies: a rectangle with the start and end points of the curve.
template <MetaActionType TYPE>
class MetaCurveAction : public MetaAction {
 public:
  MetaCurveAction() : MetaAction(TYPE) {}
  MetaCurveAction(const Rectangle& rRect, const Point& rStart, const Point& rEnd)
      : MetaAction(TYPE), maRect(rRect), maStartPoint(rStart), maEndPoint(rEnd) {}

  Rectangle maRect;
  Point maStartPoint;
  Point maEndPoint;
};

class MetaArcAction : public MetaCurveAction<META_ARC_ACTION> {
 public:
  using MetaCurveAction::MetaCurveAction;
  void Execute(OutputDevice& rDevice) override;
};

class MetaPieAction : public MetaCurveAction<META_PIE_ACTION> {
 public:
  using MetaCurveAction::MetaCurveAction;
  void Execute(OutputDevice& rDevice) override;
};

template <MetaActionType TYPE>
class MetaPolygonOnlyAction : public MetaAction {
 public:
  MetaPolygonOnlyAction() : MetaAction(TYPE) {}
  explicit MetaPolygonOnlyAction(const Polygon& rPoly) : MetaAction(TYPE), maPoly(rPoly) {}

  Polygon maPoly;
};

class MetaPolyLineAction : public MetaPolygonOnlyAction<META_POLYLINE_ACTION> {
 public:
  using MetaPolygonOnlyAction::MetaPolygonOnlyAction;
  void Execute(OutputDevice& rDevice) override;
};

class MetaPolygonAction : public MetaPolygonOnlyAction<META_POLYGON_ACTION> {
 public:
  using MetaPolygonOnlyAction::MetaPolygonOnlyAction;
  void Execute(OutputDevice& rDevice) override;
};

class MetaPolyPolygonAction : public MetaAction {
 public:
  MetaPolyPolygonAction() : MetaAction(META_POLYPOLYGON_ACTION), maPolyPoly(16, 16) {}
  explicit MetaPolyPolygonAction(const PolyPolygon& rPolyPoly)
      : MetaAction(META_POLYPOLYGON_ACTION), maPolyPoly(rPolyPoly) {}
  void Execute(OutputDevice& rDevice) override;

  PolyPolygon maPolyPoly;
};

class MetaGradientAction : public MetaAction {
 public:
  MetaGradientAction() : MetaAction(META_GRADIENT_ACTION) {}
  MetaGradientAction(const Rectangle& rRect, const Gradient& rGradient)
      : MetaAction(META_GRADIENT_ACTION), maRect(rRect), maGradient(rGradient) {}
  void Execute(OutputDevice& rDevice) override;

  Rectangle maRect;
  Gradient maGradient;
};
