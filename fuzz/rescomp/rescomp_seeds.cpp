// Seeds of the resource compiler target: the library's own resource source and the sources
// of the resources target's seeds.
#include <fstream>
#include <iterator>
#include <string>

#include "fuzzhooks.h"
#include "resourcesources.h"

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  std::vector<KnFuzzSeed> aSeeds;
  std::ifstream aFile(KN_LIBRARY_RESOURCES, std::ios::binary);
  aSeeds.push_back({"knguires.src", std::vector<uint8_t>((std::istreambuf_iterator<char>(aFile)),
                                                         std::istreambuf_iterator<char>())});
  for (const resourcesources::Family& rFamily : resourcesources::kFamilies) {
    const std::string aSource = std::string(resourcesources::kNativeBitmap) + rFamily.pSource;
    aSeeds.push_back({std::string(rFamily.pName) + ".src",
                      std::vector<uint8_t>(aSource.begin(), aSource.end())});
  }
  return aSeeds;
}
