#include "output/metaattributeactions.h"

#include "output/outputdevice.h"

void MetaPenAction::Execute(OutputDevice& rDevice) { rDevice.SetPen(maPen); }

void MetaFontAction::Execute(OutputDevice& rDevice) { rDevice.SetFont(maFont); }

void MetaBackgroundBrushAction::Execute(OutputDevice& rDevice) {
  rDevice.SetBackgroundBrush(maBrush);
}

void MetaFillBrushAction::Execute(OutputDevice& rDevice) { rDevice.SetFillBrush(maBrush); }

void MetaMapModeAction::Execute(OutputDevice& rDevice) {
  if (!rDevice.IsClipActive()) {
    rDevice.SetMapMode(maMapMode);
    return;
  }
  // The clip is kept in logical units: carry it over through device pixels.
  const Region aPixelClip = rDevice.LogicToPixel(rDevice.GetClipRegion());
  rDevice.SetMapMode(maMapMode);
  rDevice.SetClipRegion(rDevice.PixelToLogic(aPixelClip));
}

void MetaClipRegionAction::Execute(OutputDevice& rDevice) {
  if (mbSetRegion)
    rDevice.SetClipRegion(maRegion);
  else
    rDevice.ResetClipRegion();
}

void MetaRasterOpAction::Execute(OutputDevice& rDevice) {
  rDevice.SetRasterOp(static_cast<RasterOp>(mnRasterOp));
}

void MetaPushAction::Execute(OutputDevice& rDevice) { rDevice.Push(); }

void MetaPopAction::Execute(OutputDevice& rDevice) { rDevice.Pop(); }

void MetaMoveClipRegionAction::Execute(OutputDevice& rDevice) {
  rDevice.MoveClipRegion(mnDX, mnDY);
}

void MetaIntersectClipRectAction::Execute(OutputDevice& rDevice) {
  rDevice.IntersectClipRect(maRect);
}
