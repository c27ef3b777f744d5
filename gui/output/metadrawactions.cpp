#include "output/metadrawactions.h"

#include "output/outputdevice.h"

void MetaPixelAction::Execute(OutputDevice& rDevice) { rDevice.DrawPixel(maPoint, maColor); }

void MetaPointAction::Execute(OutputDevice& rDevice) { rDevice.DrawPoint(maPoint); }

void MetaLineAction::Execute(OutputDevice& rDevice) { rDevice.DrawLine(maStartPoint, maEndPoint); }

void MetaRectAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawRect(maRect, mnHorzRound, mnVertRound);
}

void MetaEllipseAction::Execute(OutputDevice& rDevice) { rDevice.DrawEllipse(maRect); }

void MetaInvertRectAction::Execute(OutputDevice& rDevice) { rDevice.InvertRect(maRect); }

void MetaHighlightRectAction::Execute(OutputDevice& rDevice) { rDevice.HighlightRect(maRect); }

void MetaArcAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawArc(maRect, maStartPoint, maEndPoint);
}

void MetaPieAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawPie(maRect, maStartPoint, maEndPoint);
}

void MetaPolyLineAction::Execute(OutputDevice& rDevice) { rDevice.DrawPolyLine(maPoly); }

void MetaPolygonAction::Execute(OutputDevice& rDevice) { rDevice.DrawPolygon(maPoly); }

void MetaPolyPolygonAction::Execute(OutputDevice& rDevice) { rDevice.DrawPolyPolygon(maPolyPoly); }

void MetaGradientAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawGradient(maRect, maGradient);
}
