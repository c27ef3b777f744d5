/*
 * Checks single images and image lists by drawing them and reading the pixels back as letters.
 * Make turns rows of letters into a bitmap, a list cuts it into pictures kept in a strip, and
 * GetImage hands out an image that holds its slot there. List data is shared between copies until
 * one of them changes, and an image keeps its picture alive after the list has let go of it. The
 * later tests cover holder counts near their limit, the stream format with damaged input, and
 * construction from resources. In expected rows drawn from masked pictures, Y is the canvas
 * showing through a transparent pixel.
 */
#include "foundation/imagelist.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/brush.h"
#include "foundation/imagestrip.h"
#include "kutils/memorystream.h"
#include "picturefixture.h"
#include "resourcefixture.h"

namespace {

using namespace picture;

// Colour parts are 16 bits wide, so full intensity is 0xFFFF. It has to match the letter M of the
// pictures, or nothing would become transparent.
Color Magenta() {
  Color c;
  c.SetRed(0xFFFF);
  c.SetBlue(0xFFFF);
  return c;
}

class ImageListTest : public PictureTest {
 protected:
  // Three 2 x 1 pictures with ids 10, 20, 30, magenta transparent.
  static ImageList Three() {
    const uint16_t aIds[] = {10, 20, 30};
    // The six columns are cut into RM, GG and BM for the ids 10, 20 and 30. The last argument is
    // the grow size, which the stream test finds again in the written bytes.
    return ImageList(Make({"RMGGBM"}), Magenta(), 3, aIds, 2);
  }
  // Ignores the result of the drawing call, so an image that draws nothing gives the untouched
  // canvas.
  static Rows Draw(const Image& rImage) {
    Canvas aCanvas(2, 1);
    DrawImageEntry(aCanvas.DC(), Point(0, 0), rImage, 0);
    return aCanvas.Pixels();
  }
  // Walks positions, not entries, so ids come out without gaps after a removal.
  static std::vector<uint16_t> Ids(const ImageList& r) {
    std::vector<uint16_t> a;
    for (uint16_t i = 0; i < r.GetImageCount(); ++i) a.push_back(r.GetImageId(i));
    return a;
  }
};

TEST_F(ImageListTest, ImagesOfTheThreeKinds) {
  const Bitmap aBitmap = Make({"RM"});
  // Empty bitmaps give empty images, equal to the default one.
  EXPECT_EQ(Image(Bitmap()), Image());
  EXPECT_TRUE(Image(Bitmap(), Magenta()).IsEmpty());
  // An empty mask bitmap counts as no mask, so the image is a plain one.
  EXPECT_EQ(Image(aBitmap, Bitmap()).GetKind(), IMAGE_KIND_BITMAP);
  // Made separately from the same values they are equal.
  EXPECT_EQ(Image(aBitmap), Image(aBitmap));
  // Equality goes by bitmap and mask colour: the same bitmap with no mask, or with another mask
  // colour, is a different image.
  EXPECT_EQ(Image(aBitmap, Magenta()), Image(aBitmap, Magenta()));
  EXPECT_NE(Image(aBitmap, Magenta()), Image(aBitmap));
  EXPECT_NE(Image(aBitmap, Magenta()), Image(aBitmap, Color(COL_WHITE)));

  EXPECT_EQ(Draw(Image(aBitmap)), Rows({"RM"}));
  const Image aMasked(aBitmap, Magenta());
  EXPECT_EQ(aMasked.GetSizePixel(), Size(2, 1));
  EXPECT_EQ(Draw(aMasked), Rows({"RY"}));
  // The strip is built on the first draw and kept.
  ImageStrip* pStrip = aMasked.GetMaskedBitmap()->pStrip;
  // Without this check the comparison of pointers below would also pass if no strip were ever
  // kept.
  ASSERT_NE(pStrip, nullptr);
  EXPECT_EQ(Draw(aMasked), Rows({"RY"}));
  EXPECT_EQ(aMasked.GetMaskedBitmap()->pStrip, pStrip);

  // A plain bitmap ignores the disabled style.
  Canvas aCanvas(2, 1);
  // The call still reports success, whereas the empty image below draws nothing and returns false.
  EXPECT_TRUE(DrawImageEntry(aCanvas.DC(), Point(0, 0), Image(aBitmap), IMAGE_DRAW_DISABLED));
  EXPECT_EQ(aCanvas.Pixels(), Rows({"RM"}));
  EXPECT_FALSE(DrawImageEntry(aCanvas.DC(), Point(0, 0), Image(), 0));
}

TEST_F(ImageListTest, ListFromOneBitmap) {
  const ImageList aList = Three();
  EXPECT_EQ(aList.GetImageCount(), 3);
  EXPECT_EQ(aList.GetImageSize(), Size(2, 1));
  EXPECT_EQ(Ids(aList), (std::vector<uint16_t>{10, 20, 30}));
  // Positions count from 0, so the third id is at 2. Id 0 finds no position, and a position past
  // the end gives id 0.
  EXPECT_EQ(aList.GetImagePos(30), 2);
  EXPECT_EQ(aList.GetImagePos(0), IMAGELIST_POS_NONE);
  EXPECT_EQ(aList.GetImageId(3), 0);
  EXPECT_EQ(Draw(aList.GetImage(20)), Rows({"GG"}));
  EXPECT_EQ(Draw(aList.GetImage(30)), Rows({"BY"}));
  EXPECT_TRUE(aList.GetImage(40).IsEmpty());
  EXPECT_TRUE(aList.HasMaskBitmap());
  // The list turns the mask colour into a mask bitmap when it is built and does not keep the
  // colour.
  EXPECT_FALSE(aList.HasMaskColor());
  // Transparent pixels are stored black in the picture and white in the mask, so RM becomes RK
  // with the mask KW.
  EXPECT_EQ(Read(aList.GetBitmap()), Rows({"RKGGBK"}));
  EXPECT_EQ(Read(aList.GetMaskBitmap()), Rows({"KWKKKW"}));
  // Ids 1 to count without an array.
  EXPECT_EQ(Ids(ImageList(Make({"RG"}), 2, nullptr, 1)), (std::vector<uint16_t>{1, 2}));
}

TEST_F(ImageListTest, CopiesArePackedOnTheirFirstChange) {
  const ImageList aFirst = Three();
  ImageList aCopy = aFirst;
  EXPECT_EQ(aCopy.GetData(), aFirst.GetData());
  // The first change gives aCopy data of its own, so aFirst keeps all three ids.
  aCopy.RemoveImage(20);
  EXPECT_NE(aCopy.GetData(), aFirst.GetData());
  EXPECT_EQ(Ids(aFirst), (std::vector<uint16_t>{10, 20, 30}));
  EXPECT_EQ(Ids(aCopy), (std::vector<uint16_t>{10, 30}));
  EXPECT_EQ(aCopy.GetImagePos(20), IMAGELIST_POS_NONE);
  // A later copy is packed: 10 and 30 in entries 0 and 1; the next picture takes entry 2.
  ImageList aSecond = aFirst;
  aSecond.RemoveImage(20);
  aSecond = ImageList(aSecond);
  ImageList aThird = aSecond;
  // Until this call aThird shares its data with aSecond. The private copy is made without the gap,
  // so 30, once the third picture, sits in entry 1 and the new picture gets slot 2.
  aThird.AddImage(40, Image(Make({"WW"})));
  EXPECT_EQ(aThird.GetData()->pEntries[0].nId, 10);
  EXPECT_EQ(aThird.GetData()->pEntries[1].nId, 30);
  EXPECT_EQ(aThird.GetData()->pEntries[2].nId, 40);
  EXPECT_EQ(aThird.GetData()->pEntries[2].nSlot, 2);
  // The pixels must move together with the entries when the copy is packed.
  EXPECT_EQ(Draw(aThird.GetImage(30)), Rows({"BY"}));
  EXPECT_EQ(Draw(aFirst.GetImage(20)), Rows({"GG"}));

  // Lists with as many pictures of one size are equal, whatever the pictures.
  EXPECT_EQ(ImageList(Make({"RR"}), 1, nullptr, 1), ImageList(Make({"GG"}), 1, nullptr, 1));
  EXPECT_NE(ImageList(), ImageList(Make({"GG"}), 1, nullptr, 1));
  EXPECT_EQ(ImageList(), ImageList());
}

TEST_F(ImageListTest, AnImageOutlivesItsEntryAndItsList) {
  Image aImage;
  uint16_t nOccupied = 0;
  {
    ImageList aList = Three();
    aImage = aList.GetImage(20);
    aList.RemoveImage(20);
    EXPECT_EQ(aList.GetImageCount(), 2);
    // The count of pictures is 2 but three slots are occupied, since aImage still holds the one of
    // the removed entry.
    nOccupied = aList.GetData()->nOccupied;
    EXPECT_EQ(nOccupied, 3);
    // The slot is kept while the image holds it: a new picture goes elsewhere.
    aList.AddImage(50, Image(Make({"WW"})));
    EXPECT_EQ(Draw(aList.GetImage(50)), Rows({"WW"}));
    EXPECT_EQ(Draw(aImage), Rows({"GG"}));

    Image aSecond = aList.GetImage(10);
    // Clear empties the list, but the data must stay for as long as aSecond and aImage draw from
    // it.
    aList.Clear();
    EXPECT_EQ(aList.GetImageCount(), 0);
    EXPECT_EQ(Draw(aSecond), Rows({"RY"}));
  }
  // The list is gone here and aImage alone keeps the strip alive.
  EXPECT_EQ(Draw(aImage), Rows({"GG"}));
  EXPECT_EQ(aImage.GetSizePixel(), Size(2, 1));

  // Freed with the last image: the slot is free again.
  ImageList aList = Three();
  {
    const Image aHeld = aList.GetImage(30);
    aList.RemoveImage(30);
    EXPECT_EQ(aList.GetData()->nOccupied, 3);
  }
  // With aHeld destroyed, nothing holds slot 2 any more, and the count drops from 3 to 2.
  EXPECT_EQ(aList.GetData()->nOccupied, 2);
  EXPECT_EQ(aList.GetData()->pStrip->GetSlotFlags(2), 0);
}

TEST_F(ImageListTest, AddCopyReplaceAndMerge) {
  // Room for one picture and a grow size of 0.
  ImageList aList(1, 0);
  EXPECT_EQ(aList.AddImage(1, Image(Make({"RR"}))), 0);
  // The grow size 0 counts as 1.
  EXPECT_EQ(aList.GetGrowSize(), 1);
  EXPECT_EQ(aList.AddImage(2, Image(Make({"MG"}), Magenta())), 1);
  // One entry plus a growth of 1 makes 2. Growing by a literal 0 would leave no room for the
  // second picture.
  EXPECT_EQ(aList.GetData()->nCapacity, 2);
  aList.CopyImage(3, 2);
  // The source id 99 does not exist, so nothing is added and id 4 never appears.
  aList.CopyImage(4, 99);
  EXPECT_EQ(Ids(aList), (std::vector<uint16_t>{1, 2, 3}));
  EXPECT_EQ(Draw(aList.GetImage(3)), Rows({"YG"}));
  // Picture 2 is MG with M transparent. Laid over RR it leaves the R on the left and covers the
  // right with G.
  aList.MergeImage(1, 2);
  EXPECT_EQ(Draw(aList.GetImage(1)), Rows({"RG"}));
  aList.ReplaceImage(3, 1);
  EXPECT_EQ(Draw(aList.GetImage(3)), Rows({"RG"}));
  aList.ReplaceImage(2, Image(Make({"BB"})));
  EXPECT_EQ(Draw(aList.GetImage(2)), Rows({"BB"}));
  // Pictures of another size are clipped to the list's.
  aList.AddImage(5, Image(Make({"WWW", "WWW"})));
  EXPECT_EQ(Draw(aList.GetImage(5)), Rows({"WW"}));
  // Images of another list are taken over.
  const ImageList aOther = Three();
  // The transparent pixel comes along from the other list: BM still draws as BY.
  aList.AddImage(6, aOther.GetImage(30));
  EXPECT_EQ(Draw(aList.GetImage(6)), Rows({"BY"}));

  // Id 0 marks a free entry: it is never added, and the list still writes and reads whole.
  const uint16_t nCount = aList.GetImageCount();
  EXPECT_EQ(aList.AddImage(0, Image(Make({"WW"}))), STRIP_SLOT_NONE);
  aList.CopyImage(0, 1);
  EXPECT_EQ(aList.GetImageCount(), nCount);
  // A list without data refuses id 0 in the same way.
  EXPECT_EQ(ImageList().AddImage(0, Image(Make({"WW"}))), STRIP_SLOT_NONE);
  // Reading refuses a stream with id 0 in it, so a list that had taken one could be written but
  // not read back.
  MemoryStream aStream;
  aStream << aList;
  aStream.Seek(0);
  ImageList aRead;
  aStream >> aRead;
  EXPECT_EQ(aStream.GetError(), 0u);
  EXPECT_EQ(aRead.GetImageCount(), nCount);
}

TEST_F(ImageListTest, CountsStopShortOfWrapping) {
  // 65,536 holders: past 65,534 each further one gets data of its own that draws the same.
  const Image aImage(Make({"RG"}), Magenta());
  std::vector<Image> aImages(0xFFFF, aImage);
  // aImage and the copies 0 to 0xFFFC are 1 + 65,533 = 65,534 holders of one block. Copy 0xFFFD
  // would be one more and gets its own block, which must still compare equal.
  EXPECT_EQ(aImages[0xFFFC].GetMaskedBitmap(), aImage.GetMaskedBitmap());
  EXPECT_NE(aImages[0xFFFD].GetMaskedBitmap(), aImage.GetMaskedBitmap());
  EXPECT_EQ(aImages[0xFFFD], aImage);
  // Releasing the copies must bring the count back to one holder without freeing the block that
  // aImage draws from.
  aImages.clear();
  EXPECT_EQ(Draw(aImage), Rows({"RG"}));

  const ImageList aList = Three();
  const Image aEntry = aList.GetImage(20);
  // The same number of holders, this time on a single entry of a list.
  std::vector<Image> aEntries(0xFFFF, aEntry);
  EXPECT_EQ(Draw(aEntries.back()), Rows({"GG"}));
  aEntries.clear();
  std::vector<ImageList> aLists(0xFFFF, aList);
  // The limit falls at the same index for list data, although aEntry still holds a picture of this
  // list.
  EXPECT_EQ(aLists[0xFFFC].GetData(), aList.GetData());
  EXPECT_NE(aLists[0xFFFD].GetData(), aList.GetData());
  EXPECT_EQ(Ids(aLists[0xFFFD]), (std::vector<uint16_t>{10, 20, 30}));
  aLists.clear();
  EXPECT_EQ(Draw(aList.GetImage(30)), Rows({"BY"}));
  EXPECT_EQ(Draw(aEntry), Rows({"GG"}));
}

// Copies the bytes up to the end of the data, whatever the read position, so a test can patch them
// without touching the stream.
std::vector<uint8_t> Written(const MemoryStream& r) {
  return std::vector<uint8_t>(r.GetBuffer(), r.GetBuffer() + r.GetEnd());
}

TEST_F(ImageListTest, StreamRoundTrip) {
  // An empty list keeps its sizes: version 100, initial size, grow size, no data.
  MemoryStream aEmpty;
  aEmpty << ImageList(5, 3);
  // Numbers are written low byte first: 100, 5 and 3 take two bytes each, and the final single 0
  // says that no data follows.
  EXPECT_EQ(Written(aEmpty), (std::vector<uint8_t>{100, 0, 5, 0, 3, 0, 0}));
  aEmpty.Seek(0);
  // Starts with pictures in it, to show that reading an empty list drops them.
  ImageList aBack = Three();
  aEmpty >> aBack;
  EXPECT_EQ(aBack.GetData(), nullptr);
  EXPECT_EQ(aBack.GetInitSize(), 5);
  EXPECT_EQ(aBack.GetGrowSize(), 3);

  ImageList aList = Three();
  // Leaves a gap, which must not reach the stream: the count written is 2 and the ids follow each
  // other directly.
  aList.RemoveImage(20);
  MemoryStream aStream;
  aStream << aList;
  const std::vector<uint8_t> a = Written(aStream);
  // Count 2, grow size 2, data, width 2, height 1, ids 10 and 30, then the bitmap.
  ASSERT_GT(a.size(), 23u);
  // The count is at byte 2, the data flag at 6, the width at 7, the height at 11 and the ids start
  // at 15. The patches of the damaged streams below rely on these offsets.
  EXPECT_EQ((std::vector<uint8_t>(a.begin(), a.begin() + 21)),
            (std::vector<uint8_t>{100, 0, 2, 0, 2,  0, 1,  2, 0,   0,  0,
                                  1,   0, 0, 0, 10, 0, 30, 0, 'B', 'M'}));
  aStream.Seek(0);
  ImageList aRead;
  aStream >> aRead;
  EXPECT_EQ(aStream.GetError(), 0u);
  // Reading stops exactly at the end of the list, so whatever is stored after it can be read next.
  EXPECT_EQ(aStream.Tell(), a.size());
  EXPECT_EQ(Ids(aRead), (std::vector<uint16_t>{10, 30}));
  EXPECT_EQ(aRead.GetImagePos(30), 1);
  EXPECT_EQ(Draw(aRead.GetImage(10)), Rows({"RY"}));
  EXPECT_EQ(Draw(aRead.GetImage(30)), Rows({"BY"}));

  // A repeated id is a further entry, as it is when added.
  ImageList aTwice(1, 1);
  aTwice.AddImage(7, Image(Make({"RR"})));
  aTwice.AddImage(7, Image(Make({"GG"})));
  MemoryStream aRepeated;
  aRepeated << aTwice;
  aRepeated.Seek(0);
  ImageList aTwiceRead;
  aRepeated >> aTwiceRead;
  EXPECT_EQ(aRepeated.GetError(), 0u);
  EXPECT_EQ(Ids(aTwiceRead), (std::vector<uint16_t>{7, 7}));
  // Both pictures survive, though they share the id 7.
  EXPECT_EQ(Read(aTwiceRead.GetBitmap()), Rows({"RRGG"}));
}

TEST_F(ImageListTest, HostileStreamsAreRefused) {
  MemoryStream aGood;
  aGood << Three();
  const std::vector<uint8_t> aBytes = Written(aGood);
  struct Case {
    const char* pName;
    // Offset into the stream written from Three(), whose patch bytes replace as many old ones. The
    // length stays the same, so just that field is wrong.
    size_t nOffset;
    std::vector<uint8_t> aPatch;
  };
  const Case aCases[] = {
      {"id 0", 15, {0, 0}},
      {"width 0", 7, {0, 0, 0, 0}},
      {"negative height", 11, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"count 0", 2, {0, 0}},
      {"count past the end", 2, {0xFF, 0xFF}},
      // The sizes must be those of the bitmap: 3 pictures of 2 x 1 in a 6 x 1 bitmap.
      {"width other than the bitmap's", 7, {3, 0, 0, 0}},
      {"height other than the bitmap's", 11, {2, 0, 0, 0}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    std::vector<uint8_t> aBad = aBytes;
    std::copy(c.aPatch.begin(), c.aPatch.end(), aBad.begin() + static_cast<long>(c.nOffset));
    MemoryStream aStream(aBad.data(), static_cast<uint32_t>(aBad.size()));
    // Begins filled, so the null data below shows that a refused stream also removes the old
    // pictures.
    ImageList aList = Three();
    aStream >> aList;
    EXPECT_EQ(aStream.GetError(), ERRCODE_IO_WRONGFORMAT);
    EXPECT_EQ(aList.GetData(), nullptr);
  }
  // Cut short anywhere.
  for (size_t n : {size_t{3}, size_t{12}, size_t{20}, aBytes.size() - 1}) {
    // The lengths 3, 12 and 20 end inside the count, the height and the third id. The last one
    // lacks a single byte of the bitmap.
    MemoryStream aStream(aBytes.data(), static_cast<uint32_t>(n));
    ImageList aList;
    aStream >> aList;
    EXPECT_NE(aStream.GetError(), 0u) << n;
    EXPECT_EQ(aList.GetData(), nullptr) << n;
  }
}

}  // namespace

namespace {

using ImageResourceTest = restest::ResourceTest;

// The first word of a resource says which fields follow. For an image, 5 is bitmap (1) and mask
// colour (4). For a list, 13 adds 8 for a count with its ids, and 17 is a bitmap with 16 for a
// count alone.
TEST_F(ImageResourceTest, ImagesAndListsFromResources) {
  // Native bitmap 5: a 2 x 1 DIB of 24 bits, red then magenta.
  SetProgramResources(R"(
native 2 5 {
  bytes 40 0 0 0  2 0 0 0  1 0 0 0  1 0 24 0
  bytes 0 0 0 0  0 0 0 0  0 0 0 0  0 0 0 0  0 0 0 0  0 0 0 0
  bytes 0 0 255 255 0 255 0 0
}
resource Image 1 { word 5  embed Bitmap 0 { word 0 word 5 string "" }  embed Color 0 { word 0 0 0 13 } }
resource Image 2 { word 1  embed Bitmap 0 { word 0 word 5 string "" } }
resource Image 3 { word 4  embed Color 0 { word 0 0 0 13 } }
resource ImageList 1 { word 13  embed Bitmap 0 { word 0 word 5 string "" }  embed Color 0 { word 0 0 0 13 }
                 word 2 word 7 word 8 }
resource ImageList 2 { word 17  embed Bitmap 0 { word 0 word 5 string "" }  word 2 }
)");
  // Bitmap and mask colour, the mask bit clear: a masked image with the colour.
  const Image aMasked{ResourceId(1)};
  ASSERT_EQ(aMasked.GetKind(), IMAGE_KIND_MASKED);
  EXPECT_TRUE(aMasked.GetMaskedBitmap()->bMaskColor);
  EXPECT_EQ(aMasked.GetMaskedBitmap()->aMaskColor, Color(COL_LIGHTMAGENTA));
  picture::Canvas aCanvas(2, 1);
  EXPECT_TRUE(DrawImageEntry(aCanvas.DC(), Point(0, 0), aMasked, 0));
  EXPECT_EQ(aCanvas.Pixels(), Rows({"RY"}));
  EXPECT_EQ(Image(ResourceId(2)).GetKind(), IMAGE_KIND_BITMAP);
  // A mask colour without a bitmap gives an empty image and reports no error.
  EXPECT_TRUE(Image(ResourceId(3)).IsEmpty());

  const ImageList aList{ResourceId(1)};
  EXPECT_EQ(aList.GetImageCount(), 2);
  EXPECT_EQ(aList.GetImageId(1), 8);
  EXPECT_EQ(aList.GetGrowSize(), 4);
  // The bitmap is 2 pixels wide and holds two pictures, so each is 1 x 1. The second is the
  // magenta pixel, hence the white mask.
  EXPECT_EQ(aList.GetImageSize(), Size(1, 1));
  EXPECT_EQ(picture::Read(aList.GetMaskBitmap()), Rows({"KW"}));
  const ImageList aCounted{ResourceId(2)};
  EXPECT_EQ(aCounted.GetImageCount(), 2);
  // Given just a count, the list numbers its pictures from 1.
  EXPECT_EQ(aCounted.GetImageId(0), 1);
  EXPECT_FALSE(aCounted.HasMaskBitmap());
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
