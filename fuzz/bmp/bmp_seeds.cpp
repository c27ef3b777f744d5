// Seeds of the BMP target: pictures of every bit count the writer knows, with runs and noise
// in their rows, written as BMP files plain and compressed and as packed DIBs.
#include <string>

#include "foundation/bitmap.h"
#include "foundation/bmpstream.h"
#include "foundation/mapmode.h"
#include "fuzzhooks.h"
#include "fuzzsession.h"
#include "kutils/memorystream.h"

namespace {

std::vector<uint8_t> Written(const Bitmap& rBitmap, bool bCompress) {
  return knfuzz::WrittenBy([&](Stream& s) { WriteBitmapFile(s, rBitmap, bCompress); });
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  knfuzz::Session();
  std::vector<KnFuzzSeed> aSeeds;
  for (const uint16_t nBits :
       {uint16_t{1}, uint16_t{4}, uint16_t{8}, uint16_t{16}, uint16_t{24}, uint16_t{32}}) {
    Bitmap aBitmap = knfuzz::SeedPicture(nBits, 13, 7);
    if (aBitmap.IsEmpty()) continue;
    const std::string aName = std::to_string(nBits) + "-bit";
    const std::vector<uint8_t> aFile = Written(aBitmap, false);
    aSeeds.push_back({aName + ".bmp", aFile});
    // The same without the file header: a packed DIB, as clipboards and resources hold it.
    if (aFile.size() > 14) aSeeds.push_back({aName + ".dib", {aFile.begin() + 14, aFile.end()}});
    if (nBits == 4 || nBits == 8) aSeeds.push_back({aName + "-rle.bmp", Written(aBitmap, true)});
  }
  // A picture with a size of its own: the resolution fields.
  Bitmap aSized = knfuzz::SeedPicture(8, 5, 3);
  aSized.SetMapMode(MapMode(MAP_MM));
  aSized.SetPrefSize(Size(2, 1));
  aSeeds.push_back({"resolution.bmp", Written(aSized, false)});
  return aSeeds;
}
