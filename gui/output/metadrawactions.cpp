/*
 * Plays, stores, restores, shifts and resizes the recorded shapes. Execute passes the stored
 * fields to one drawing call of the device. Write puts the record length and then the fields; Read
 * starts after the length and takes the same fields in the same order, so the two have to change
 * together, and kRecordLen with them. Move and Scale work in place on the coordinates, so repeated
 * calls add up. The bodies of the shared templates are here too, instantiated by hand for each
 * kind.
 */
#include "output/metadrawactions.h"

#include "kutils/stream.h"
#include "output/metarecordio.h"
#include "output/metascaler.h"
#include "output/outputdevice.h"

namespace {

// Border and centre offsets are shares of the gradient's rectangle: past 100 percent they
// would put the shapes outside it.
uint16_t Percent(uint16_t n) { return n > 100 ? uint16_t{100} : n; }

}  // namespace

void MetaPixelAction::Execute(OutputDevice& rDevice) { rDevice.DrawPixel(aPoint, aColor); }
void MetaPixelAction::Write(Stream& s) const {
  s << kRecordLen;
  PutPoint(s, aPoint);
  PutColor(s, aColor);
}
// One value per statement keeps the stream order: as arguments of a single call the two reads
// could run in either order.
void MetaPixelAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  aPoint = r.GetPoint();
  aColor = r.GetColor();
}
void MetaPixelAction::Move(int32_t nDX, int32_t nDY) { aPoint.Move(nDX, nDY); }
void MetaPixelAction::Scale(const MetaScaler& s) { s.Apply(aPoint); }

void MetaPointAction::Execute(OutputDevice& rDevice) { rDevice.DrawPoint(aPoint); }
void MetaPointAction::Write(Stream& s) const {
  s << kRecordLen;
  PutPoint(s, aPoint);
}
void MetaPointAction::Read(MetaBodyReader& r, MetaRecordReadState&) { aPoint = r.GetPoint(); }
void MetaPointAction::Move(int32_t nDX, int32_t nDY) { aPoint.Move(nDX, nDY); }
void MetaPointAction::Scale(const MetaScaler& s) { s.Apply(aPoint); }

void MetaLineAction::Execute(OutputDevice& rDevice) { rDevice.DrawLine(aStartPoint, aEndPoint); }
void MetaLineAction::Write(Stream& s) const {
  s << kRecordLen;
  PutPoint(s, aStartPoint);
  PutPoint(s, aEndPoint);
}
void MetaLineAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  aStartPoint = r.GetPoint();
  aEndPoint = r.GetPoint();
}
// Both ends shift by the same distance, so length and slope stay: (0, 0) to (10, 5) moved by (3,
// 2) becomes (3, 2) to (13, 7).
void MetaLineAction::Move(int32_t nDX, int32_t nDY) {
  aStartPoint.Move(nDX, nDY);
  aEndPoint.Move(nDX, nDY);
}
void MetaLineAction::Scale(const MetaScaler& s) {
  s.Apply(aStartPoint);
  s.Apply(aEndPoint);
}

void MetaRectAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawRect(aRect, nHorzRound, nVertRound);
}
void MetaRectAction::Write(Stream& s) const {
  s << kRecordLen;
  PutRect(s, aRect);
  // The roundings follow as two 32-bit values, the horizontal one first, as Read takes them.
  s << nHorzRound << nVertRound;
}
void MetaRectAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  aRect = r.GetRect();
  nHorzRound = r.U32();
  nVertRound = r.U32();
}
// The roundings are lengths, not positions, so a move leaves them alone.
void MetaRectAction::Move(int32_t nDX, int32_t nDY) { aRect.Move(nDX, nDY); }
void MetaRectAction::Scale(const MetaScaler& s) {
  s.Apply(aRect);
  // Each rounding is scaled along its own axis; left as it was, it would be out of proportion to
  // the scaled rectangle.
  nHorzRound = s.UnsignedX(nHorzRound);
  nVertRound = s.UnsignedY(nVertRound);
}

template <MetaActionType TYPE>
void MetaRectangleOnlyAction<TYPE>::Write(Stream& s) const {
  s << kRecordLen;
  PutRect(s, aRect);
}
template <MetaActionType TYPE>
void MetaRectangleOnlyAction<TYPE>::Read(MetaBodyReader& r, MetaRecordReadState&) {
  aRect = r.GetRect();
}
template <MetaActionType TYPE>
void MetaRectangleOnlyAction<TYPE>::Move(int32_t nDX, int32_t nDY) {
  aRect.Move(nDX, nDY);
}
template <MetaActionType TYPE>
void MetaRectangleOnlyAction<TYPE>::Scale(const MetaScaler& s) {
  s.Apply(aRect);
}
// The member bodies are visible in this file alone, so a kind used elsewhere needs its
// instantiation here; one left out would compile but fail to link.
template class MetaRectangleOnlyAction<META_ELLIPSE_ACTION>;
template class MetaRectangleOnlyAction<META_INVERTRECT_ACTION>;
template class MetaRectangleOnlyAction<META_HIGHLIGHTRECT_ACTION>;
// Serves the clip action declared in metaattributeactions.h, which shares the fields and the
// record form of these shapes.
template class MetaRectangleOnlyAction<META_INTERSECTCLIPRECT_ACTION>;

void MetaEllipseAction::Execute(OutputDevice& rDevice) { rDevice.DrawEllipse(aRect); }
void MetaInvertRectAction::Execute(OutputDevice& rDevice) { rDevice.InvertRect(aRect); }
void MetaHighlightRectAction::Execute(OutputDevice& rDevice) { rDevice.HighlightRect(aRect); }

template <MetaActionType TYPE>
void MetaCurveAction<TYPE>::Write(Stream& s) const {
  s << kRecordLen;
  PutRect(s, aRect);
  PutPoint(s, aStartPoint);
  PutPoint(s, aEndPoint);
}
template <MetaActionType TYPE>
void MetaCurveAction<TYPE>::Read(MetaBodyReader& r, MetaRecordReadState&) {
  aRect = r.GetRect();
  aStartPoint = r.GetPoint();
  aEndPoint = r.GetPoint();
}
template <MetaActionType TYPE>
void MetaCurveAction<TYPE>::Move(int32_t nDX, int32_t nDY) {
  // The points lie in the same coordinates as the rectangle: moving one without the other would
  // change which part of the curve is drawn.
  aRect.Move(nDX, nDY);
  aStartPoint.Move(nDX, nDY);
  aEndPoint.Move(nDX, nDY);
}
template <MetaActionType TYPE>
void MetaCurveAction<TYPE>::Scale(const MetaScaler& s) {
  s.Apply(aRect);
  s.Apply(aStartPoint);
  s.Apply(aEndPoint);
}
template class MetaCurveAction<META_ARC_ACTION>;
template class MetaCurveAction<META_PIE_ACTION>;

void MetaArcAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawArc(aRect, aStartPoint, aEndPoint);
}
void MetaPieAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawPie(aRect, aStartPoint, aEndPoint);
}

template <MetaActionType TYPE>
void MetaPolygonOnlyAction<TYPE>::Write(Stream& s) const {
  // The length goes first, so it is worked out from the point count at 8 bytes a point: a triangle
  // gives 8 + 3 * 8 = 32, an empty polygon the bare 8.
  s << (kRecordLen + 8u * aPoly.GetSize());
  PutPolygon(s, aPoly);
}
template <MetaActionType TYPE>
void MetaPolygonOnlyAction<TYPE>::Read(MetaBodyReader& r, MetaRecordReadState&) {
  aPoly = r.GetPolygon();
}
template <MetaActionType TYPE>
void MetaPolygonOnlyAction<TYPE>::Move(int32_t nDX, int32_t nDY) {
  aPoly.Move(nDX, nDY);
}
template <MetaActionType TYPE>
void MetaPolygonOnlyAction<TYPE>::Scale(const MetaScaler& s) {
  s.Apply(aPoly);
}
template class MetaPolygonOnlyAction<META_POLYLINE_ACTION>;
template class MetaPolygonOnlyAction<META_POLYGON_ACTION>;

void MetaPolyLineAction::Execute(OutputDevice& rDevice) { rDevice.DrawPolyLine(aPoly); }
void MetaPolygonAction::Execute(OutputDevice& rDevice) { rDevice.DrawPolygon(aPoly); }

void MetaPolyPolygonAction::Execute(OutputDevice& rDevice) { rDevice.DrawPolyPolygon(aPolyPoly); }
void MetaPolyPolygonAction::Write(Stream& s) const {
  // The helper's sum has to agree with what PutPolyPolygon writes next, or a reader going by the
  // length would look for the next record in the wrong place.
  s << (kRecordLen + PolyPolygonPointBytes(aPolyPoly));
  PutPolyPolygon(s, aPolyPoly);
}
void MetaPolyPolygonAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  aPolyPoly = r.GetPolyPolygon();
}
void MetaPolyPolygonAction::Move(int32_t nDX, int32_t nDY) { aPolyPoly.Move(nDX, nDY); }
void MetaPolyPolygonAction::Scale(const MetaScaler& s) { s.Apply(aPolyPoly); }

void MetaGradientAction::Execute(OutputDevice& rDevice) { rDevice.DrawGradient(aRect, aGradient); }
void MetaGradientAction::Write(Stream& s) const {
  const Gradient& g = aGradient;
  s << kRecordLen;
  PutRect(s, aRect);
  s << static_cast<uint16_t>(g.GetStyle());
  PutColor(s, g.GetStartColor());
  PutColor(s, g.GetEndColor());
  // Six values of 16 bits each, as Read expects. The width comes from the getters' types, so
  // changing one of those would change the record.
  s << g.GetAngle() << g.GetBorder() << g.GetOffsetX() << g.GetOffsetY() << g.GetStartIntensity()
    << g.GetEndIntensity();
}
void MetaGradientAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  aRect = r.GetRect();
  Gradient& g = aGradient;
  // Comes before the setters, so that they do not change another gradient sharing the same data.
  // If it fails, the reader is marked as failed and the rest stays unread, though aRect is already
  // replaced.
  if (!g.MakeUnique()) return r.Fail();
  g.SetStyle(static_cast<GradientStyle>(r.U16()));
  g.SetStartColor(r.GetColor());
  g.SetEndColor(r.GetColor());
  g.SetAngle(r.U16());
  // A border of 250 in the record becomes 100; 100 and below pass unchanged. Only reading limits
  // these three: Write puts them as they are held.
  g.SetBorder(Percent(r.U16()));
  g.SetOffsetX(Percent(r.U16()));
  g.SetOffsetY(Percent(r.U16()));
  g.SetStartIntensity(r.U16());
  g.SetEndIntensity(r.U16());
}
void MetaGradientAction::Move(int32_t nDX, int32_t nDY) { aRect.Move(nDX, nDY); }
// Border and offsets are shares of the rectangle and follow it without scaling: 10 percent stays
// 10 percent at double the size.
void MetaGradientAction::Scale(const MetaScaler& s) { s.Apply(aRect); }
