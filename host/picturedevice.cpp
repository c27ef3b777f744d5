#include "picturedevice.h"

#include "foundation/brush.h"
#include "foundation/color.h"

bool PictureDevice::Prepare(const Size& rSizePixel, std::string& rMessage) {
  aDevice.SetBackgroundBrush(Brush(Color(COL_WHITE), BRUSH_SOLID));
  if (!aDevice.SetOutputSizePixel(rSizePixel, true) || !(aDevice.GetOutputSizePixel() == rSizePixel)) {
    rMessage = "no picture of " + std::to_string(rSizePixel.Width()) + " x " +
               std::to_string(rSizePixel.Height()) + " pixels can be made";
    return false;
  }
  return true;
}
