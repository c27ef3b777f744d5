// The image list stream reader: a list is read, its images drawn (plain and disabled), the
// list copied and changed (copy, add, merge, replace, remove) while images of it are kept,
// its bitmaps made into images of their own and drawn, and it is written back. Invariants: a
// refused stream leaves the list without data; what is written reads back with the same ids
// and picture size and writes the same bytes again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/imagelist.h"
#include "foundation/imagestrip.h"
#include "fuzzsession.h"
#include "kutils/memorystream.h"
#include "output/virtualdevice.h"

namespace {

// Enough images to reach every path; a list of thousands costs no more coverage.
constexpr uint16_t kImagesUsed = 24;

std::vector<uint8_t> Written(const ImageList& rList) {
  MemoryStream aStream;
  WriteImageList(aStream, rList);
  if (aStream.HasError()) knfuzz::Broken("an image list that was read cannot be written");
  return knfuzz::BytesOf(aStream);
}

std::vector<uint16_t> Ids(const ImageList& rList) {
  std::vector<uint16_t> aIds;
  for (uint16_t i = 0; i < rList.GetImageCount(); ++i) aIds.push_back(rList.GetImageId(i));
  return aIds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  knfuzz::Session();
  MemoryStream aStream(pData, static_cast<uint32_t>(nSize));
  ImageList aList;
  ReadImageList(aStream, aList);
  if (aStream.HasError()) {
    if (aList.GetData() != nullptr) knfuzz::Broken("a refused stream left data behind");
    return 0;
  }

  auto pDevice = knfuzz::MakeDevice();
  const std::vector<uint16_t> aIds = Ids(aList);
  const uint16_t nUsed = static_cast<uint16_t>(std::min<size_t>(aIds.size(), kImagesUsed));
  std::vector<Image> aKept;
  for (uint16_t i = 0; i < nUsed; ++i) {
    const Image aImage = aList.GetImage(aIds[i]);
    const Point aAt(i * 5 - 7, i * 3 - 4);
    ImageList::DrawImage(*pDevice, aAt, aImage, 0);
    ImageList::DrawImage(*pDevice, aAt, aImage, IMAGE_DRAW_DISABLED);
    aKept.push_back(aImage);
  }

  ImageList aCopy(aList);
  if (nUsed > 0) {
    const uint16_t nFirst = aIds[0], nLast = aIds[nUsed - 1];
    aCopy.CopyImage(0xFFF0, nFirst);
    aCopy.MergeImage(nLast, 0xFFF0);
    aCopy.ReplaceImage(nFirst, nLast);
    aCopy.AddImage(0xFFF1, aKept.back());
    aCopy.ReplaceImage(nLast, aKept.front());
    aCopy.RemoveImage(nFirst);
    ImageList::DrawImage(*pDevice, Point(1, 1), aCopy.GetImage(0xFFF1), 0);
  }
  const Bitmap aBitmap = aList.GetBitmap();
  const Bitmap aMask = aList.GetMaskBitmap();
  ImageList::DrawImage(*pDevice, Point(0, 0), Image(aBitmap, aMask), 0);
  ImageList::DrawImage(*pDevice, Point(2, 3), Image(aBitmap, Color(COL_WHITE)),
                       IMAGE_DRAW_DISABLED);

  const std::vector<uint8_t> aFirst = Written(aList);
  MemoryStream aAgain(aFirst.data(), static_cast<uint32_t>(aFirst.size()));
  ImageList aBack;
  ReadImageList(aAgain, aBack);
  if (aAgain.HasError()) knfuzz::Broken("a written image list does not read");
  if (Ids(aBack) != aIds || !(aBack.GetImageSize() == aList.GetImageSize()))
    knfuzz::Broken("an image list reads back with other ids or sizes");
  if (Written(aBack) != aFirst) knfuzz::Broken("an image list read back writes other bytes");
  aList.Clear();
  for (const Image& rImage : aKept) ImageList::DrawImage(*pDevice, Point(4, 4), rImage, 0);
  Written(aCopy);
  return 0;
}
