// Seeds of the metafile target: the host's embedded sample, which uses every kind of action,
// and one small metafile per kind of action in it, each written by the metafile writer.
#include <set>
#include <string>

#include "fuzzhooks.h"
#include "fuzzsession.h"
#include "kutils/memorystream.h"
#include "output/gdimetafile.h"
#include "output/metafilestream.h"
#include "samplemetafile.h"

namespace {

KnFuzzSeed Seed(std::string aName, const GDIMetaFile& rMtf) {
  return {std::move(aName), knfuzz::WrittenBy([&](Stream& s) { WriteMetaFile(s, rMtf); })};
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  knfuzz::Session();
  std::vector<KnFuzzSeed> aSeeds;
  GDIMetaFile aSample;
  if (!RecordSampleMetaFile(aSample)) return aSeeds;
  aSeeds.push_back(Seed("sample.kngdi", aSample));
  std::set<MetaActionType> aSeen;
  for (uint32_t i = 0; i < aSample.GetActionCount(); ++i) {
    const MetaActionType nType = aSample.GetAction(i)->GetType();
    if (!aSeen.insert(nType).second) continue;
    GDIMetaFile aOne;
    aOne.SetPrefSize(Size(knfuzz::kDeviceWidth, knfuzz::kDeviceHeight));
    aOne.SetPrefMapMode(aSample.GetPrefMapMode());
    aOne.AddAction(aSample.CopyAction(i));
    aSeeds.push_back(Seed("kind-" + std::to_string(nType) + ".kngdi", aOne));
  }
  return aSeeds;
}
