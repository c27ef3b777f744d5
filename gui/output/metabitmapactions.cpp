#include "output/metabitmapactions.h"

#include "output/outputdevice.h"

void MetaIconAction::Execute(OutputDevice& rDevice) { rDevice.DrawIcon(maPoint, maIcon); }

void MetaBmpAction::Execute(OutputDevice& rDevice) { rDevice.DrawBitmap(maPoint, maBitmap); }

void MetaBmpScaleAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawBitmapScaled(maPoint, maSize, maBitmap);
}

void MetaBmpScalePartAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawBitmapPart(maDestPoint, maDestSize, maSrcPoint, maSrcSize, maBitmap);
}
