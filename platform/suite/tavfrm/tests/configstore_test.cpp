// The application's configuration: values and paths in TAVFRM.INI, and the items' files,
// loaded as items are registered and stored at the end of the run or on request.
#include <memory>
#include <string>
#include <vector>

#include "allocationsweep.h"
#include "frameworkfixture.h"
#include "goldenbytes.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "tavfrm/configstore.h"
#include "testconfigitem.h"
#include "win16.h"

namespace {

using ConfigStoreTest = FrameworkTest;

// Asks Windows itself and not a ConfigStore, so the check sees what really reached the file. The
// default "(none)" tells a missing key from one with an empty value.
std::string Profile(const char* pSection, const char* pKey) {
  char aBuffer[256] = {};
  win16::GetPrivateProfileString(pSection, pKey, "(none)", aBuffer, 256,
                                 "C:\\WINDOWS\\TAVFRM.INI");
  return aBuffer;
}

// The buffer is sized from the end position, and the seek makes the read start at byte 0. An empty
// file gives an empty vector without a read.
std::vector<uint8_t> FileBytes(const String& rName) {
  FileStream aFile(rName, STREAM_READ);
  std::vector<uint8_t> aBytes(aFile.GetEndPos());
  aFile.Seek(0);
  if (!aBytes.empty()) aFile.Read(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
  return aBytes;
}

// Truncating matters where one name is written again and again: a shorter file must not keep the
// tail of a longer one before it.
void WriteFile(const String& rName, const std::vector<uint8_t>& rBytes) {
  FileStream aFile(rName, STREAM_WRITE | STREAM_TRUNC);
  aFile.Write(rBytes.data(), static_cast<uint32_t>(rBytes.size()));
}

// The file of an item: tag, number, length, record.
std::vector<uint8_t> ItemFile(uint16_t nNumber, const GoldenBytes& rRecord) {
  // The header takes 4 + 2 + 4 = 10 bytes, and its length field counts the record alone, without
  // the header.
  GoldenBytes aFile;
  aFile.Raw({'K', 'N', 'C', 'F'}).U16(nNumber).U32(static_cast<uint32_t>(rRecord.Size()));
  aFile.Append(rRecord);
  return aFile.Get();
}

// Checks each write twice: through the Windows profile call, then through a second store that
// shares no memory with the first.
TEST_F(ConfigStoreTest, ValuesAndPathsRoundTripThroughTheWindowsFoldersFile) {
  ConfigStore* pConfig = App().GetConfigManager();
  ASSERT_NE(pConfig, nullptr);
  EXPECT_EQ(App().GetConfigManager(), pConfig);
  // The paths the framework knows stand for themselves until the file says otherwise.
  struct Path {
    uint16_t nId;
    const char* pPath;
  };
  // These defaults have to be checked before the writes below, because 130 starts without a path
  // and is given one there. Ids 21 and 31 share one folder.
  for (const Path& r : {Path{21, "C:\\KNSUITE\\USER"}, Path{26, "C:\\KNSUITE\\USER\\BOOKMARK"},
                        Path{27, "C:\\KNSUITE\\USER\\TEMPLATE"}, Path{29, "C:\\KNSUITE\\LINGU"},
                        Path{30, "C:\\KNSUITE\\SHARE"}, Path{31, "C:\\KNSUITE\\USER"},
                        Path{32, "C:\\KNSUITE\\USER\\WORDBOOK"},
                        Path{42, "C:\\KNSUITE\\USER\\DATABASE"}, Path{130, ""}}) {
    SCOPED_TRACE(r.nId);
    EXPECT_EQ(pConfig->GetPath(r.nId), String(r.pPath));
  }
  // Paths and numbered keys both land in the section "Entries" under their number, named values in
  // "Common". The file is expected to hold them at once, with no storing step in between.
  pConfig->SetPath(130, "C:\\DATA\\ADDRESS.PMB;ADRESSEN");
  pConfig->WriteValue("OnlineUpdate", "C:\\UPDATE\\SETUP.EXE");
  pConfig->WriteKey(100, "mail.example");
  EXPECT_EQ(Profile("Entries", "130"), "C:\\DATA\\ADDRESS.PMB;ADRESSEN");
  EXPECT_EQ(Profile("Common", "OnlineUpdate"), "C:\\UPDATE\\SETUP.EXE");
  EXPECT_EQ(Profile("Entries", "100"), "mail.example");
  // A second store over the file reads all of it back.
  ConfigStore aSecond("C:\\WINDOWS\\TAVFRM.INI");
  EXPECT_EQ(aSecond.GetPath(130), String("C:\\DATA\\ADDRESS.PMB;ADRESSEN"));
  EXPECT_EQ(aSecond.ReadValue("OnlineUpdate"), String("C:\\UPDATE\\SETUP.EXE"));
  EXPECT_EQ(aSecond.ReadKey(100), String("mail.example"));
  // A key that was never written reads as an empty string.
  EXPECT_TRUE(aSecond.ReadKey(113).IsEmpty());
}

// Registering is what loads an item, so the test registers one item before the file exists and
// another after it was stored.
TEST_F(ConfigStoreTest, AnItemLoadsWhatItStoredAndTheFileHasTheItemsForm) {
  ConfigStore* pConfig = App().GetConfigManager();
  ASSERT_NE(pConfig, nullptr);
  EXPECT_EQ(pConfig->GetItemFileName(13), String("C:\\KNSUITE\\USER\\CFG13.DAT"));
  {
    // The scope ends the first item before a second one with the same number is registered.
    TestConfigItem aItem(13);
    pConfig->RegisterItem(aItem);
    EXPECT_EQ(aItem.nLoads, 0u) << "no file yet: the defaults stay";
    aItem.nValue = 0x1234;
    aItem.aText = "ab";
    aItem.MarkChanged();
    ASSERT_TRUE(pConfig->StoreItem(aItem)) << "the folders are made";
    EXPECT_FALSE(aItem.IsChanged());
  }
  // The record is 2 + 2 + 2 + 2 = 8 bytes: version 3, the value, the text's length 2 and its two
  // characters. With the 10-byte header the file has 18 bytes.
  const GoldenBytes aRecord = GoldenBytes().U16(3).U16(0x1234).U16(2).Raw({'a', 'b'});
  EXPECT_EQ(FileBytes("C:\\KNSUITE\\USER\\CFG13.DAT"), ItemFile(13, aRecord));

  TestConfigItem aBack(13);
  pConfig->RegisterItem(aBack);
  EXPECT_EQ(aBack.nLoads, 1u);
  EXPECT_EQ(aBack.nValue, 0x1234);
  EXPECT_EQ(aBack.aText, String("ab"));
  EXPECT_FALSE(aBack.IsChanged()) << "what was read needs no storing";
  EXPECT_EQ(pConfig->StoreItems(), 0);
}

// Puts one bad or outdated file after another under the item's name and registers a fresh item for
// each.
TEST_F(ConfigStoreTest, OldOrDamagedFilesLeaveTheDefaults) {
  ConfigStore* pConfig = App().GetConfigManager();
  ASSERT_NE(pConfig, nullptr);
  (void)MakeDirectory("C:\\KNSUITE");
  (void)MakeDirectory("C:\\KNSUITE\\USER");
  // FileExists answers for a folder too. Without this folder the cases would have nowhere to
  // write.
  ASSERT_TRUE(FileExists("C:\\KNSUITE\\USER"));
  struct Case {
    const char* pWhat;
    std::vector<uint8_t> aFile;
    uint16_t nValue;  // what the item holds afterwards
    const char* pText;
  };
  // Most records carry the value 9, so a 7 afterwards shows that the default came back. Version 2
  // keeps its 9 and lacks only the text. The record cut short announces 5 characters and has one;
  // its 9 is lost as well, so a failed load falls back as a whole.
  const std::vector<Case> aCases = {
      {"version 2, no text yet", ItemFile(13, GoldenBytes().U16(2).U16(9)), 9, "default"},
      {"version 1, below the minimum", ItemFile(13, GoldenBytes().U16(1).U16(9)), 7, "default"},
      {"record cut short", ItemFile(13, GoldenBytes().U16(3).U16(9).U16(5).Raw({'a'})), 7,
       "default"},
      {"another item's file", ItemFile(14, GoldenBytes().U16(3).U16(9).U16(0)), 7, "default"},
      {"length beyond the file",
       [] {
         std::vector<uint8_t> a = ItemFile(13, GoldenBytes().U16(3).U16(9).U16(0));
         // Offset 6 is the length's first byte, after the 4-byte tag and the 2-byte number. The
         // true length is 6, and the changed one points past the end.
         a[6] = 0xFF;
         return a;
       }(),
       7, "default"},
      {"bytes after the record",
       [] {
         std::vector<uint8_t> a = ItemFile(13, GoldenBytes().U16(3).U16(9).U16(0));
         // The length says 6 but 7 bytes follow the header; the surplus is refused, not ignored.
         a.push_back(0);
         return a;
       }(),
       7, "default"},
      {"wrong tag", {'K', 'N', 'C', 'X', 13, 0, 2, 0, 0, 0, 3, 0}, 7, "default"},
      {"empty", {}, 7, "default"},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.pWhat);
    WriteFile("C:\\KNSUITE\\USER\\CFG13.DAT", r.aFile);
    TestConfigItem aItem(13);
    aItem.nValue = 1;  // not the default, so that putting the defaults back shows
    aItem.ClearChanged();
    pConfig->RegisterItem(aItem);
    EXPECT_EQ(aItem.nValue, r.nValue);
    EXPECT_EQ(aItem.aText, String(r.pText));
  }
}

// Two changed items are registered and one is deleted before the run, so the files found
// afterwards show which of them the end of the run stored.
TEST_F(ConfigStoreTest, OnlyItemsStillRegisteredAreStoredAtTheEndOfTheRun) {
  ConfigStore* pConfig = App().GetConfigManager();
  ASSERT_NE(pConfig, nullptr);
  auto pKept = std::make_unique<TestConfigItem>(15);
  auto pDeleted = std::make_unique<TestConfigItem>(16);
  pConfig->RegisterItem(*pKept);
  pConfig->RegisterItem(*pDeleted);
  pKept->nValue = 15;
  pKept->MarkChanged();
  // This item is marked changed too, so that its missing file can only come from its deletion and
  // not from having nothing to store.
  pDeleted->MarkChanged();
  pDeleted.reset();  // withdraws itself
  EXPECT_EQ(pConfig->GetItemCount(), 1);
  // Quitting from the init hook lets Run go straight to its end, where the storing happens,
  // instead of waiting in the message loop.
  App().aOnInit = [](TestApplication&) { Application::Quit(); };
  App().Run(0, 0);
  EXPECT_TRUE(FileExists("C:\\KNSUITE\\USER\\CFG15.DAT"));
  EXPECT_FALSE(FileExists("C:\\KNSUITE\\USER\\CFG16.DAT"));
  EXPECT_FALSE(pKept->IsChanged());
  pConfig->ReleaseItem(*pKept);
}

// Needs no fixture, since the item file's reader and writer are static and work on any stream.
TEST(ConfigItemFile, AReaderUnderAllocationFailuresFailsCleanly) {
  std::vector<uint8_t> aFile = ItemFile(13, GoldenBytes().U16(3).U16(0x55).U16(3).Raw(
                                                {'x', 'y', 'z'}));
  const uint32_t nFailed = SweepReader<TestConfigItem>(
      aFile,
      [](Stream& r, TestConfigItem& rItem) {
        // A failed read may have filled part of the item; the defaults give it a defined state
        // before it is looked at again.
        if (!ConfigStore::ReadItemFile(r, rItem)) rItem.SetDefault();
      },
      [](Stream& r, const TestConfigItem& rItem) {
        // Storing does not change the item; the base only declares it non-const.
        (void)ConfigStore::WriteItemFile(r, const_cast<TestConfigItem&>(rItem));
      });
  // A sweep in which no allocation failed would prove nothing, so at least one failure is
  // required.
  EXPECT_GT(nFailed, 0u);
}

}  // namespace
