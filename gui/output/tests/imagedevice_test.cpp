// The output device as the device an image list draws on.
#include <gtest/gtest.h>

#include "foundation/brush.h"
#include "foundation/imagelist.h"
#include "output/gdimetafile.h"
#include "output/virtualdevice.h"
#include "picturefixture.h"

namespace {

using namespace picture;
using ImageDeviceTest = PictureTest;

Color Magenta() {
  Color c;
  c.SetRed(0xFFFF);
  c.SetBlue(0xFFFF);
  return c;
}

TEST_F(ImageDeviceTest, ImagesDrawnOnADeviceAreNeverRecorded) {
  VirtualDevice aDevice;
  aDevice.SetBackgroundBrush(Brush(Color(COL_YELLOW), BRUSH_SOLID));
  ASSERT_TRUE(aDevice.SetOutputSizePixel(Size(6, 1)));
  // The origin moves the logical position by one pixel.
  aDevice.SetMapMode(MapMode(MAP_PIXEL, Point(1, 0), Fraction(1), Fraction(1)));
  GDIMetaFile aMtf;
  aDevice.SetRecordingMetaFile(&aMtf);
  const uint16_t aIds[] = {10, 20, 30};
  const ImageList aList(Make({"RMGGBM"}), Magenta(), 3, aIds, 2);
  EXPECT_TRUE(ImageList::DrawImage(aDevice, Point(0, 0), aList.GetImage(10), 0));
  EXPECT_TRUE(ImageList::DrawImage(aDevice, Point(2, 0), Image(Make({"BM"}), Magenta()), 0));
  EXPECT_TRUE(ImageList::DrawImage(aDevice, Point(4, 0), Image(Make({"G"})), 0));
  EXPECT_FALSE(ImageList::DrawImage(aDevice, Point(0, 0), Image(), 0));
  EXPECT_EQ(aMtf.GetActionCount(), 0u);
  // The recording is only suspended for the plain bitmap.
  EXPECT_EQ(aDevice.GetRecordingMetaFile(), &aMtf);
  aDevice.SetRecordingMetaFile(nullptr);
  ASSERT_TRUE(aDevice.AcquireDC());
  EXPECT_EQ(Read(aDevice.GetDC(), 6, 1), Rows({"YRYBYG"}));
}

}  // namespace
