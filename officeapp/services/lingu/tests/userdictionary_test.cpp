// The user's dictionaries in the service: the scan of the dictionary directory, the default
// dictionary, loading into the engine and saving back, and what the engine makes of them.
#include "services/lingu/userdictionarylist.h"

#include <strings.h>
#include <unistd.h>
#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "goldenbytes.h"
#include "kutils/filesystem.h"
#include "lingutest.h"
#include "services/lingu/linguservice.h"

namespace {

using lingutest::LinguTest;
using win16::hmmw::EngineCall;

// A dictionary record is a 16-bit length followed by that many characters with no terminator, so
// Record("eins") is 2 + 4 = 6 bytes.
GoldenBytes Record(const std::string& s) {
  return GoldenBytes().U16(static_cast<uint16_t>(s.size())).Str(s);
}

// The header is a record holding the tag, then a 16-bit language and one flag byte: 8 + 2 + 1 = 11
// bytes. Flag 1 marks a negative dictionary, and 255 is the language of an entry whose file names
// none.
GoldenBytes Header(uint16_t nLanguage = 255, uint8_t nFlags = 0) {
  return Record("WBQUG2").U16(nLanguage).U8(nFlags);
}

// Fixture for tests that play both sides of the dictionary folder: they write and read raw bytes
// on the host, and drive the service through List(). The service is made on first use, so a test
// can lay out its files, or remove the folder, before the service sees it.
class Dictionaries : public LinguTest {
 protected:
  void SetUp() override { std::filesystem::create_directories(Folder()); }
  // The service has to go before the base class counts the global blocks, or the blocks it still
  // holds would be reported as left behind.
  void TearDown() override {
    pService.reset();
    LinguTest::TearDown();
  }
  // The host side of C:\DICT, the dictionary directory that NewService() hands to the service.
  std::filesystem::path Folder() const { return aMachine.Root() / "c" / "dict"; }
  // The host file of a name of the folder, found without regard to case; empty when none.
  std::filesystem::path HostFile(const std::string& rName) const {
    // The iterator throws when the folder is missing, so a test that removes the folder must not
    // come through here. Where two names differ only in case, whichever the directory yields first
    // is returned.
    for (const auto& r : std::filesystem::directory_iterator(Folder()))
      if (strcasecmp(r.path().filename().c_str(), rName.c_str()) == 0) return r.path();
    return {};
  }
  // The stream is a temporary, so the file is closed and complete when the statement ends. The
  // name keeps its case on the host, which lets tests write "NEG.DCN" and look up "neg.dcn".
  void Write(const std::string& rName, const std::vector<uint8_t>& a) const {
    std::ofstream(Folder() / rName, std::ios::binary)
        .write(reinterpret_cast<const char*>(a.data()), static_cast<std::streamsize>(a.size()));
  }
  // A missing file and an empty one both give an empty vector; use Exists() to tell them apart.
  std::vector<uint8_t> Read(const std::string& rName) const {
    const std::filesystem::path a = HostFile(rName);
    if (a.empty()) return {};
    std::ifstream aIn(a, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(aIn), {});
  }
  bool Exists(const std::string& rName) const { return !HostFile(rName).empty(); }

  // Makes the service if there is none. After pService.reset() the next call therefore starts a
  // new service that knows just what is on disk, and references or object pointers taken from the
  // old list are dangling.
  UserDictionaryList& List() {
    if (pService == nullptr) pService = NewService();
    return pService->GetDictionaries();
  }
  uint16_t Index(const char* pName) { return List().Find(String(pName)); }
  // Walks the whole listing between its start and end calls. An empty string from NextWord() marks
  // the end, and EndListing() must follow to close the bracket in the engine.
  std::vector<std::string> Listed(DictionaryObject& r) {
    std::vector<std::string> a;
    EXPECT_TRUE(r.StartListing());
    for (String s = r.NextWord(); !s.IsEmpty(); s = r.NextWord()) a.emplace_back(s.GetStr());
    EXPECT_TRUE(r.EndListing());
    return a;
  }

  // Resetting it is also a step of several tests: dictionaries with unsaved changes are written as
  // the service goes, and unchanged ones are left alone.
  std::unique_ptr<LinguService> pService;
};

// ChooseDefaultDictionary() returns true here because it had to make a new standard file; the
// second call finds an active dictionary and does nothing.
TEST_F(Dictionaries, WithoutADictionaryAStandardOneOfElevenBytesIsMadeAndActivated) {
  EXPECT_TRUE(List().ChooseDefaultDictionary());
  ASSERT_EQ(List().GetCount(), 1u);
  EXPECT_TRUE(List().GetEntry(0).IsActive());
  EXPECT_EQ(Read("standard.dic"), Header().Get());
  EXPECT_FALSE(List().ChooseDefaultDictionary()) << "one is active now";
  EXPECT_EQ(List().GetCount(), 1u);
}

TEST_F(Dictionaries, TheSuppliedDictionaryIsActivatedBesideANewStandardOne) {
  Write("mervane.dic", Header(0x0409).Append(Record("word")).Get());
  EXPECT_TRUE(List().ChooseDefaultDictionary());
  ASSERT_EQ(List().GetCount(), 2u);
  EXPECT_TRUE(List().GetEntry(Index("mervane.dic")).IsActive());
  EXPECT_EQ(List().GetEntry(Index("mervane.dic")).nLanguage, 0x0409);
  EXPECT_TRUE(List().GetEntry(Index("standard.dic")).IsActive());
}

// The file is found despite its upper-case name. The result is false although a dictionary was
// activated, since no file had to be made.
TEST_F(Dictionaries, AnExistingStandardDictionaryIsActivatedWithoutAnotherFile) {
  Write("STANDARD.DIC", Header().Append(Record("eins")).Get());
  EXPECT_FALSE(List().ChooseDefaultDictionary());
  ASSERT_EQ(List().GetCount(), 1u);
  EXPECT_TRUE(List().GetEntry(0).IsActive());
}

// With no folder the standard file cannot be created, and the entry for it must not stay in the
// list either.
TEST_F(Dictionaries, WithoutAFolderNoStandardDictionaryStays) {
  std::filesystem::remove_all(Folder());
  EXPECT_FALSE(List().ChooseDefaultDictionary());
  EXPECT_EQ(List().GetCount(), 0u);
}

// Six files give three entries: a.dic and A.DIC fall together, NEG.DCN and pos.dcp count by
// extension alone, plain.dic lacks the tag, and notes.txt has the tag but the wrong extension.
TEST_F(Dictionaries, TheScanTakesDictionariesByTagOrExtensionAndEachNameOnce) {
  Write("a.dic", Header(0x0407, 1).Get());
  Write("A.DIC", Header(0x0409).Get());
  Write("NEG.DCN", Record("schlecht").Append(Record("falsch")).Get());
  Write("pos.dcp", Record("gut").Get());
  Write("plain.dic", Record("kein").Get());  // no tag: not a dictionary
  Write("notes.txt", Header().Get());
  List().ScanDictionaries();
  ASSERT_EQ(List().GetCount(), 3u) << "two names differing in case are one";
  const UserDictionary& rTagged = List().GetEntry(Index("a.dic"));
  // Which of the two files supplies the entry depends on the order the host lists them in, so
  // either language is accepted.
  EXPECT_TRUE(rTagged.nLanguage == 0x0407 || rTagged.nLanguage == 0x0409);
  EXPECT_FALSE(rTagged.IsActive());
  // A file without a header has no flag byte, so the sign comes from the extension: dcn is
  // negative, dcp is not. The language falls back to 255.
  EXPECT_TRUE(List().GetEntry(Index("neg.dcn")).IsNegative());
  EXPECT_EQ(List().GetEntry(Index("neg.dcn")).nLanguage, 255);
  EXPECT_FALSE(List().GetEntry(Index("pos.dcp")).IsNegative());
  List().ScanDictionaries();
  EXPECT_EQ(List().GetCount(), 3u) << "a second scan adds nothing";
}

TEST_F(Dictionaries, ANegativeFileOfBareRecordsLoadsWithAllItsWords) {
  Write("NEG.DCN", Record("schlecht").Append(Record("falsch")).Append(Record("arg")).Get());
  List().ScanDictionaries();
  List().ActivateDictionary(Index("neg.dcn"));
  List().LoadUserDictionaries();
  DictionaryObject* p = List().GetObject(Index("neg.dcn"));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->IsNegative());
  EXPECT_FALSE(p->IsModified());
  EXPECT_EQ(p->GetWordCount(), 3u);
  EXPECT_EQ(List().GetEntry(Index("neg.dcn")).nWordCount, 3u);
  EXPECT_EQ(Listed(*p), (std::vector<std::string>{"schlecht", "falsch", "arg"}));
  pService.reset();
  EXPECT_EQ(Read("NEG.DCN"), Record("schlecht").Append(Record("falsch")).Append(Record("arg")).Get())
      << "unchanged, so not written";
}

// Follows a word list from adding through saving to reading back. Removal ignores case, so "WEG"
// takes out "weg" and leaves two of the three words.
TEST_F(Dictionaries, WordsAddedAndRemovedAreSavedInTheListingsOrder) {
  List().LoadUserDictionaries();
  DictionaryObject* p = List().GetObject(Index("standard.dic"));
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->AddWord("Haus", true));
  ASSERT_TRUE(p->AddWord("Bau=stel=le", true));
  ASSERT_TRUE(p->AddWord("weg", true));
  ASSERT_TRUE(p->RemoveWord("WEG"));
  EXPECT_FALSE(p->RemoveWord("nie"));
  EXPECT_EQ(p->GetLastResult(), LINGU_RESULT_ERROR);
  EXPECT_EQ(p->GetErrorDetail(), win16::hmmw::DETAIL_NOT_IN_LIST);
  EXPECT_EQ(p->GetWordCount(), 2u);
  EXPECT_TRUE(p->IsModified());
  // Marked after the edits, so that the calls counted below come from Save() alone.
  const size_t nMark = Mark();
  ASSERT_TRUE(p->Save());
  EXPECT_FALSE(p->IsModified());
  EXPECT_EQ(Read("standard.dic"),
            Header().Append(Record("Haus")).Append(Record("Bau=stel=le")).Get());
  // Save() writes to a file with the extension $$$ first; once it has succeeded, that file must be
  // gone.
  EXPECT_FALSE(Exists("standard.$$$"));
  // The listing's bracket, as the block asks for it.
  const auto aStart = Calls(nMark, "IPusr", 5);
  ASSERT_EQ(aStart.size(), 1u);
  EXPECT_EQ(aStart[0].result, 0);
  const auto aNext = Calls(nMark, "IPusr", 7);
  // Two words take three requests: one for each word and a last one that reports the end of the
  // list.
  ASSERT_EQ(aNext.size(), 3u);
  EXPECT_EQ(aNext[2].result, win16::hmmw::RESULT_END_OF_LIST);
  EXPECT_EQ(Calls(nMark, "IPusr", 6).size(), 1u);
  EXPECT_TRUE(Calls(nMark, "IPINSERT").empty()) << "no word information: no IPINSERT";

  // A new service reads the file back.
  pService.reset();
  List().LoadUserDictionaries();
  p = List().GetObject(Index("standard.dic"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Listed(*p), (std::vector<std::string>{"Haus", "Bau=stel=le"}));
}

// Once a word information pointer and byte are set in the dictionary's block, both are passed on
// unchanged: to IPSTRIP when a word is added and to IPINSERT when it is saved. The address of
// nInfo serves to recognise the pointer in the log.
TEST_F(Dictionaries, TheWordInformationGoesToIpStripAndIpInsert) {
  List().LoadUserDictionaries();
  DictionaryObject* p = List().GetObject(Index("standard.dic"));
  ASSERT_NE(p, nullptr);
  int nInfo = 0;
  p->GetBlock().SetPointer(UserDictionaryBlock::WORD_INFO, &nInfo);
  p->GetBlock().SetByte(UserDictionaryBlock::WORD_INFO_BYTE, 7);
  const size_t nMark = Mark();
  ASSERT_TRUE(p->AddWord("Haus", false));
  ASSERT_TRUE(p->Save());
  const std::vector<intptr_t> aPassed{reinterpret_cast<intptr_t>(&nInfo), 7};
  const auto aStrip = Calls(nMark, "IPSTRIP");
  ASSERT_EQ(aStrip.size(), 1u);
  EXPECT_EQ(aStrip[0].values, aPassed);
  const auto aInsert = Calls(nMark, "IPINSERT");
  ASSERT_EQ(aInsert.size(), 1u) << "once per word written";
  EXPECT_EQ(aInsert[0].values, aPassed);
  EXPECT_EQ(Read("standard.dic"), Header().Append(Record("Haus")).Get());
}

// Saving a partly read file would drop whatever was not read, so such a file is kept as it is. In
// cut.dic the 201-character record stops the reading after "eins" and "drei" is not loaded;
// short.dcp has one byte, too few for even a length.
TEST_F(Dictionaries, AFileNotReadToItsEndIsNeverWritten) {
  const std::vector<uint8_t> aCut =
      Header().Append(Record("eins")).Append(Record(std::string(201, 'x'))).Append(Record("drei")).Get();
  const std::vector<uint8_t> aShort = GoldenBytes().U8(3).Get();
  Write("cut.dic", aCut);
  Write("short.dcp", aShort);
  List().ScanDictionaries();
  ASSERT_EQ(List().GetCount(), 2u);
  List().ActivateDictionary(Index("cut.dic"));
  List().ActivateDictionary(Index("short.dcp"));
  List().LoadUserDictionaries();
  for (const char* pName : {"cut.dic", "short.dcp"}) {
    DictionaryObject* p = List().GetObject(Index(pName));
    ASSERT_NE(p, nullptr) << pName;
    EXPECT_TRUE(p->IsFileKept()) << pName;
    EXPECT_TRUE(p->AddWord("neu", true)) << "a word added lives for the session";
    EXPECT_FALSE(p->Save()) << pName;
    EXPECT_EQ(pService->LinguStatus(), LINGU_STATUS_FAILED);
  }
  EXPECT_EQ(List().GetObject(Index("cut.dic"))->GetWordCount(), 2u) << "eins, neu";
  pService.reset();
  EXPECT_EQ(Read("cut.dic"), aCut);
  EXPECT_EQ(Read("short.dcp"), aShort);
}

// A file system that writes every new dictionary file into a full disk.
class FullDisk : public FileSystemProvider {
 public:
  // Keeps a reference to the provider it wraps, which must outlive it.
  explicit FullDisk(FileSystemProvider& r) : rNext(r) {}
  int Open(const String& rName, uint16_t nMode, uint32_t& rError) override {
    const std::string a(rName.GetStr());
    // Opens of the $$$ file go to /dev/full, where every write fails for lack of space. Everything
    // else, including creating and renaming, reaches the real provider, so just the writing of the
    // new contents breaks.
    if (a.size() > 4 && a.compare(a.size() - 4, 4, ".$$$") == 0)
      return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    return rNext.Open(rName, nMode, rError);
  }
  bool CreateNew(String& rName, bool& rExists) override { return rNext.CreateNew(rName, rExists); }
  bool GetStatus(const String& rName, FileStatus& r) override { return rNext.GetStatus(rName, r); }
  bool Remove(const String& rName) override { return rNext.Remove(rName); }
  bool Rename(const String& rOld, const String& rNew) override { return rNext.Rename(rOld, rNew); }
  bool MakeDirectory(const String& rName) override { return rNext.MakeDirectory(rName); }
  bool List(const String& rFolder, const String& rPattern, std::vector<DirEntry>& r) override {
    return rNext.List(rFolder, rPattern, r);
  }
  String GetTempDirectory() override { return rNext.GetTempDirectory(); }
  char GetSeparator() const override { return rNext.GetSeparator(); }
  bool HasShortNames() const override { return rNext.HasShortNames(); }

 private:
  FileSystemProvider& rNext;
};

// The old file may be replaced only after the new one is written completely. The failed save must
// also leave the dictionary marked as modified, so that a later save tries again.
TEST_F(Dictionaries, ASaveThatCannotBeWrittenWholeKeepsTheOldFile) {
  const std::vector<uint8_t> aOld = Header().Append(Record("alt")).Get();
  Write("standard.dic", aOld);
  List().LoadUserDictionaries();
  DictionaryObject* p = List().GetObject(Index("standard.dic"));
  ASSERT_NE(p, nullptr);
  for (int n = 0; n < 200; ++n) ASSERT_TRUE(p->AddWord(("wort" + std::to_string(n)).c_str(), true));
  FileSystemProvider& rMachine = GetFileSystem();
  FullDisk aFull(rMachine);
  SetFileSystem(&aFull);
  // A plain EXPECT, so that a failure here still reaches the next line: aFull lives on the stack
  // and must not stay installed after the test.
  EXPECT_FALSE(p->Save());
  SetFileSystem(&rMachine);
  EXPECT_TRUE(p->IsModified());
  EXPECT_EQ(Read("standard.dic"), aOld);
  ASSERT_TRUE(p->Save()) << "with room it is written";
  // The 200 words add 400 bytes of lengths, then 10 words of five letters (wort0 to wort9), 90 of
  // six and 100 of seven: 1690 bytes more than the old file.
  EXPECT_EQ(Read("standard.dic").size(), aOld.size() + 200 * 2 + 10 * 5 + 90 * 6 + 100 * 7);
}

// The same word is checked before and after it enters the negative dictionary, so the change from
// 0 to unknown can come from nothing but the list.
TEST_F(Dictionaries, ANegativeDictionaryRejectsItsWordsAndKeepsThemUnbroken) {
  WriteLanguage("en");
  pService = NewService();
  ASSERT_TRUE(pService->ActivateLanguage(0x0409));
  // The third argument makes the dictionary negative, which shows as flag 1 in the header read
  // back at the end.
  const uint16_t nNeg = List().AddDictionary("bad.dic", 255, true, false, 0);
  ASSERT_NE(nNeg, USER_DICTIONARY_NONE);
  List().ActivateDictionary(nNeg);
  List().LoadUserDictionaries();
  DictionaryObject* p = List().GetObject(nNeg);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->AddWord("abababab", true));
  LanguageBlock& rBlock = *pService->GetCurrentBlock();
  rBlock.SetU16(LanguageBlock::OPERATION, LanguageBlock::OP_CHECK);
  char aWord[] = "word";
  EXPECT_EQ(pService->CallEngine(reinterpret_cast<intptr_t>(aWord), rBlock), 0);
  ASSERT_TRUE(p->AddWord("word", true));
  EXPECT_EQ(pService->CallEngine(reinterpret_cast<intptr_t>(aWord), rBlock),
            win16::hmmw::RESULT_UNKNOWN_WORD);
  // Through the list the engine does not break the word; the second try on the patterns does.
  const size_t nMark = Mark();
  EXPECT_EQ(pService->Hyphenate("abababab", 0), LINGU_HYPHENATE_FOUND);
  const auto aCalls = Calls(nMark, "ICspl", LanguageBlock::OP_HYPHENATE);
  ASSERT_EQ(aCalls.size(), 2u);
  EXPECT_EQ(aCalls[0].result, 0);
  EXPECT_EQ(aCalls[1].result, LINGU_RESULT_HYPHENATED);
  pService.reset();
  EXPECT_EQ(Read("bad.dic"),
            Header(255, 1).Append(Record("abababab")).Append(Record("word")).Get());
}

// Deactivating closes the object but keeps its entry, along with the word count it had. The
// engine's list must be rebuilt because it holds a pointer to the closed object's block.
TEST_F(Dictionaries, DeactivatingSavesClearsTheCacheAndRebuildsTheList) {
  List().LoadUserDictionaries();
  const uint16_t nOther = List().AddDictionary("other.dic", 255, false, false, 0);
  List().ActivateDictionary(nOther);
  EngineDictionaryList& rEngineList = pService->GetShared().GetDictionaryList();
  ASSERT_EQ(rEngineList.GetCount(), 2u);
  // Taken beforehand to show that the remaining dictionary keeps its block and stands in slot 0
  // once the list is rebuilt.
  void* pOther = List().GetObject(nOther)->GetBlockData();
  ASSERT_TRUE(List().GetObject(Index("standard.dic"))->AddWord("Haus", true));
  // Puts a word in the cache by hand, so that the empty cache below shows it was cleared.
  pService->GetShared().GetWordCache().Insert("Haus", 1);
  pService->SetFlags(LINGU_DICTIONARIES_LOADED);
  List().DeactivateDictionary(Index("standard.dic"));
  EXPECT_EQ(pService->GetShared().GetWordCache().GetCount(), 0u);
  EXPECT_EQ(List().GetObject(Index("standard.dic")), nullptr);
  EXPECT_FALSE(List().GetEntry(Index("standard.dic")).IsActive());
  EXPECT_EQ(List().GetEntry(Index("standard.dic")).nWordCount, 1u);
  EXPECT_EQ(rEngineList.GetCount(), 1u);
  EXPECT_EQ(rEngineList.GetEntry(0), pOther);
  EXPECT_NE(pService->GetFlags() & LINGU_DICTIONARY_LIST_CHANGED, 0);
  EXPECT_EQ(Read("standard.dic"), Header().Append(Record("Haus")).Get()) << "saved as it went";
  // Deleting removes the entry and its file.
  EXPECT_TRUE(List().DeleteDictionary(nOther));
  EXPECT_FALSE(Exists("other.dic"));
  EXPECT_EQ(rEngineList.GetCount(), 0u);
  EXPECT_EQ(List().GetCount(), 1u);
}

// The engine's list takes at most 20 dictionaries, in slots 0 to 19, and slot 20 must stay null as
// its end mark. The one with index 20 is still opened by the service.
TEST_F(Dictionaries, TwentyOneActiveDictionariesHandTwentyToTheEngine) {
  for (int n = 0; n < 21; ++n) {
    const uint16_t nIndex = List().AddDictionary(("d" + std::to_string(n) + ".dic").c_str(), 255,
                                                 false, false, 0);
    List().ActivateDictionary(nIndex);
  }
  List().LoadUserDictionaries();
  EngineDictionaryList& rEngineList = pService->GetShared().GetDictionaryList();
  EXPECT_EQ(rEngineList.GetCount(), 20u);
  EXPECT_EQ(rEngineList.GetEntry(19), List().GetObject(19)->GetBlockData());
  EXPECT_EQ(rEngineList.GetEntry(20), nullptr) << "the list keeps its end";
  EXPECT_NE(List().GetObject(20), nullptr) << "open, but not handed to the engine";
}

// Names with a path, a drive or a parent step, an empty name, and one whose base exceeds eight
// characters ("toolongname" has eleven) are refused before an entry or a file is made.
TEST_F(Dictionaries, NamesOutsideTheFolderNameNoDictionary) {
  for (const char* pName :
       {"..\\evil.dic", "C:evil.dic", "sub\\x.dic", "a/b.dic", "..", "toolongname.dic", ""}) {
    EXPECT_EQ(List().AddDictionary(pName, 255, false, false, 0), USER_DICTIONARY_NONE) << pName;
  }
  EXPECT_EQ(List().GetCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists(aMachine.Root() / "c" / "evil.dic"));
  EXPECT_EQ(List().AddDictionary("ok.dic", 255, false, true, 0), 0u);
  EXPECT_FALSE(Exists("ok.dic")) << "told not to make it";
  // Adding a listed name again, in other case and with another language, returns the index it
  // already has.
  EXPECT_EQ(List().AddDictionary("OK.DIC", 9, false, false, 0), 0u) << "the same entry";
}

}  // namespace
