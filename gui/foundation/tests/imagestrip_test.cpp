#include "foundation/imagestrip.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/color.h"
#include "kutils/allocation.h"
#include "picturefixture.h"

namespace {

using namespace picture;

class ImageStripTest : public PictureTest {};

Color Magenta() {
  Color c;
  c.SetRed(0xFFFF);
  c.SetBlue(0xFFFF);
  return c;
}

TEST_F(ImageStripTest, GrowsByItsStepAndReusesFreedSlots) {
  ImageStrip aStrip(2, 1, 4, 4);
  const char* aColors[] = {"RR", "GG", "BB", "WW", "KY"};
  for (uint16_t i = 0; i < 4; ++i) EXPECT_EQ(aStrip.AddBitmap(Make({aColors[i]})), i);
  EXPECT_EQ(aStrip.AddBitmap(Make({aColors[4]})), 4);
  EXPECT_EQ(aStrip.GetCapacity(), 8);
  EXPECT_EQ(aStrip.GetSlotsInUse(), 5);
  const uint16_t aSlots[] = {0, 1, 2, 3, 4};
  EXPECT_EQ(Read(aStrip.GetBitmap(5, aSlots)), Rows({"RRGGBBWWKY"}));

  aStrip.RemoveSlot(1);
  EXPECT_EQ(aStrip.GetSlotFlags(1), 0);
  EXPECT_EQ(aStrip.AddBitmap(Make({"YY"})), 1);

  // A step of 0 counts as 1.
  ImageStrip aSmall(1, 1, 0, 0);
  EXPECT_EQ(aSmall.AddBitmap(Make({"R"})), 0);
  EXPECT_EQ(aSmall.AddBitmap(Make({"G"})), 1);
  EXPECT_EQ(aSmall.GetCapacity(), 2);
}

TEST_F(ImageStripTest, GrowsOnlyAsFarAsOneGdiBitmapReaches) {
  // Two slots of 16383 pixels fit a GDI bitmap, three do not: a step of 65535 grows to two.
  ImageStrip aStrip(16383, 1, 1, 65535);
  const Bitmap aWide = Make({std::string(16383, 'R')});
  EXPECT_EQ(aStrip.AddBitmap(aWide), 0);
  EXPECT_EQ(aStrip.AddBitmap(aWide), 1);
  EXPECT_EQ(aStrip.GetCapacity(), 2);
  EXPECT_EQ(aStrip.AddBitmap(aWide), STRIP_SLOT_NONE);
  EXPECT_EQ(aStrip.GetCapacity(), 2);
  // Slots wider than any bitmap: nothing is made, and no product of the sizes overflows.
  ImageStrip aHuge(65535, 1, 2, 60000);
  EXPECT_EQ(aHuge.AddBitmap(Make({"R"})), STRIP_SLOT_NONE);
  EXPECT_EQ(aHuge.GetColorStrip(), 0);
}

TEST_F(ImageStripTest, MasksMakePixelsTransparent) {
  ImageStrip aStrip(2, 2, 2, 1);
  const uint16_t nColor = aStrip.AddBitmapWithColor(Make({"RM", "MG"}), Magenta());
  const uint16_t nMask = aStrip.AddBitmapWithMask(Make({"BB", "BB"}), Make({"#.", ".#"}, true));
  const uint16_t nPlain = aStrip.AddBitmap(Make({"WK", "KW"}));
  EXPECT_EQ(aStrip.GetSlotFlags(nColor), STRIP_SLOT_USED | STRIP_SLOT_MASKED);
  EXPECT_EQ(aStrip.GetSlotFlags(nPlain), STRIP_SLOT_USED);

  Canvas aCanvas(6, 2);
  EXPECT_TRUE(aStrip.DrawSlot(nColor, aCanvas.DC(), Point(0, 0), 0));
  EXPECT_TRUE(aStrip.DrawSlot(nMask, aCanvas.DC(), Point(2, 0), 0));
  EXPECT_TRUE(aStrip.DrawSlot(nPlain, aCanvas.DC(), Point(4, 0), IMAGE_DRAW_DISABLED));
  EXPECT_EQ(aCanvas.Pixels(), Rows({"RYBYWK", "YGYBKW"}));

  // Positions beyond 16 bits are clamped, not cut: none of these lands on the canvas.
  Canvas aFar(2, 2);
  for (const Point& rPos : {Point(65536, 0), Point(0, -65535), Point(-65535, 0)}) {
    EXPECT_TRUE(aStrip.DrawSlot(nPlain, aFar.DC(), rPos, 0));
    EXPECT_TRUE(aStrip.DrawSlot(nColor, aFar.DC(), rPos, IMAGE_DRAW_DISABLED));
  }
  EXPECT_EQ(aFar.Pixels(), Rows(2, "YY"));

  // The colour strip is black where the slot is transparent; the mask of an unmasked slot is
  // opaque.
  const uint16_t aSlots[] = {nColor, nPlain};
  EXPECT_EQ(Read(aStrip.GetBitmap(2, aSlots)), Rows({"RKWK", "KGKW"}));
  EXPECT_EQ(Read(aStrip.GetMask(2, aSlots)), Rows({"KWKK", "WKKK"}));
  EXPECT_TRUE(Read(ImageStrip(1, 1, 1, 1).GetMask(1, aSlots)).empty());
}

TEST_F(ImageStripTest, ConstructionFromOneBitmap) {
  // Three images side by side, magenta transparent.
  ImageStrip aStrip(Make({"RMGMBB"}), Bitmap(), Magenta(), true, 2, 1, 3, 2);
  EXPECT_EQ(aStrip.GetSlotsInUse(), 3);
  Canvas aCanvas(6, 1);
  for (uint16_t i = 0; i < 3; ++i) aStrip.DrawSlot(i, aCanvas.DC(), Point(2 * i, 0), 0);
  EXPECT_EQ(aCanvas.Pixels(), Rows({"RYGYBB"}));

  ImageStrip aMasked(Make({"RRGG"}), Make({".##."}, true), Color(), false, 2, 1, 2, 1);
  Canvas aSecond(4, 1);
  aMasked.DrawSlot(0, aSecond.DC(), Point(0, 0), 0);
  aMasked.DrawSlot(1, aSecond.DC(), Point(2, 0), 0);
  EXPECT_EQ(aSecond.Pixels(), Rows({"YRGY"}));
}

TEST_F(ImageStripTest, TallImagesBlitInBandsOfOnePixel) {
  // 16380 / (3 x 6000) is 0: the bands are 1 pixel wide.
  Rows aRows(6000, "RM");
  const Bitmap aBitmap = Make(aRows);
  win16::ClearGdiCallLog();
  win16::SetGdiCallLog(true);
  ImageStrip aStrip(aBitmap, Bitmap(), Magenta(), true, 2, 6000, 1, 1);
  win16::SetGdiCallLog(false);
  int nBands = 0;
  bool bFirst = true;
  for (const std::string& rLine : win16::GetGdiCallLog()) {
    std::istringstream aIn(rLine);
    std::string aName;
    int nDC = 0, x = 0, y = 0, nWidth = 0, nHeight = 0;
    aIn >> aName >> nDC >> x >> y >> nWidth >> nHeight;
    if (aName != "BitBlt" || nHeight != 6000) continue;
    // The picture goes in in one blit; the mask derivation and the clearing in bands.
    if (bFirst) {
      bFirst = false;
      continue;
    }
    EXPECT_EQ(nWidth, 1) << rLine;
    ++nBands;
  }
  EXPECT_EQ(nBands, 4);
  Canvas aCanvas(2, 1);
  aStrip.DrawSlot(0, aCanvas.DC(), Point(0, 0), 0);
  EXPECT_EQ(aCanvas.Pixels(), Rows({"RY"}));
}

TEST_F(ImageStripTest, MergeAndReplace) {
  ImageStrip aStrip(2, 2, 4, 1);
  const uint16_t nPlain = aStrip.AddBitmap(Make({"RR", "RR"}));
  const uint16_t nDiagonal = aStrip.AddBitmapWithColor(Make({"GM", "MG"}), Magenta());
  const uint16_t nCorner = aStrip.AddBitmapWithColor(Make({"BM", "MM"}), Magenta());
  const uint16_t nOther = aStrip.AddBitmapWithColor(Make({"MW", "MM"}), Magenta());

  // Over an unmasked slot: the target keeps its pixels where the source is transparent and
  // stays unmasked.
  aStrip.MergeSlot(nPlain, nDiagonal);
  EXPECT_EQ(aStrip.GetSlotFlags(nPlain), STRIP_SLOT_USED);
  // Over a masked slot: transparent only where both were.
  aStrip.MergeSlot(nCorner, nOther);
  Canvas aCanvas(4, 2);
  aStrip.DrawSlot(nPlain, aCanvas.DC(), Point(0, 0), 0);
  aStrip.DrawSlot(nCorner, aCanvas.DC(), Point(2, 0), 0);
  EXPECT_EQ(aCanvas.Pixels(), Rows({"GRBW", "RGYY"}));

  // An unmasked source overwrites the target and clears its mask.
  aStrip.MergeSlot(nCorner, nPlain);
  EXPECT_EQ(aStrip.GetSlotFlags(nCorner), STRIP_SLOT_USED);
  aStrip.ReplaceSlot(nPlain, nDiagonal);
  EXPECT_EQ(aStrip.GetSlotFlags(nPlain), STRIP_SLOT_USED | STRIP_SLOT_MASKED);
  Canvas aSecond(4, 2);
  aStrip.DrawSlot(nPlain, aSecond.DC(), Point(0, 0), 0);
  aStrip.DrawSlot(nCorner, aSecond.DC(), Point(2, 0), 0);
  EXPECT_EQ(aSecond.Pixels(), Rows({"GYGR", "YGRG"}));

  // Slots copied into another strip keep pixels, mask and flags.
  ImageStrip aOther(2, 2, 1, 1);
  const uint16_t nCopy = aOther.CopySlot(aStrip, nDiagonal);
  EXPECT_EQ(aOther.GetSlotFlags(nCopy), STRIP_SLOT_USED | STRIP_SLOT_MASKED);
  Canvas aThird(2, 2);
  aOther.DrawSlot(nCopy, aThird.DC(), Point(0, 0), 0);
  EXPECT_EQ(aThird.Pixels(), Rows({"GY", "YG"}));
}

TEST_F(ImageStripTest, DisabledLookIsAnEmbossedSilhouette) {
  ImageStrip aStrip(3, 3, 2, 1);
  // Black opaque at the top left; white opaque elsewhere on the diagonal.
  const uint16_t nImage = aStrip.AddBitmapWithColor(Make({"KMM", "MWM", "MMW"}), Magenta());
  const uint16_t nWhite = aStrip.AddBitmapWithColor(Make({"WWW", "WWW", "WMM"}), Magenta());
  Canvas aCanvas(4, 4);
  EXPECT_TRUE(aStrip.DrawSlot(nImage, aCanvas.DC(), Point(0, 0), IMAGE_DRAW_DISABLED));
  // Shadow where the image is opaque and not white; highlight one pixel right and down.
  EXPECT_EQ(aCanvas.Pixels(), Rows({"SYYY", "YWYY", "YYYY", "YYYY"}));

  // A picture white wherever it is opaque draws nothing.
  Canvas aSecond(4, 4);
  EXPECT_TRUE(aStrip.DrawSlot(nWhite, aSecond.DC(), Point(0, 0), IMAGE_DRAW_DISABLED));
  EXPECT_EQ(aSecond.Pixels(), Rows(4, "YYYY"));
}

int gnHandlerCalls = 0;
int gnFreeable = 0;
// Frees something gnFreeable times, then has nothing left.
bool CountingHandler() {
  ++gnHandlerCalls;
  return gnFreeable-- > 0;
}

TEST_F(ImageStripTest, AFailedStripRetriesWhileTheHandlerFreesMemory) {
  gnHandlerCalls = 0;
  gnFreeable = 2;
  const OutOfMemoryHandler pOld = SetOutOfMemoryHandler(CountingHandler);
  {
    // Far beyond what a bitmap may hold: creation fails however often it is tried.
    ImageStrip aStrip(32767, 32767, 1, 1);
    EXPECT_EQ(gnHandlerCalls, 3);
    EXPECT_EQ(aStrip.GetColorStrip(), 0);
    EXPECT_EQ(aStrip.GetCapacity(), 0);
    // Growing fails the same way; nothing is stored and nothing drawn.
    gnFreeable = 1;
    EXPECT_EQ(aStrip.AddBitmap(Make({"R"})), STRIP_SLOT_NONE);
    EXPECT_EQ(gnHandlerCalls, 5);
    Canvas aCanvas(1, 1);
    EXPECT_FALSE(aStrip.DrawSlot(0, aCanvas.DC(), Point(0, 0), 0));
    const uint16_t aSlots[] = {0};
    EXPECT_TRUE(aStrip.GetBitmap(1, aSlots).IsEmpty());
  }
  SetOutOfMemoryHandler(pOld);
}

}  // namespace
