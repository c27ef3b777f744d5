// The recorded shapes: pixels, points, lines, rectangles, ellipses, arcs, pies, inverted
// rectangles, polygons and gradients. Each holds the arguments of the drawing operation
// that recorded it; the stream reader fills a default-made one. The fields are public: the
// metafile moves and scales them in place, and the stream reader and writer copy them.
// Write puts the record body (its length first), Read fills the action from one whose
// length is at least kRecordLen.
#pragma once

#include <cstdint>

#include "foundation/color.h"
#include "foundation/gradient.h"
#include "foundation/polygon.h"
#include "foundation/polypolygon.h"
#include "kutils/point.h"
#include "kutils/rectangle.h"
#include "output/metaactiontype.h"

// A pixel with a colour of its own. As in the other kinds, kType repeats the tag given to the
// base, so code that works with the class knows the kind without an object.
class MetaPixelAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_PIXEL_ACTION;
  // The length field counts itself: 4 bytes for it, 8 for the point and 6 for the colour.
  static constexpr uint32_t kRecordLen = 18;
  MetaPixelAction() : MetaAction(kType) {}
  MetaPixelAction(const Point& rPoint, const Color& rColor)
      : MetaAction(kType), aPoint(rPoint), aColor(rColor) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  // The shapes do not use rState; it keeps the signature the same as that of the other kinds.
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  // The order of moving and scaling matters: an x of 10 moved by 5 and then doubled is 30, doubled
  // first it is 25.
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Point aPoint;
  Color aColor;
};

// Holds no colour, unlike the pixel, so that comes from the state of the device when the action is
// played.
class MetaPointAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_POINT_ACTION;
  static constexpr uint32_t kRecordLen = 12;
  MetaPointAction() : MetaAction(kType) {}
  explicit MetaPointAction(const Point& rPoint) : MetaAction(kType), aPoint(rPoint) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Point aPoint;
};

// The ends stay in the order given and are not sorted, so the line's direction survives writing
// and reading.
class MetaLineAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_LINE_ACTION;
  static constexpr uint32_t kRecordLen = 20;
  MetaLineAction() : MetaAction(kType) {}
  MetaLineAction(const Point& rStart, const Point& rEnd)
      : MetaAction(kType), aStartPoint(rStart), aEndPoint(rEnd) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Point aStartPoint;
  Point aEndPoint;
};

// A rectangle with optional corner rounding, stored even when it is zero, so the record length is
// fixed.
class MetaRectAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_RECT_ACTION;
  // 4 bytes for the length, 16 for the rectangle and 4 for each rounding.
  static constexpr uint32_t kRecordLen = 28;
  MetaRectAction() : MetaAction(kType) {}
  MetaRectAction(const Rectangle& rRect, uint32_t nNewHorzRound, uint32_t nNewVertRound)
      : MetaAction(kType), aRect(rRect), nHorzRound(nNewHorzRound), nVertRound(nNewVertRound) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Rectangle aRect;
  // Lengths along the two axes: scaled with the rectangle but not moved.
  uint32_t nHorzRound = 0;
  uint32_t nVertRound = 0;
};

// The kinds that hold one rectangle and nothing else.
template <MetaActionType TYPE>
class MetaRectangleOnlyAction : public MetaAction {
 public:
  // The kind is a template argument, so each kind is a type of its own with its own tag, though
  // the fields are the same.
  static constexpr MetaActionType kType = TYPE;
  static constexpr uint32_t kRecordLen = 20;
  MetaRectangleOnlyAction() : MetaAction(TYPE) {}
  // Explicit, so that a rectangle does not silently turn into an action.
  explicit MetaRectangleOnlyAction(const Rectangle& rRect) : MetaAction(TYPE), aRect(rRect) {}
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Rectangle aRect;
};

// Adds only the drawing call. The default constructor is not among the inherited ones but is
// generated; declaring another constructor here would take it away, and the stream reader needs
// it.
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
  static constexpr MetaActionType kType = TYPE;
  // 4 bytes for the length, 16 for the rectangle and 8 for each point.
  static constexpr uint32_t kRecordLen = 36;
  MetaCurveAction() : MetaAction(TYPE) {}
  MetaCurveAction(const Rectangle& rRect, const Point& rStart, const Point& rEnd)
      : MetaAction(TYPE), aRect(rRect), aStartPoint(rStart), aEndPoint(rEnd) {}
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Rectangle aRect;
  // Positions, not angles, so they move and scale together with the rectangle.
  Point aStartPoint;
  Point aEndPoint;
};

class MetaArcAction : public MetaCurveAction<META_ARC_ACTION> {
 public:
  using MetaCurveAction::MetaCurveAction;
  void Execute(OutputDevice& rDevice) override;
};

// Same fields and record form as the arc; the tag and the device call make the difference.
class MetaPieAction : public MetaCurveAction<META_PIE_ACTION> {
 public:
  using MetaCurveAction::MetaCurveAction;
  void Execute(OutputDevice& rDevice) override;
};

// Polylines and polygons: the points, counted.
template <MetaActionType TYPE>
class MetaPolygonOnlyAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = TYPE;
  // The fixed part only: 4 bytes for the length and 4 for the count. Write adds 8 for each point,
  // so five points make a record of 48.
  static constexpr uint32_t kRecordLen = 8;
  MetaPolygonOnlyAction() : MetaAction(TYPE) {}
  explicit MetaPolygonOnlyAction(const Polygon& rPoly) : MetaAction(TYPE), aPoly(rPoly) {}
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Polygon aPoly;
};

class MetaPolyLineAction : public MetaPolygonOnlyAction<META_POLYLINE_ACTION> {
 public:
  using MetaPolygonOnlyAction::MetaPolygonOnlyAction;
  void Execute(OutputDevice& rDevice) override;
};

// Nothing stored marks the outline as closed: the points are held as in the polyline, and the rest
// is up to the device call.
class MetaPolygonAction : public MetaPolygonOnlyAction<META_POLYGON_ACTION> {
 public:
  using MetaPolygonOnlyAction::MetaPolygonOnlyAction;
  void Execute(OutputDevice& rDevice) override;
};

// Several polygons kept as one action, so that the device gets them in a single call.
class MetaPolyPolygonAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_POLYPOLYGON_ACTION;
  // The least length of a record; Write adds the bytes that the polygons take.
  static constexpr uint32_t kRecordLen = 8;
  MetaPolyPolygonAction() : MetaAction(kType), aPolyPoly(16, 16) {}
  explicit MetaPolyPolygonAction(const PolyPolygon& rPolyPoly)
      : MetaAction(kType), aPolyPoly(rPolyPoly) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  PolyPolygon aPolyPoly;
};

class MetaGradientAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_GRADIENT_ACTION;
  // 4 bytes for the length, 16 for the rectangle, 2 for the style, 12 for the two colours and 12
  // for the six 16-bit values.
  static constexpr uint32_t kRecordLen = 46;
  MetaGradientAction() : MetaAction(kType) {}
  MetaGradientAction(const Rectangle& rRect, const Gradient& rGradient)
      : MetaAction(kType), aRect(rRect), aGradient(rGradient) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  // Can fail the reader by itself, when the gradient cannot be made unique; aGradient then does
  // not hold the recorded values.
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Rectangle aRect;
  // May share its data with the gradient it was copied from, so MakeUnique has to succeed before a
  // setter is called.
  Gradient aGradient;
};
