// Seeds of the resources target: resource libraries compiled by the resource compiler, one
// per family of resource classes and one with all of them.
#include <string>

#include "compiler.h"
#include "fuzzhooks.h"
#include "resourcesources.h"

using namespace resourcesources;

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  std::vector<KnFuzzSeed> aSeeds;
  std::string aAll = kNativeBitmap;
  for (const Family& rFamily : kFamilies) {
    std::vector<uint8_t> aContainer;
    std::string aError;
    if (rescomp::Compile(std::string(kNativeBitmap) + rFamily.pSource, aContainer, aError))
      aSeeds.push_back({std::string(rFamily.pName) + ".res", aContainer});
    aAll += rFamily.pSource;
  }
  std::vector<uint8_t> aContainer;
  std::string aError;
  if (rescomp::Compile(aAll, aContainer, aError)) aSeeds.push_back({"all.res", aContainer});
  return aSeeds;
}
