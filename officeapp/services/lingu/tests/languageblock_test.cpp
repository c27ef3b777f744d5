// The language block: what the service writes at each offset is what the engine reads there,
// and texts longer than their fields never reach the block.
#include "services/lingu/languageblock.h"

#include <cstring>
#include <string>

#include "lingutest.h"

namespace {

using lingutest::LinguTest;
using win16::hmmw::EngineCall;

// Opens Swiss German and compares the fields three ways: the expected value, what stands in the
// service's block and what the engine recorded when it was called. A wrong offset on either side
// shows as a difference in that field's row.
TEST_F(LinguTest, WhatTheServiceWritesIsWhatTheEngineReads) {
  WriteLanguage("gr");
  auto pService = NewService();
  // Calls looks at what was recorded after the mark, so the mark has to be taken before the
  // activation.
  const size_t nMark = Mark();
  ASSERT_TRUE(pService->ActivateLanguage(0x0807));  // German (Switzerland)
  const auto aOpens = Calls(nMark, "ICspl", LanguageBlock::OP_OPEN);
  ASSERT_EQ(aOpens.size(), 1u);
  const EngineCall& rRead = aOpens[0];
  const LanguageBlock& rBlock = *pService->GetCurrentBlock();
  const void* pList = pService->GetShared().GetDictionaryList().GetSlots();

  // One row a field: its offset, the value the service put there and what the engine read.
  struct Field {
    const char* pName;
    uint16_t nOffset;
    uint16_t nWidth;  // 0: a number of two bytes (one for the language)
    std::string aExpected;
    std::string aRead;
  };
  const auto Number = [](unsigned n) { return std::to_string(n); };
  const Field kFields[] = {
      {"operation", LanguageBlock::OPERATION, 0, "1", Number(rRead.operation)},
      {"language", LanguageBlock::LANGUAGE, 0, "6", Number(rRead.language)},
      {"dialect", LanguageBlock::DIALECT, 0, "64", Number(rRead.dialect)},
      {"dialect again", LanguageBlock::DIALECT_AGAIN, 0, "64", Number(rRead.dialectAgain)},
      {"directory", LanguageBlock::DIRECTORY, LanguageBlock::DIRECTORY_WIDTH, "C:\\LINGU\\",
       rRead.directory},
      {"spelling", LanguageBlock::SPELLING_FILE, LanguageBlock::FILE_WIDTH, "gr_spl.dat",
       rRead.spellingFile},
      {"directory again", LanguageBlock::DIRECTORY_AGAIN, LanguageBlock::DIRECTORY_WIDTH,
       "C:\\LINGU\\", rRead.directoryAgain},
      {"hyphenation", LanguageBlock::HYPHENATION_FILE, LanguageBlock::FILE_WIDTH, "gr_hyp.dat",
       rRead.hyphenationFile},
      {"open mode", LanguageBlock::OPEN_MODE, 0, "16384", Number(rRead.openMode)},
  };
  for (const Field& f : kFields) {
    SCOPED_TRACE(f.pName);
    // The width tells texts from numbers. The language is read as a single byte, because a
    // two-byte read would mix in its neighbour.
    const std::string aWritten =
        f.nWidth != 0 ? std::string(rBlock.GetText(f.nOffset, f.nWidth).GetStr())
        : f.nOffset == LanguageBlock::LANGUAGE ? Number(rBlock.GetByte(f.nOffset))
                                               : Number(rBlock.GetU16(f.nOffset));
    EXPECT_EQ(aWritten, f.aExpected);
    EXPECT_EQ(f.aRead, f.aExpected);
  }
  void* pWrittenList = nullptr;
  // Copied as bytes, so the field's offset need not be aligned for a pointer.
  std::memcpy(&pWrittenList,
              static_cast<const uint8_t*>(rBlock.GetData()) + LanguageBlock::DICTIONARY_LIST,
              sizeof pWrittenList);
  EXPECT_EQ(pWrittenList, pList);
  EXPECT_EQ(rRead.dictionaryList, pList);
  EXPECT_EQ(rBlock.GetU16(LanguageBlock::HYPHENATION_ALLOWED), 1);
  EXPECT_EQ(rBlock.GetU16(LanguageBlock::OPENED), 1);
  EXPECT_EQ(rRead.first, LINGU_APPLICATION_VALUE);
  // The engine's own field: its session.
  EXPECT_EQ(rBlock.GetU16(2), rRead.session);
}

// The directory field takes 127 characters and a file field 128. One character more makes SetText
// return false and leave the block as it was.
TEST_F(LinguTest, TextsLongerThanTheirFieldsAreRefusedBeforeTheCopy) {
  std::unique_ptr<LanguageBlock> p = LanguageBlock::Create();
  ASSERT_NE(p, nullptr);
  const String aFits(std::string(127, 'd').c_str());
  // Capitals here and small letters in aFits, so the comparison below would notice a refused text
  // that had been partly written.
  const String aLong(std::string(128, 'D').c_str());
  EXPECT_TRUE(p->SetText(LanguageBlock::DIRECTORY, LanguageBlock::DIRECTORY_WIDTH, aFits));
  EXPECT_FALSE(p->SetText(LanguageBlock::DIRECTORY, LanguageBlock::DIRECTORY_WIDTH, aLong));
  EXPECT_TRUE(p->GetText(LanguageBlock::DIRECTORY, LanguageBlock::DIRECTORY_WIDTH).Equals(aFits));
  EXPECT_EQ(p->GetByte(LanguageBlock::SPELLING_FILE), 0) << "nothing beyond the field";
  EXPECT_TRUE(p->SetText(LanguageBlock::SPELLING_FILE, LanguageBlock::FILE_WIDTH, aLong));
  EXPECT_FALSE(p->SetText(LanguageBlock::HYPHENATION_FILE, LanguageBlock::FILE_WIDTH,
                          String(std::string(129, 'h').c_str())));
  EXPECT_EQ(p->GetByte(LanguageBlock::HYPHENATION_FILE), 0);
}

TEST_F(LinguTest, ADataDirectoryTooLongForItsFieldIsRefusedWithoutTheEngine) {
  // 127 characters and the separator: one more than the field holds.
  std::string aDirectory = "C:";
  while (aDirectory.size() + 9 <= 127) aDirectory += "\\DIRNAME8";
  // The loop adds nine characters a turn, from 2 up to 119, where another turn would give 128. A
  // separator and seven X then make exactly 127.
  aDirectory += "\\" + std::string(127 - aDirectory.size() - 1, 'X');
  ASSERT_EQ(aDirectory.size(), 127u);
  hmmwtest::LanguageFiles aFiles;
  // Drops the leading "C:\", three characters, from the path.
  aFiles.aDirectory = aDirectory.substr(3);
  // The data files do exist under the long path, so a missing file cannot be what fails the
  // activation.
  hmmwtest::WriteLanguage(aMachine, aFiles);
  LinguService aService(aDirectory.c_str(), lingutest::kDictionaryDirectory);
  aService.SetDefaultLanguage(0x0409);
  int nTold = 0;
  // The notifier gets &nTold back as its first argument and counts its calls there.
  aService.SetNotifier([](void* p, uint16_t, uint16_t) { ++*static_cast<int*>(p); }, &nTold);
  EXPECT_FALSE(aService.ActivateLanguage(0x0409));
  EXPECT_EQ(aService.LinguStatus(), LINGU_STATUS_FAILED);
  EXPECT_EQ(nTold, 1);
  EXPECT_EQ(EngineLoads(false), 0u) << "the engine is not asked";
  // 3 is the index of 0x0409.
  EXPECT_EQ(aService.GetShared().GetBlock(3), nullptr) << "and nothing is kept";
}

}  // namespace
