/*
 * Constructs and erases the device and lets a metafile DC stand in for its own:
 * BeginMetaFileTarget parks the held DC, EndMetaFileTarget restores it.
 */
#include "output/virtualdevice.h"

VirtualDevice::VirtualDevice() { Init(nullptr); }

VirtualDevice::VirtualDevice(OutputDevice& rCompDev) { Init(&rCompDev); }

bool VirtualDevice::Erase() {
  if (!AcquireDC()) return false;
  const Size aSize = GetOutputSizePixel();
  return FillBackground(Rectangle(0, 0, aSize.Width() + 1, aSize.Height() + 1));
}

bool VirtualDevice::BeginMetaFileTarget(uint16_t hMetaDC) {
  // A second start is refused, as it would overwrite hHeldDC and lose the device's own DC.
  if (!hMetaDC || bMetafileTarget || !AcquireDC()) return false;
  hHeldDC = hDC;
  hDC = hMetaDC;
  bMetafileTarget = 1;
  return true;
}

void VirtualDevice::SetUnmappedMapMode(const MapMode& rUnits) {
  SetMapMode(rUnits);
  SetMapActive(false);
}

void VirtualDevice::EndMetaFileTarget() {
  if (!bMetafileTarget) return;
  hDC = hHeldDC;
  hHeldDC = 0;
  bMetafileTarget = 0;
}
