/*
 * Checks how nested binary resources are found, read and closed through a stack of open contexts.
 * A lookup opens a context, Increment steps through its bytes, and a context without children
 * closes when a step reaches its end, while one with children waits for PopContext. The tests
 * build their resources through the fixture and share its list of reported exceptions and its
 * count of global blocks, so a native resource that is not freed shows as a difference from
 * nBaseBlocks. Further tests cover shared libraries, the choice of a language file, sizes that do
 * not fit, the depth limit, help ids and bitmap copies.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/resourcemanager.h"
#include "foundation/resourcestring.h"
#include "kutils/allocation.h"
#include "resourcefixture.h"

namespace {

using restest::ResourceTest;

// Lookups match on type and number together, so both have to be set: 1000 is found as ModalDialog
// but not as ModelessDialog.
ResourceId Id(uint16_t nId, WindowType eType) {
  ResourceId aId(nId);
  aId.SetType(eType);
  return aId;
}

// A dialog with its own fields, an embedded colour, and two controls, one of which has a
// child of its own.
constexpr const char* kDialog = R"(
resource ModalDialog 1000 {
  word 0x0003
  long 0x00012345
  string "abc"
  embed Color 0 { word 0x0001 word 0xFFFF }
  child PushButton 5 { string "OK" child Color 7 { word 9 } }
  child ListBox 6 { word 42 }
}
resource String 1 { string "Hello" }
)";

// Installs kDialog as the program's resources and then fetches the current manager. The pointer is
// borrowed: tests pop contexts on it but do not delete it.
class ResourceManagerTest : public ResourceTest {
 protected:
  ResourceManagerTest() {
    SetProgramResources(kDialog);
    pManager = ResourceManager::GetResourceManager();
  }
  ResourceManager* pManager = nullptr;
};

TEST_F(ResourceManagerTest, ReadsNestedResourcesFieldByField) {
  ASSERT_NE(pManager, nullptr);
  int nOwner = 0;
  ASSERT_TRUE(pManager->GetResource(Id(1000, WindowType::ModalDialog), &nOwner));
  EXPECT_EQ(pManager->GetDepth(), 1);
  EXPECT_EQ(win16::GlobalBlockCount(), nBaseBlocks + 1) << "the native resource is loaded";
  // The remaining size covers the own data only: 8 for the header, 2 for the word, 4 for the long,
  // 4 for "abc" with its zero, and 12 for the embedded colour with its header and two words. The
  // two controls are not part of these 30 bytes.
  EXPECT_EQ(pManager->GetRemainSize(), 8 + 2 + 4 + 4 + 12);

  // Opening leaves the position at the header, so that is stepped over first. The Get functions
  // only read; without the matching Increment the next read would start at the same bytes.
  const uint8_t* p = pManager->Increment(RESOURCE_HEADER_SIZE);
  EXPECT_EQ(ResourceManager::GetShort(p), 0x0003);
  p = pManager->Increment(2);
  EXPECT_EQ(ResourceManager::GetLong(p), 0x00012345u);
  p = pManager->Increment(4);
  String aText;
  EXPECT_EQ(ResourceManager::GetString(aText, p, pManager->GetRemainSize()), 4);
  EXPECT_EQ(aText, String("abc"));
  p = pManager->Increment(4);

  // The embedded colour is read in a context of its own, which closes at its end.
  ResourceId aColor = ResourceId::FromData(p);
  aColor.SetType(WindowType::Color);
  // This id names the bytes at p instead of something to search for. Its type still matters, as it
  // is compared with the one in the header found there.
  ASSERT_TRUE(pManager->GetResource(aColor));
  EXPECT_EQ(pManager->GetDepth(), 2);
  const uint8_t* q = pManager->Increment(RESOURCE_HEADER_SIZE);
  EXPECT_EQ(ResourceManager::GetShort(q), 0x0001);
  EXPECT_EQ(ResourceManager::GetShort(q + 2), 0xFFFF);
  // With the header's 8 bytes this makes the colour's full 12, and it has no children, so the step
  // closes its context.
  pManager->Increment(4);
  EXPECT_EQ(pManager->GetDepth(), 1);
  // Reading the colour moved its own context, not the dialog's, which still stands at p. The word
  // at offset 4 of a header is the resource's global size, here 12, and takes the dialog past the
  // colour to its end.
  p = pManager->Increment(ResourceManager::GetShort(p + 4));
  EXPECT_EQ(pManager->GetRemainSize(), 0);
  EXPECT_EQ(pManager->GetDepth(), 1) << "a resource with children stays open";

  // Children are found by type and id, in any order.
  ASSERT_TRUE(pManager->GetResource(Id(6, WindowType::ListBox)));
  EXPECT_EQ(ResourceManager::GetShort(pManager->Increment(RESOURCE_HEADER_SIZE)), 42);
  pManager->Increment(2);
  EXPECT_EQ(pManager->GetDepth(), 1);

  ASSERT_TRUE(pManager->GetResource(Id(5, WindowType::PushButton)));
  ResourceManager::GetString(aText, pManager->Increment(RESOURCE_HEADER_SIZE), 4);
  EXPECT_EQ(aText, String("OK"));
  // "OK" takes 3 bytes with its zero, rounded up to 4, so this is the button's end. It stays open
  // because of its child, which is looked up beneath it next.
  pManager->Increment(4);
  EXPECT_EQ(pManager->GetDepth(), 2);
  ASSERT_TRUE(pManager->GetResource(Id(7, WindowType::Color)));
  EXPECT_EQ(ResourceManager::GetShort(pManager->Increment(RESOURCE_HEADER_SIZE)), 9);
  pManager->Increment(2);
  EXPECT_EQ(pManager->GetDepth(), 2);
  // The button goes first, then the dialog. Both stand at their ends but have children, so neither
  // has closed by itself; popping the outermost one frees the native resource.
  pManager->PopContext();
  pManager->PopContext();
  EXPECT_EQ(pManager->GetDepth(), 0);
  EXPECT_EQ(win16::GlobalBlockCount(), nBaseBlocks) << "the native resource is freed";
  EXPECT_TRUE(Exceptions().empty());
  pManager->PopContext();  // nothing open: nothing happens
  EXPECT_EQ(pManager->GetDepth(), 0);
}

TEST_F(ResourceManagerTest, Bit15KeepsTheContextOpen) {
  EXPECT_EQ(String(ResourceString(ResourceId(1))), String("Hello"));
  EXPECT_EQ(pManager->GetDepth(), 0);
  // The flag is combined with the number and does not disturb the search: the same string is
  // found, but its context stays open at its end until it is popped by hand.
  EXPECT_EQ(String(ResourceString(ResourceId(1 | RSC_DONTRELEASE))), String("Hello"));
  EXPECT_EQ(pManager->GetDepth(), 1);
  EXPECT_EQ(pManager->GetRemainSize(), 0);
  pManager->PopContext();
  EXPECT_EQ(win16::GlobalBlockCount(), nBaseBlocks);
}

TEST_F(ResourceManagerTest, AFailedLookupReportsAndLeavesTheStack) {
  EXPECT_FALSE(pManager->GetResource(Id(999, WindowType::ModalDialog)));
  EXPECT_FALSE(pManager->GetResource(Id(1000, WindowType::ModelessDialog))) << "other type";
  EXPECT_EQ(pManager->GetDepth(), 0);
  ResourceId aWrongData = ResourceId::FromData("\x01\x00\x18\x01\x08\x00\x08\x00", 8);
  aWrongData.SetType(WindowType::Color);
  EXPECT_FALSE(pManager->GetResource(aWrongData)) << "a pen where a colour is asked for";
  // One 256 for each of the three refused lookups. The check comes before the next line because a
  // missing string reports as well.
  EXPECT_EQ(Exceptions(), (std::vector<uint16_t>{256, 256, 256}));
  EXPECT_EQ(String(ResourceString(ResourceId(2))), String()) << "reads nothing";
}

TEST_F(ResourceManagerTest, IsAvailableByDataChildOrLibrary) {
  EXPECT_TRUE(pManager->IsAvailable(Id(1000, WindowType::ModalDialog)));
  EXPECT_FALSE(pManager->IsAvailable(Id(1000, WindowType::Dialog)));
  EXPECT_FALSE(pManager->IsAvailable(Id(5, WindowType::PushButton))) << "only a child";

  int nOwner = 0;
  // Both variables hold 0, so a reader is told apart by the address it passes and not by the value
  // stored there.
  int nOther = 0;
  ASSERT_TRUE(pManager->GetResource(Id(1000, WindowType::ModalDialog), &nOwner));
  EXPECT_TRUE(pManager->IsAvailable(Id(5, WindowType::PushButton), &nOwner));
  // Without an owner the question is not limited to the reader that opened the dialog.
  EXPECT_TRUE(pManager->IsAvailable(Id(6, WindowType::ListBox)));
  EXPECT_FALSE(pManager->IsAvailable(Id(5, WindowType::ListBox), &nOwner));
  EXPECT_FALSE(pManager->IsAvailable(Id(5, WindowType::PushButton), &nOther))
      << "another reader does not see the children";
  EXPECT_TRUE(pManager->IsAvailable(Id(1, WindowType::String), &nOther)) << "the library";

  // Nothing has been read yet, so the position is the dialog's header. The colour lies 8 + 2 + 4 +
  // 4 = 18 bytes on, past the header, the word, the long and "abc".
  const uint8_t* pColor = pManager->GetPosition() + 18;
  ResourceId aData = ResourceId::FromData(pColor);
  aData.SetType(WindowType::Color);
  // Data given by pointer is judged by owner and type too: the colour is there for nOwner but not
  // for nOther, and not as a Pen.
  EXPECT_TRUE(pManager->IsAvailable(aData, &nOwner));
  EXPECT_FALSE(pManager->IsAvailable(aData, &nOther));
  aData.SetType(WindowType::Pen);
  EXPECT_FALSE(pManager->IsAvailable(aData, &nOwner));
  pManager->PopContext();
  EXPECT_TRUE(Exceptions().empty()) << "asking reports nothing";
}

// CopyResource opens, copies and closes in one call, so no PopContext follows it. The block it
// returns belongs to the caller, who gives it back with Free; a failed lookup returns null and
// reports 256.
TEST_F(ResourceManagerTest, CopyResourceTakesTheOwnDataAndCloses) {
  auto* pCopy = static_cast<uint8_t*>(pManager->CopyResource(Id(1000, WindowType::ModalDialog)));
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(pManager->GetDepth(), 0) << "closed although it has children";
  // The header as written, the local size covering the own data only.
  const uint8_t aHeader[] = {0xE8, 0x03, 0x3C, 0x01, 0x3E, 0x00, 0x1E, 0x00};
  // The last two words are the sizes, low byte first. The global one is 0x3E = 62: 30 own bytes,
  // 22 for the button with its colour, and 10 for the list box. The local one is 0x1E = 30.
  EXPECT_EQ(std::memcmp(pCopy, aHeader, sizeof aHeader), 0);
  // The long follows the 8-byte header and the 2-byte word, and the text follows the long at 14.
  EXPECT_EQ(ResourceManager::GetLong(pCopy + 10), 0x00012345u);
  EXPECT_STREQ(reinterpret_cast<const char*>(pCopy + 14), "abc");
  Free(pCopy);

  EXPECT_EQ(pManager->CopyResource(Id(3, WindowType::String)), nullptr);
  EXPECT_EQ(Exceptions(), (std::vector<uint16_t>{256}));
  EXPECT_EQ(win16::GlobalBlockCount(), nBaseBlocks);
}

// The size is what a reader must step over, so GetStringSize and GetString have to agree on it.
// "ab" needs 3 bytes and gives 4, an empty text gives 2. The given maximum caps the result without
// rounding: "abcdef" within 3 bytes gives 3.
TEST(ResourceStrings, SizeIsLengthPlusOneRoundedUpToEven) {
  struct Case {
    const char* pText;
    uint16_t nMax;
    uint16_t nSize;
    const char* pRead;
  };
  const Case aCases[] = {
      {"abc", 10, 4, "abc"},
      {"ab\0\0", 10, 4, "ab"},
      {"\0\0", 10, 2, ""},
      // Without its zero within the bytes the text ends with them.
      {"abcdef", 3, 3, "abc"},
      {"abcd", 4, 4, "abcd"},
      {"abc", 4, 4, "abc"},
  };
  for (const Case& c : aCases) {
    String aText;
    EXPECT_EQ(ResourceManager::GetStringSize(c.pText, c.nMax), c.nSize) << c.pText;
    EXPECT_EQ(ResourceManager::GetString(aText, c.pText, c.nMax), c.nSize) << c.pText;
    EXPECT_EQ(aText, String(c.pRead));
  }
}

TEST_F(ResourceTest, ThePushMakesTheManagerCurrentAndThePopRestores) {
  SetProgramResources("resource String 1 { string \"own\" }");
  WriteLibrary("knlib", "resource String 1 { string \"library\" }");
  ResourceManager* pDefault = ResourceManager::GetResourceManager();
  ASSERT_NE(pDefault, nullptr);
  EXPECT_EQ(ResourceManager::GetResourceManager(), pDefault) << "made once";

  ResourceManager aLibrary("KNLIB.DLL");
  EXPECT_EQ(aLibrary.GetFileName(), String("KNLIB.DLL"));
  EXPECT_EQ(pDefault->GetFileName(), String());
  // The flag keeps the context open after the string is read, so the manager that the push made
  // current can still be observed. Without it the end of the string would pop the context at once.
  ResourceId aId(1 | RSC_DONTRELEASE, &aLibrary);
  EXPECT_EQ(String(ResourceString(aId)), String("library"));
  EXPECT_EQ(ResourceManager::GetResourceManager(), &aLibrary);
  aLibrary.PopContext();
  EXPECT_EQ(ResourceManager::GetResourceManager(), pDefault);
  EXPECT_EQ(String(ResourceString(ResourceId(1))), String("own"));

  // A current manager that goes leaves no current one behind it.
  {
    // Made current by hand, with no context open, and destroyed at the closing brace. Afterwards
    // GetResourceManager has to fall back to the default manager and not return the dead pointer.
    ResourceManager aOther("knlib.dll");
    ResourceManager::SetResourceManager(&aOther);
  }
  EXPECT_EQ(ResourceManager::GetResourceManager(), pDefault);
}

TEST_F(ResourceTest, OneLibraryPerFileWhateverTheCase) {
  WriteLibrary("knlib", "resource String 1 { string \"x\" }");
  ResourceLibrary* pFirst = AcquireResourceLibrary("KNLIB.DLL");
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(AcquireResourceLibrary("knlib.dll"), pFirst);
  // The second call only raises the count of the entry already there: two references, but one
  // module. Each successful call therefore needs its own release.
  EXPECT_EQ(pFirst->nRefCount, 2);
  // Copied out so that the checks after the releases do not read through pFirst.
  win16::HMODULE hModule = pFirst->hModule;
  EXPECT_EQ(win16::GetModuleUsage(hModule), 1) << "one module";
  ReleaseResourceLibrary(pFirst);
  EXPECT_EQ(win16::GetModuleUsage(hModule), 1);
  ReleaseResourceLibrary(pFirst);
  EXPECT_EQ(win16::GetModuleHandle("KNLIB"), 0) << "the last release unloads";

  EXPECT_EQ(AcquireResourceLibrary("MISSING.DLL"), nullptr);
  ResourceManager aMissing("MISSING.DLL");
  // There is a single 256 because the failed AcquireResourceLibrary above reports nothing; the
  // manager's constructor does.
  EXPECT_EQ(Exceptions(), (std::vector<uint16_t>{256})) << "a manager without library reports";
  EXPECT_FALSE(aMissing.GetResource(ResourceId(1)));

  // The libraries still held at the end are freed all the same.
  ASSERT_NE(AcquireResourceLibrary("knlib.dll"), nullptr);
  ASSERT_NE(AcquireResourceLibrary("knlib.dll"), nullptr);
}

// Each expected list ends in 01, 44, 49, minus a code it has already named: 0x0809 begins with 44
// and goes on with 01 and 49. The low 10 bits are the language and the bits above them the
// sublanguage, so 0x400A has sublanguage 16 and 0x440A has 17.
TEST(ResourceLanguages, CandidateCountryCodes) {
  struct Case {
    LanguageType eLanguage;
    std::vector<std::string> aCodes;
  };
  const Case aCases[] = {
      {0x0816, {"33", "01", "44", "49"}},
      {0x0416, {"55", "33", "01", "44", "49"}},
      {0x0809, {"44", "01", "49"}},
      {0x0414, {"47", "01", "44", "49"}},
      {0x0C0C, {"02", "33", "01", "44", "49"}},
      {0x0407, {"49", "01", "44"}},
      {0x040A, {"34", "01", "44", "49"}},
      {0x400A, {"34", "01", "44", "49"}},
      {0x440A, {"01", "44", "49"}},  // sublanguage 17 is none of them
      {0x0409, {"01", "44", "49"}},
      {0x041D, {"46", "01", "44", "49"}},
  };
  for (const Case& c : aCases) {
    // Five entries hold the longest lists here, those of 0x0416 and 0x0C0C. The call fills them
    // from the front and returns how many are in use.
    const char* aCodes[5] = {};
    uint16_t nCount = ResourceManager::GetCountryCodes(c.eLanguage, aCodes);
    std::vector<std::string> aGot(aCodes, aCodes + nCount);
    EXPECT_EQ(aGot, c.aCodes) << std::hex << c.eLanguage;
  }
}

TEST_F(ResourceTest, CreateForLanguageTakesTheFirstFileThatLoads) {
  WriteLibrary("knr44", "resource String 1 { string \"44\" }");
  WriteLibrary("knr49", "resource String 1 { string \"49\" }");
  struct Case {
    LanguageType eLanguage;
    const char* pFile;
  };
  // 0x0407 finds its first choice, 49. 0x0816 tries 33 and 01 first, for which no file was
  // written, and ends at 44.
  const Case aCases[] = {{0x0407, "knr49.dll"}, {0x0816, "knr44.dll"}, {0x0809, "knr44.dll"}};
  for (const Case& c : aCases) {
    ResourceManager* pManager = ResourceManager::CreateForLanguage("knr", c.eLanguage);
    ASSERT_NE(pManager, nullptr);
    EXPECT_EQ(pManager->GetFileName(), String(c.pFile));
    // The caller owns the manager. Deleting it also gives up its library, which is why KNR49 has
    // no module handle at the end of the test.
    delete pManager;
  }
  // 1023 is the application's language, 0 the system's.
  GetFoundationData()->nLanguage = 0x0C07;
  // 0x0C07 shares its low 10 bits with 0x0407, so the file for 49 is expected again.
  ResourceManager* pManager = ResourceManager::CreateForLanguage("knr", 1023);
  ASSERT_NE(pManager, nullptr);
  EXPECT_EQ(pManager->GetFileName(), String("knr49.dll"));
  delete pManager;
  pManager = ResourceManager::CreateForLanguage("knr", 0);  // English (US): 01 is missing
  ASSERT_NE(pManager, nullptr);
  EXPECT_EQ(pManager->GetFileName(), String("knr44.dll"));
  delete pManager;

  EXPECT_EQ(ResourceManager::CreateForLanguage("none", 0x0407), nullptr);
  EXPECT_TRUE(Exceptions().empty()) << "a missing language reports nothing";
  EXPECT_EQ(win16::GetModuleHandle("KNR49"), 0);
}

// Resources whose sizes do not fit the bytes they stand in are not found, and nothing is read
// outside them.
TEST_F(ResourceTest, HostileSizesAreNotFound) {
  struct Case {
    const char* pName;
    std::vector<uint8_t> aBytes;  // a native dialog resource of id 1
    bool bFound;
    bool bChildFound;  // the child Color/7
  };
  const Case aCases[] = {
      {"sound", {1, 0, 0x3C, 1, 18, 0, 10, 0, 0, 0, 7, 0, 0x16, 1, 8, 0, 8, 0}, true, true},
      {"global below a header", {1, 0, 0x3C, 1, 4, 0, 4, 0}, false, false},
      {"global zero", {1, 0, 0x3C, 1, 0, 0, 0, 0}, false, false},
      {"global past the end", {1, 0, 0x3C, 1, 0x40, 0, 8, 0}, false, false},
      {"local past global", {1, 0, 0x3C, 1, 8, 0, 10, 0, 0, 0}, false, false},
      {"child of size zero",
       {1, 0, 0x3C, 1, 18, 0, 10, 0, 0, 0, 7, 0, 0x16, 1, 0, 0, 8, 0},
       true,
       false},
      {"child past its parent",
       {1, 0, 0x3C, 1, 18, 0, 10, 0, 0, 0, 7, 0, 0x16, 1, 10, 0, 8, 0, 0, 0},
       true,
       false},
      {"child header cut", {1, 0, 0x3C, 1, 16, 0, 10, 0, 0, 0, 7, 0, 0x16, 1, 8, 0}, true, false},
      {"child local past its global",
       {1, 0, 0x3C, 1, 18, 0, 10, 0, 0, 0, 7, 0, 0x16, 1, 8, 0, 10, 0},
       true,
       false},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    // The bytes are installed as they stand, so that their sizes can contradict each other.
    ASSERT_TRUE(win16::SetModuleResources(GetFoundationData()->hInstance, {{316, 1, c.aBytes}}));
    ResourceManager* pManager = ResourceManager::GetResourceManager();
    // A refused dialog or child leaves a 256 behind, which would otherwise be counted in the next
    // case.
    Exceptions().clear();
    bool bFound = pManager->GetResource(Id(1, WindowType::ModalDialog));
    EXPECT_EQ(bFound, c.bFound);
    if (!bFound) {
      EXPECT_EQ(pManager->GetDepth(), 0);
      EXPECT_EQ(Exceptions(), (std::vector<uint16_t>{256}));
      continue;
    }
    // Asking and opening must judge the child's sizes alike, so both are held to the same
    // expectation.
    EXPECT_EQ(pManager->IsAvailable(Id(7, WindowType::Color)), c.bChildFound);
    EXPECT_EQ(pManager->GetResource(Id(7, WindowType::Color)), c.bChildFound);
    // Nothing of the child has been read, so it has not reached its end and must be popped before
    // the dialog.
    if (c.bChildFound) pManager->PopContext();
    pManager->PopContext();
    EXPECT_EQ(pManager->GetDepth(), 0);
  }
  EXPECT_EQ(win16::GlobalBlockCount(), nBaseBlocks);
}

TEST_F(ResourceTest, AtMost31ContextsAreOpen) {
  // 32 resources, each the child of the one before.
  std::string aInner = "word 1";
  // Builds from the inside out: 32 wraps the word first and 2 comes last, directly inside the
  // dialog.
  for (int i = 32; i >= 2; --i) aInner = "child Color " + std::to_string(i) + " { " + aInner + " }";
  SetProgramResources("resource ModalDialog 1 { " + aInner + " }");

  ResourceManager* pManager = ResourceManager::GetResourceManager();
  ASSERT_TRUE(pManager->GetResource(Id(1, WindowType::ModalDialog)));
  for (uint16_t i = 2; i <= 31; ++i)
    ASSERT_TRUE(pManager->GetResource(Id(i, WindowType::Color))) << i;
  EXPECT_EQ(pManager->GetDepth(), 31);
  EXPECT_TRUE(Exceptions().empty());
  // The dialog and the colours 2 to 31 make 31 contexts. Colour 32 does exist as a child of 31, so
  // it is the limit that refuses it, with a report and an unchanged stack.
  EXPECT_FALSE(pManager->GetResource(Id(32, WindowType::Color)));
  EXPECT_EQ(pManager->GetDepth(), 31);
  EXPECT_EQ(Exceptions(), (std::vector<uint16_t>{256}));
  while (pManager->GetDepth() > 0) pManager->PopContext();
  EXPECT_EQ(win16::GlobalBlockCount(), nBaseBlocks);
}

TEST_F(ResourceTest, AutomaticHelpIds) {
  SetProgramResources(R"(
resource ModalDialog 1000 { child PushButton 5 { word 0 } child PushButton 512 { word 0 } child FixedText 6 { word 0 }
                    child TabControl 9 { word 0 } }
resource WorkWindow 7 { word 0 }
resource Dialog 8 { word 0 }
)");
  ResourceManager* pManager = ResourceManager::GetResourceManager();
  GetFoundationData()->bAutoHelpId = 1;
  struct Case {
    uint16_t nOuterId;
    WindowType eOuter;
    uint16_t nInnerId;  // 0: none
    WindowType eInner;
    uint32_t nHelpId;
  };
  // In the first result 2 << 29 gives 0x40000000, 1000 << 14 gives 0xFA0000, and the button adds
  // 0x1200 and its id 5. An id of 512 is 0x200, a bit that 0x1200 already occupies, and that
  // button gets 0. The tab control adds nothing but its id.
  const Case aCases[] = {
      {1000, WindowType::ModalDialog, 5, WindowType::PushButton, 0x40FA1205},
      {1000, WindowType::ModalDialog, 512, WindowType::PushButton, 0},
      {1000, WindowType::ModalDialog, 6, WindowType::FixedText, 0},
      {1000, WindowType::ModalDialog, 9, WindowType::TabControl, (2u << 29) + (1000u << 14) + 9},
      {1000, WindowType::ModalDialog, 0, WindowType::Default, (2u << 29) + (1000u << 14)},
      {7, WindowType::WorkWindow, 0, WindowType::Default, (5u << 29) + (7u << 14)},
      {8, WindowType::Dialog, 0, WindowType::Default, 0},
  };
  for (const Case& c : aCases) {
    // Nothing is read after opening, so the contexts stay open; GetAutoHelpId takes no arguments
    // and works from them.
    ASSERT_TRUE(pManager->GetResource(Id(c.nOuterId, c.eOuter)));
    if (c.nInnerId) {
      ASSERT_TRUE(pManager->GetResource(Id(c.nInnerId, c.eInner)));
    }
    EXPECT_EQ(ResourceManager::GetAutoHelpId(), c.nHelpId) << c.nOuterId << "/" << c.nInnerId;
    // The contexts are still open, so this 0 comes from the switch. It is turned on again for the
    // next case and for the last check, where the 0 comes from the empty stack.
    GetFoundationData()->bAutoHelpId = 0;
    EXPECT_EQ(ResourceManager::GetAutoHelpId(), 0u) << "switched off";
    GetFoundationData()->bAutoHelpId = 1;
    while (pManager->GetDepth() > 0) pManager->PopContext();
  }
  EXPECT_EQ(ResourceManager::GetAutoHelpId(), 0u) << "nothing being read";
}

}  // namespace

namespace {

TEST_F(ResourceTest, CopyBitmapResourceHandsOverAGlobalBlock) {
  SetProgramResources("native 2 5 { bytes 0x42 0x4D 1 2 3 }");
  uint16_t hModule = GetFoundationData()->hInstance;
  // On success the native resource has been freed again and one new block remains. It is the
  // caller's: lock it to read, unlock it, then free it.
  uint16_t hCopy = CopyBitmapResource(hModule, 5);
  ASSERT_NE(hCopy, 0);
  EXPECT_EQ(win16::GlobalBlockCount(), nBaseBlocks + 1) << "the copy only";
  ASSERT_EQ(win16::GlobalSize(hCopy), 5u);
  const auto* p = static_cast<const uint8_t*>(win16::GlobalLock(hCopy));
  EXPECT_EQ(std::vector<uint8_t>(p, p + 5), (std::vector<uint8_t>{0x42, 0x4D, 1, 2, 3}));
  win16::GlobalUnlock(hCopy);
  win16::GlobalFree(hCopy);

  EXPECT_EQ(CopyBitmapResource(hModule, 6), 0);
  win16::FailNextGlobalAllocs();
  // Id 5 exists, so here it is the allocation that fails. The result is 0 as for a missing id, and
  // the block count shows that nothing is left behind.
  EXPECT_EQ(CopyBitmapResource(hModule, 5), 0);
  EXPECT_EQ(win16::GlobalBlockCount(), nBaseBlocks);
}

}  // namespace
