// Every open, walk, read and write with each of its allocations failing in turn: no crash, no
// leak, and each failure reported where it happens, never a wrong element or byte. libgsf's
// own allocations (GLib's, which end the program when memory runs out) are not switched.
#include <gtest/gtest.h>

#include "allocationsweep.h"
#include "jotest.h"
#include "tbeengine.h"

namespace {

using jotest::PutStream;

// What a storage holds, one item per element: its name and its bytes, or for a storage its
// name and what is inside it; "!" for an item that reported a failure (anywhere inside it).
// The title comes last.
std::vector<std::string> Describe(JoStorage& rStorage) {
  std::vector<std::string> aItems;
  for (const JoElementInfo& rInfo : rStorage.GetElements()) {
    const std::string aName(rInfo.aName.GetStr(), rInfo.aName.Len());
    if (rInfo.bStorage) {
      CountedRef<JoStorage> pInner = rStorage.OpenStorage(rInfo.aName, 0x0105);
      std::vector<std::string> aInside;
      if (pInner && !pInner->HasError()) aInside = Describe(*pInner);
      std::string aItem = aName + "/{";
      for (const std::string& r : aInside) aItem += r + ",";
      const bool bFailed = !pInner || pInner->HasError() ||
                           std::find(aInside.begin(), aInside.end(), "!") != aInside.end();
      aItems.push_back(bFailed ? "!" : aItem + "}");
      continue;
    }
    const std::string aBytes = jotest::StreamBytes(rStorage, rInfo.aName);
    aItems.push_back(aBytes.starts_with("error") || aBytes == "no memory" ? "!"
                                                                          : aName + "=" + aBytes);
  }
  return aItems;
}

std::vector<std::string> ReadAll(const String& rFile) {
  JoStorage aStorage(rFile, 0x0405, 4, true);
  if (aStorage.HasError()) return {"!"};
  std::vector<std::string> aItems = Describe(aStorage);
  JoDocumentInfo aInfo;
  aItems.push_back(aInfo.Load(aStorage)
                       ? "title=" + std::string(aInfo.GetTitle().GetStr(), aInfo.GetTitle().Len())
                       : "!");
  return aItems;
}

// Each item as it is when nothing fails, or a reported failure.
void ExpectWholeOrFailed(const std::vector<std::string>& rGot,
                         const std::vector<std::string>& rWhole) {
  if (rGot == std::vector<std::string>{"!"}) return;
  ASSERT_EQ(rGot.size(), rWhole.size());
  for (size_t i = 0; i < rGot.size(); ++i) {
    if (rGot[i] != "!") {
      EXPECT_EQ(rGot[i], rWhole[i]) << i;
    }
  }
}

class SweepTest : public jotest::MachineTest {};

TEST_F(SweepTest, ReadingFilesOfOthersAndDatabaseDocuments) {
  jotest::WriteHostFile(Host("data/foreign.cfb"),
                        jotest::ReadHostFile(jotest::Fixture("foreign.cfb")));
  {
    TbeEnvironment aEngine;
    ASSERT_TRUE(aEngine.RegisterDatabase("C:\\DATA\\BASE.PMB", "M\xFCller", "typ=DBF;dsn=C:\\DATA;"));
  }
  for (const char* pFile : {"C:\\DATA\\FOREIGN.CFB", "C:\\DATA\\BASE.PMB"}) {
    SCOPED_TRACE(pFile);
    const std::vector<std::string> aWhole = ReadAll(pFile);
    ASSERT_GT(aWhole.size(), 1u);
    ASSERT_EQ(std::count(aWhole.begin(), aWhole.end(), "!"),
              std::string(pFile).ends_with("PMB") ? 1 : 0)
        << "a database document has no summary information";
    std::vector<std::string> aGot;
    const uint32_t nRuns = SweepAllocationFailures([&] { aGot = ReadAll(pFile); },
                                                   [&] { ExpectWholeOrFailed(aGot, aWhole); });
    EXPECT_GT(nRuns, 5u);
  }
}

TEST_F(SweepTest, WritingAndCommitting) {
  bool bCommitted = false;
  const String aTitle("Title");
  const auto Write = [&] {
    std::filesystem::remove(Host("data/NEW.CFB"));
    JoStorage aStorage("C:\\DATA\\NEW.CFB", 0x0803);
    JoDocumentInfo aInfo;
    aInfo.SetTitle(aTitle);
    CountedRef<JoStorage> pInner = aStorage.OpenStorage("Inner", 0x0803);
    bCommitted = PutStream(aStorage, "One", "1") && pInner && !pInner->HasError() &&
                 PutStream(*pInner, "Two", std::string(5000, '2')) && aInfo.Save(aStorage) &&
                 aStorage.Commit();
  };
  Write();
  ASSERT_TRUE(bCommitted);
  const std::vector<std::string> aWhole = ReadAll("C:\\DATA\\NEW.CFB");
  const uint32_t nRuns = SweepAllocationFailures(Write, [&] {
    // A run that reports no failure wrote it all; one that does wrote nothing.
    if (bCommitted) {
      EXPECT_EQ(ReadAll("C:\\DATA\\NEW.CFB"), aWhole);
    } else {
      EXPECT_FALSE(std::filesystem::exists(Host("data/NEW.CFB")));
    }
  });
  EXPECT_GT(nRuns, 5u);
}

}  // namespace
