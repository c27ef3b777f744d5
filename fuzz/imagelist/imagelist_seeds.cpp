// Seeds of the image list target: lists built from bitmaps of three pictures, plain, with a
// mask bitmap and with a mask colour, one changed after it was built, and one without data,
// each written by the list writer.
#include "foundation/bitmap.h"
#include "foundation/bmpstream.h"
#include "foundation/color.h"
#include "foundation/imagelist.h"
#include "fuzzhooks.h"
#include "fuzzsession.h"
#include "kutils/memorystream.h"

namespace {

// Three pictures of 4 x 3 side by side at the bit count.
Bitmap Pictures(uint16_t nBits) { return knfuzz::SeedPicture(nBits, 12, 3); }

KnFuzzSeed Seed(std::string aName, const ImageList& rList) {
  return {std::move(aName), knfuzz::WrittenBy([&](Stream& s) { WriteImageList(s, rList); })};
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  knfuzz::Session();
  const uint16_t aIds[] = {10, 20, 30};
  std::vector<KnFuzzSeed> aSeeds;
  aSeeds.push_back(Seed("plain.iml", ImageList(Pictures(24), 3, aIds, 2)));
  aSeeds.push_back(Seed("mask.iml", ImageList(Pictures(4), Pictures(1), 3, aIds, 4)));
  aSeeds.push_back(
      Seed("mask-colour.iml", ImageList(Pictures(8), Color(COL_BLACK), 3, nullptr, 1)));
  ImageList aChanged(Pictures(8), 3, aIds, 3);
  aChanged.RemoveImage(20);
  aChanged.CopyImage(40, 30);
  aSeeds.push_back(Seed("changed.iml", aChanged));
  aSeeds.push_back(Seed("no-data.iml", ImageList(5, 3)));
  return aSeeds;
}
