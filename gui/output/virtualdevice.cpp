#include "output/virtualdevice.h"

VirtualDevice::VirtualDevice() { Init(nullptr); }

VirtualDevice::VirtualDevice(OutputDevice& rCompDev) { Init(&rCompDev); }

bool VirtualDevice::Erase() {
  if (!AcquireDC()) return false;
  const Size aSize = GetOutputSizePixel();
  return FillBackground(Rectangle(0, 0, aSize.Width() + 1, aSize.Height() + 1));
}
