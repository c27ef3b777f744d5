/*
 * Records the sample metafile inside a started host session and checks that the recording covers
 * the whole range of action kinds, has the expected size in pixels and is finished.
 */
#include <gtest/gtest.h>

#include <set>

#include "hostsession.h"
#include "output/gdimetafile.h"
#include "output/metaactiontype.h"
#include "samplemetafile.h"
#include "win16.h"

namespace {

TEST(SampleMetaFile, RecordsEveryKindOfActionAtItsPreferredSize) {
  HostSession aSession{win16::MachineConfig{}};
  ASSERT_TRUE(aSession.Start());
  GDIMetaFile aSample;
  ASSERT_TRUE(RecordSampleMetaFile(aSample));
  std::set<MetaActionType> aKinds;
  for (uint32_t i = 0; i < aSample.GetActionCount(); ++i)
    aKinds.insert(aSample.GetAction(i)->GetType());
  for (MetaActionType n = META_PIXEL_ACTION; n <= META_GRADIENT_ACTION; ++n) {
    // The loop walks the kinds by number, so the one marked unused has to be stepped over.
    if (n == META_UNUSED_ACTION) continue;
    EXPECT_TRUE(aKinds.count(n)) << "no action of kind " << n;
  }
  EXPECT_EQ(aSample.GetPrefSize(), Size(SAMPLE_WIDTH, SAMPLE_HEIGHT));
  EXPECT_EQ(aSample.GetPrefMapMode().GetMapUnit(), MAP_PIXEL);
  EXPECT_FALSE(aSample.IsRecording());
}

}  // namespace
