// Configuration values, entries and paths by number, groups and items, written and read back
// through the machine's INI file.
#include "kotlib/configmanager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kotlib/configgroup.h"
#include "kotlib/configitem.h"
#include "kutils/stream.h"
#include "libraryfixture.h"
#include "win16.h"

namespace {

// Writes settings through the configuration classes and reads them back two ways: through a
// further manager over the same INI file, and by the plain profile call in Profile. The data runs
// from a write on ConfigManager or ConfigGroup into a section and key of the file, and the direct
// read pins down which ones. Entries by number go to "Entries", named values to "Common" or a
// numbered group's section, and a user's group to a section with the prefix "User.". The last test
// is about registration instead: items and managers refer to each other, so either may end first.
constexpr const char* kFile = "C:\\WINDOWS\\TAVFRM.INI";

// The file as another program reads it.
std::string Profile(const char* pSection, const char* pKey) {
  char aBuffer[256] = {};
  // The fallback "(none)" lets a test tell a key that is absent from one that is present but
  // empty. Values beyond 255 characters would come back cut, as the buffer also holds the closing
  // null.
  win16::GetPrivateProfileString(pSection, pKey, "(none)", aBuffer, 256, kFile);
  return aBuffer;
}

using ConfigManagerTest = LibraryTest;

TEST_F(ConfigManagerTest, EntriesAndPathsByNumberReadBackFromTheFile) {
  {
    // This manager ends with the block, so the reads further down come from a new manager that can
    // only know what reached the file.
    ConfigManager aConfig(kFile);
    aConfig.SetPath(26, "C:\\KNSUITE\\USER\\BOOKMARK");
    aConfig.WriteKey(130, "C:\\DATA\\ADDRESS.PMB;ADRESSEN");
    // The third argument is an index that becomes part of the key: 64 with 15611 is kept under
    // "64.15611", beside a plain "64".
    aConfig.WriteKey(64, "10,20,300,200,1", 15611);
    aConfig.WriteKey(54, "1031");
  }
  EXPECT_EQ(Profile("Entries", "26"), "C:\\KNSUITE\\USER\\BOOKMARK");
  EXPECT_EQ(Profile("Entries", "64.15611"), "10,20,300,200,1");

  ConfigManager aConfig(kFile);
  EXPECT_EQ(aConfig.GetPath(26), String("C:\\KNSUITE\\USER\\BOOKMARK"));
  EXPECT_EQ(aConfig.ReadKey(130), String("C:\\DATA\\ADDRESS.PMB;ADRESSEN"));
  EXPECT_EQ(aConfig.ReadKey(64, 15611), String("10,20,300,200,1"));
  EXPECT_TRUE(aConfig.ReadKey(64).IsEmpty());  // without the index another entry
  EXPECT_EQ(aConfig.ReadKey(54), String("1031"));

  // A default stands for an entry the file lacks, and for nothing the file has.
  aConfig.SetDefault(29, "C:\\KNSUITE\\LINGU");
  // This default is hidden by the file's value for now, but it must be remembered: once the key is
  // deleted below, GetPath(26) answers with it.
  aConfig.SetDefault(26, "C:\\ELSEWHERE");
  EXPECT_EQ(aConfig.GetPath(29), String("C:\\KNSUITE\\LINGU"));
  EXPECT_EQ(aConfig.GetPath(26), String("C:\\KNSUITE\\USER\\BOOKMARK"));
  aConfig.DeleteKey(26);
  EXPECT_EQ(aConfig.GetPath(26), String("C:\\ELSEWHERE"));
  // Answering with a default does not write it: the key stays absent from the file.
  EXPECT_EQ(Profile("Entries", "26"), "(none)");
}

TEST_F(ConfigManagerTest, ValuesByNameAndGroups) {
  ConfigManager aConfig(kFile);
  aConfig.WriteValue("OnlineUpdate", "C:\\UPDATE\\SETUP.EXE");
  // The number picks the section: 3 leads to "Group3", while the call without a number above goes
  // to "Common". Reading "Mode" without the 3 therefore finds nothing.
  aConfig.WriteValue("Mode", "2", 3);
  EXPECT_EQ(Profile("Common", "OnlineUpdate"), "C:\\UPDATE\\SETUP.EXE");
  EXPECT_EQ(Profile("Group3", "Mode"), "2");

  // The user's group derived from a name, as the address book's setting is kept.
  ConfigGroup aDatabase(aConfig, "Database", true, false);
  EXPECT_EQ(aDatabase.GetName(), String("User.Database"));
  EXPECT_TRUE(aDatabase.WriteKey("Addressbook", "C:\\DATA\\ADDRESS.PMB;ADRESSEN"));
  EXPECT_EQ(Profile("User.Database", "Addressbook"), "C:\\DATA\\ADDRESS.PMB;ADRESSEN");
  EXPECT_TRUE(aDatabase.WriteKey("Other", "x"));

  // Another manager over the same file sees all of it.
  ConfigManager aSecond(kFile);
  EXPECT_EQ(aSecond.ReadValue("OnlineUpdate"), String("C:\\UPDATE\\SETUP.EXE"));
  EXPECT_EQ(aSecond.ReadValue("Mode", 3), String("2"));
  EXPECT_TRUE(aSecond.ReadValue("Mode").IsEmpty());
  // The third argument chooses the user's group and the fourth makes it read-only. Reads work as
  // before, but WriteKey and DeleteKey answer false.
  ConfigGroup aRead(aSecond, "Database", true, true);
  EXPECT_EQ(aRead.ReadKey("Addressbook"), String("C:\\DATA\\ADDRESS.PMB;ADRESSEN"));
  EXPECT_EQ(aRead.ReadKey("Missing", "default"), String("default"));
  // Keys count from 0, so the lookups at index 1 need both keys to be there; the assertion stops
  // the test otherwise.
  ASSERT_EQ(aRead.GetKeyCount(), 2);
  EXPECT_EQ(aRead.GetKeyName(1), String("Other"));
  EXPECT_EQ(aRead.ReadKeyAt(1), String("x"));
  // A read-only group writes nothing.
  EXPECT_FALSE(aRead.WriteKey("Addressbook", "changed"));
  EXPECT_FALSE(aRead.DeleteKey("Addressbook"));
  EXPECT_EQ(aRead.ReadKey("Addressbook"), String("C:\\DATA\\ADDRESS.PMB;ADRESSEN"));
  // The shared group of the same name is another one.
  ConfigGroup aShared(aSecond, "Database", false, false);
  EXPECT_TRUE(aShared.ReadKey("Addressbook").IsEmpty());
}

TEST_F(ConfigManagerTest, AnEntryKeptByAnotherManager) {
  ConfigManager aApplication(kFile);
  ConfigManager aInstallation("C:\\KNSUITE\\SETUP.INI");
  EXPECT_EQ(aApplication.GetEntryManager(54), nullptr);  // the application's own
  aApplication.SetEntryManager(54, &aInstallation);
  ASSERT_EQ(aApplication.GetEntryManager(54), &aInstallation);
  // The caller has to ask for the entry's manager and write through it. ReadKey on the
  // application's manager does not follow the assignment, as the empty answer below shows.
  aApplication.GetEntryManager(54)->WriteKey(54, "1033");
  EXPECT_EQ(aInstallation.ReadKey(54), String("1033"));
  EXPECT_TRUE(aApplication.ReadKey(54).IsEmpty());
  // Null hands the entry back to the application's manager. It also drops the pointer before
  // aInstallation, declared last, is destroyed first.
  aApplication.SetEntryManager(54, nullptr);
  EXPECT_EQ(aApplication.GetEntryManager(54), nullptr);
}

// A minimal item with one number, registered under id 13, to drive the changed and default marks
// that ConfigItem keeps.
class CountItem : public ConfigItem {
 public:
  CountItem() : ConfigItem(13) {}
  int Load(Stream& rStream) override {
    MarkChanged();
    rStream >> nValue;
    return 0;
  }
  bool Store(Stream& rStream) override {
    rStream << nValue;
    return !rStream.HasError();
  }
  String GetItemName() const override { return "Counts"; }
  void SetDefault() override {
    nValue = 7;
    // The base call marks the item as both default and changed. It comes after the value is in
    // place, so the marks describe the 7.
    ConfigItem::SetDefault();
  }
  void Set(uint16_t n) {
    nValue = n;
    // Marking a change also ends the default state, so an item that is set after SetDefault no
    // longer counts as default.
    MarkChanged();
  }
  uint16_t nValue = 0;
};

TEST_F(ConfigManagerTest, ItemsRegisterMarkChangesAndWithdrawWhenTheyEnd) {
  ConfigManager aConfig(kFile);
  auto pItem = std::make_unique<CountItem>();
  EXPECT_FALSE(pItem->IsChanged());
  aConfig.RegisterItem(*pItem);
  aConfig.RegisterItem(*pItem);  // once only
  EXPECT_EQ(aConfig.GetItemCount(), 1);
  EXPECT_EQ(aConfig.FindItem(13), pItem.get());
  EXPECT_EQ(pItem->GetManager(), &aConfig);

  pItem->SetDefault();
  EXPECT_TRUE(pItem->IsDefault());
  EXPECT_TRUE(pItem->IsChanged());
  // Cleared here so that the mark seen after Set(9) must come from Set and not from SetDefault.
  pItem->ClearChanged();
  pItem->Set(9);
  EXPECT_TRUE(pItem->IsChanged());
  EXPECT_FALSE(pItem->IsDefault());

  // Destroying the item takes it out of the manager's list; otherwise FindItem(13) would answer
  // with a dangling pointer.
  pItem.reset();
  EXPECT_EQ(aConfig.GetItemCount(), 0);
  EXPECT_EQ(aConfig.FindItem(13), nullptr);

  // A manager that ends first lets its items go.
  CountItem aItem;
  {
    // The lifetimes are reversed here: the manager ends at the brace while aItem lives on. Its
    // back pointer must become null, as the item would otherwise refer to a manager that is gone.
    ConfigManager aShort(kFile);
    aShort.RegisterItem(aItem);
  }
  EXPECT_EQ(aItem.GetManager(), nullptr);
}

}  // namespace
