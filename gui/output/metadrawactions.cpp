#include "output/metadrawactions.h"

#include "kutils/stream.h"
#include "output/metarecordio.h"
#include "output/metascaler.h"
#include "output/outputdevice.h"

void MetaPixelAction::Execute(OutputDevice& rDevice) { rDevice.DrawPixel(maPoint, maColor); }
void MetaPixelAction::Write(Stream& s) const {
  s << kRecordLen;
  PutPoint(s, maPoint);
  PutColor(s, maColor);
}
void MetaPixelAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  maPoint = r.GetPoint();
  maColor = r.GetColor();
}
void MetaPixelAction::Move(int32_t nDX, int32_t nDY) { maPoint.Move(nDX, nDY); }
void MetaPixelAction::Scale(const MetaScaler& s) { s.Apply(maPoint); }

void MetaPointAction::Execute(OutputDevice& rDevice) { rDevice.DrawPoint(maPoint); }
void MetaPointAction::Write(Stream& s) const {
  s << kRecordLen;
  PutPoint(s, maPoint);
}
void MetaPointAction::Read(MetaBodyReader& r, MetaRecordReadState&) { maPoint = r.GetPoint(); }
void MetaPointAction::Move(int32_t nDX, int32_t nDY) { maPoint.Move(nDX, nDY); }
void MetaPointAction::Scale(const MetaScaler& s) { s.Apply(maPoint); }

void MetaLineAction::Execute(OutputDevice& rDevice) { rDevice.DrawLine(maStartPoint, maEndPoint); }
void MetaLineAction::Write(Stream& s) const {
  s << kRecordLen;
  PutPoint(s, maStartPoint);
  PutPoint(s, maEndPoint);
}
void MetaLineAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  maStartPoint = r.GetPoint();
  maEndPoint = r.GetPoint();
}
void MetaLineAction::Move(int32_t nDX, int32_t nDY) {
  maStartPoint.Move(nDX, nDY);
  maEndPoint.Move(nDX, nDY);
}
void MetaLineAction::Scale(const MetaScaler& s) {
  s.Apply(maStartPoint);
  s.Apply(maEndPoint);
}

void MetaRectAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawRect(maRect, mnHorzRound, mnVertRound);
}
void MetaRectAction::Write(Stream& s) const {
  s << kRecordLen;
  PutRect(s, maRect);
  s << mnHorzRound << mnVertRound;
}
void MetaRectAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  maRect = r.GetRect();
  mnHorzRound = r.U32();
  mnVertRound = r.U32();
}
void MetaRectAction::Move(int32_t nDX, int32_t nDY) { maRect.Move(nDX, nDY); }
void MetaRectAction::Scale(const MetaScaler& s) {
  s.Apply(maRect);
  mnHorzRound = s.UnsignedX(mnHorzRound);
  mnVertRound = s.UnsignedY(mnVertRound);
}

template <MetaActionType TYPE>
void MetaRectangleOnlyAction<TYPE>::Write(Stream& s) const {
  s << kRecordLen;
  PutRect(s, maRect);
}
template <MetaActionType TYPE>
void MetaRectangleOnlyAction<TYPE>::Read(MetaBodyReader& r, MetaRecordReadState&) {
  maRect = r.GetRect();
}
template <MetaActionType TYPE>
void MetaRectangleOnlyAction<TYPE>::Move(int32_t nDX, int32_t nDY) {
  maRect.Move(nDX, nDY);
}
template <MetaActionType TYPE>
void MetaRectangleOnlyAction<TYPE>::Scale(const MetaScaler& s) {
  s.Apply(maRect);
}
template class MetaRectangleOnlyAction<META_ELLIPSE_ACTION>;
template class MetaRectangleOnlyAction<META_INVERTRECT_ACTION>;
template class MetaRectangleOnlyAction<META_HIGHLIGHTRECT_ACTION>;
template class MetaRectangleOnlyAction<META_INTERSECTCLIPRECT_ACTION>;

void MetaEllipseAction::Execute(OutputDevice& rDevice) { rDevice.DrawEllipse(maRect); }
void MetaInvertRectAction::Execute(OutputDevice& rDevice) { rDevice.InvertRect(maRect); }
void MetaHighlightRectAction::Execute(OutputDevice& rDevice) { rDevice.HighlightRect(maRect); }

template <MetaActionType TYPE>
void MetaCurveAction<TYPE>::Write(Stream& s) const {
  s << kRecordLen;
  PutRect(s, maRect);
  PutPoint(s, maStartPoint);
  PutPoint(s, maEndPoint);
}
template <MetaActionType TYPE>
void MetaCurveAction<TYPE>::Read(MetaBodyReader& r, MetaRecordReadState&) {
  maRect = r.GetRect();
  maStartPoint = r.GetPoint();
  maEndPoint = r.GetPoint();
}
template <MetaActionType TYPE>
void MetaCurveAction<TYPE>::Move(int32_t nDX, int32_t nDY) {
  maRect.Move(nDX, nDY);
  maStartPoint.Move(nDX, nDY);
  maEndPoint.Move(nDX, nDY);
}
template <MetaActionType TYPE>
void MetaCurveAction<TYPE>::Scale(const MetaScaler& s) {
  s.Apply(maRect);
  s.Apply(maStartPoint);
  s.Apply(maEndPoint);
}
template class MetaCurveAction<META_ARC_ACTION>;
template class MetaCurveAction<META_PIE_ACTION>;

void MetaArcAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawArc(maRect, maStartPoint, maEndPoint);
}
void MetaPieAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawPie(maRect, maStartPoint, maEndPoint);
}

template <MetaActionType TYPE>
void MetaPolygonOnlyAction<TYPE>::Write(Stream& s) const {
  s << (kRecordLen + 8u * maPoly.GetSize());
  PutPolygon(s, maPoly);
}
template <MetaActionType TYPE>
void MetaPolygonOnlyAction<TYPE>::Read(MetaBodyReader& r, MetaRecordReadState&) {
  maPoly = r.GetPolygon();
}
template <MetaActionType TYPE>
void MetaPolygonOnlyAction<TYPE>::Move(int32_t nDX, int32_t nDY) {
  maPoly.Move(nDX, nDY);
}
template <MetaActionType TYPE>
void MetaPolygonOnlyAction<TYPE>::Scale(const MetaScaler& s) {
  s.Apply(maPoly);
}
template class MetaPolygonOnlyAction<META_POLYLINE_ACTION>;
template class MetaPolygonOnlyAction<META_POLYGON_ACTION>;

void MetaPolyLineAction::Execute(OutputDevice& rDevice) { rDevice.DrawPolyLine(maPoly); }
void MetaPolygonAction::Execute(OutputDevice& rDevice) { rDevice.DrawPolygon(maPoly); }

void MetaPolyPolygonAction::Execute(OutputDevice& rDevice) { rDevice.DrawPolyPolygon(maPolyPoly); }
void MetaPolyPolygonAction::Write(Stream& s) const {
  s << (kRecordLen + PolyPolygonPointBytes(maPolyPoly));
  PutPolyPolygon(s, maPolyPoly);
}
void MetaPolyPolygonAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  maPolyPoly = r.GetPolyPolygon();
}
void MetaPolyPolygonAction::Move(int32_t nDX, int32_t nDY) { maPolyPoly.Move(nDX, nDY); }
void MetaPolyPolygonAction::Scale(const MetaScaler& s) { s.Apply(maPolyPoly); }

void MetaGradientAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawGradient(maRect, maGradient);
}
void MetaGradientAction::Write(Stream& s) const {
  const Gradient& g = maGradient;
  s << kRecordLen;
  PutRect(s, maRect);
  s << static_cast<uint16_t>(g.GetStyle());
  PutColor(s, g.GetStartColor());
  PutColor(s, g.GetEndColor());
  s << g.GetAngle() << g.GetBorder() << g.GetOffsetX() << g.GetOffsetY() << g.GetStartIntensity()
    << g.GetEndIntensity();
}
void MetaGradientAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  maRect = r.GetRect();
  Gradient& g = maGradient;
  if (!g.MakeUnique()) return r.Fail();
  g.SetStyle(static_cast<GradientStyle>(r.U16()));
  g.SetStartColor(r.GetColor());
  g.SetEndColor(r.GetColor());
  g.SetAngle(r.U16());
  g.SetBorder(r.U16());
  g.SetOffsetX(r.U16());
  g.SetOffsetY(r.U16());
  g.SetStartIntensity(r.U16());
  g.SetEndIntensity(r.U16());
}
void MetaGradientAction::Move(int32_t nDX, int32_t nDY) { maRect.Move(nDX, nDY); }
void MetaGradientAction::Scale(const MetaScaler& s) { s.Apply(maRect); }
