/*
 * Holds a user dictionary in the linguistic engine while it is in use and moves its words to and
 * from a file. Open prepares a parameter block, opens the dictionary through Call and loads the
 * file; adding, removing and listing then pass through that same block, whose operation field
 * tells the engine what to do. Words travel by way of the aWord buffer and the block's word info
 * in both directions. A listing has to be started before words are fetched and ended afterwards.
 * The MODIFIED flag decides whether Save writes, and bKeepFile forbids it to replace a file that
 * was not read whole.
 */
#include "services/lingu/dictionaryobject.h"

#include <cstring>
#include <new>

#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "services/lingu/lingulanguagetable.h"
#include "services/lingu/lingushared.h"
#include "services/lingu/userdictionaryfile.h"

namespace {

// Shown as the detail of a file that could not be read whole.
constexpr uint16_t kFileDetail = 0xFFFF;

// The name the new file is written under before it takes the old one's place: the file's own
// with the extension "$$$".
String NewFileName(const String& rFile) {
  uint16_t nName = 0;
  for (uint16_t n = 0; n < rFile.Len(); ++n)
    if (rFile.GetChar(n) == '\\' || rFile.GetChar(n) == '/') nName = n + 1u;
  // The search starts behind the last separator, so a dot in a directory name is not taken for the
  // extension: for "dir.x/user.dic" nName is 6 and the result is "dir.x/user.$$$".
  const uint16_t nDot = rFile.Search('.', nName);
  String a = nDot == STRING_NOTFOUND ? rFile : rFile.Copy(0, nDot);
  a += ".$$$";
  return a;
}

}  // namespace

DictionaryObject::DictionaryObject(const String& rFile, bool bNegative, uint16_t nNewLanguage,
                                   LinguShared& rNewShared,
                                   std::unique_ptr<UserDictionaryBlock> pNewBlock)
    : aFile(rFile),
      rShared(rNewShared),
      pBlock(std::move(pNewBlock)),
      nLanguage(nNewLanguage),
      nEngineLanguage(LinguLanguageTable::EngineNumber(nNewLanguage)),
      nFlags(bNegative ? NEGATIVE : 0) {}

std::unique_ptr<DictionaryObject> DictionaryObject::Open(const String& rFile, bool bNegative,
                                                         uint16_t nLanguage,
                                                         LinguShared& rShared) {
  // Null is returned only for lack of memory. A missing engine or an unreadable file still gives
  // an object, whose last result tells how opening went.
  std::unique_ptr<UserDictionaryBlock> pBlock = UserDictionaryBlock::Create();
  if (pBlock == nullptr) return nullptr;
  std::unique_ptr<DictionaryObject> p(new (std::nothrow) DictionaryObject(
      rFile, bNegative, nLanguage, rShared, std::move(pBlock)));
  if (p == nullptr) return nullptr;
  UserDictionaryBlock& r = *p->pBlock;
  // These fields must be set before the open call, because the engine is handed the block's data
  // as its parameters.
  r.SetU32(UserDictionaryBlock::OPEN_VALUE, UserDictionaryBlock::OPEN_VALUE_SET);
  r.SetU32(UserDictionaryBlock::OPEN_VALUE_AGAIN, UserDictionaryBlock::OPEN_VALUE_SET);
  r.SetU16(UserDictionaryBlock::OPEN_FLAG, 1);
  (void)p->Call(UserDictionaryBlock::OP_OPEN, LINGU_APPLICATION_VALUE);
  p->Load();
  return p;
}

// Closes the dictionary in the engine without saving, so changes made since the last successful
// Save do not reach the file.
DictionaryObject::~DictionaryObject() {
  (void)Call(UserDictionaryBlock::OP_CLOSE, LINGU_APPLICATION_VALUE);
}

uint16_t DictionaryObject::Call(uint16_t nOperation, intptr_t nFirst, uint16_t nLength) {
  pBlock->SetU16(UserDictionaryBlock::OPERATION, nOperation);
  LinguEngine* pEngine = rShared.GetEngine();
  const bool bWord = nOperation == UserDictionaryBlock::OP_ADD ||
                     nOperation == UserDictionaryBlock::OP_REMOVE;
  // Only adding and removing a word pass the dictionary's language number; the other operations
  // pass 0.
  const auto nEngineNumber = static_cast<uint8_t>(bWord ? nEngineLanguage : 0);
  // A missing engine counts as a failed call, so callers need to check only the result.
  nLastResult = pEngine == nullptr
                    ? LINGU_RESULT_ERROR
                    : pEngine->IPusr(nFirst, nLength, nEngineNumber, pBlock->GetData());
  if (nLastResult == LINGU_RESULT_ERROR)
    nErrorDetail = pEngine == nullptr ? kFileDetail : pBlock->GetU16(UserDictionaryBlock::ERROR_DETAIL);
  return nLastResult;
}

void DictionaryObject::Load() {
  FileStream aStream(aFile, STREAM_READ);
  UserDictionaryContent aContent;
  const bool bExists = FileExists(aFile);
  const DictionaryRead eRead = aStream.IsOpen() ? UserDictionaryFile::Read(aStream, aContent)
                                                : DictionaryRead::UNREADABLE;
  // A tagged file overrides the language and the negative setting given to Open. This has to
  // happen before the words are added, since AddWord passes both on to the engine.
  if (aContent.bTagged) {
    nLanguage = aContent.nLanguage;
    nEngineLanguage = LinguLanguageTable::EngineNumber(nLanguage);
    nFlags = static_cast<uint8_t>((nFlags & ~NEGATIVE) |
                                  ((aContent.nFlags & DICTIONARY_NEGATIVE) ? NEGATIVE : 0));
  }
  // No conversion is wanted: WriteFile stores words as ListedWord gives them, still in the
  // engine's characters. A word that is refused does not stop the rest.
  for (const String& rWord : aContent.aWords) (void)AddWord(rWord, false);
  const uint16_t nResult = nLastResult;
  // AddWord has set MODIFIED for the words just loaded, although they are no change against the
  // file.
  nFlags &= static_cast<uint8_t>(~MODIFIED);
  if (eRead == DictionaryRead::COMPLETE) return;
  // A missing or empty file stays marked as modified, so the next Save creates it even if no word
  // was added.
  nFlags |= MODIFIED;
  // An empty file is read whole; any other that stopped early is the user's to keep.
  FileStatus aStatus;
  // If the status cannot be had, an existing file counts as not empty and is therefore kept.
  const bool bEmpty = bExists && GetFileSystem().GetStatus(aFile, aStatus) && aStatus.nSize == 0;
  if (bExists && !bEmpty) {
    // Makes Save refuse, as writing the part that was read would lose the remaining words of the
    // file.
    bKeepFile = true;
    nLastResult = LINGU_RESULT_ERROR;
    nErrorDetail = kFileDetail;
  } else {
    nLastResult = nResult;
  }
}

bool DictionaryObject::PrepareWord(const String& rWord, bool bConvert) {
  LinguEngine* pEngine = rShared.GetEngine();
  if (pEngine == nullptr) return false;
  const char* p = bConvert ? pEngine->ConvertWordChars(rWord.GetStr(), LINGU_TO_ENGINE)
                           : rWord.GetStr();
  const size_t nLen = std::strlen(p);
  // A word too long for the buffer is refused, not cut; the longest that fits has sizeof aWord - 1
  // characters plus the terminator.
  if (nLen >= sizeof aWord) return false;
  std::memcpy(aWord, p, nLen + 1);
  (void)pEngine->IPStrip(aWord, pBlock->GetPointer(UserDictionaryBlock::WORD_INFO),
                         pBlock->GetByte(UserDictionaryBlock::WORD_INFO_BYTE));
  // IPStrip works on the buffer in place; the forced terminator keeps the strlen in CallWithWord
  // within it.
  aWord[sizeof aWord - 1] = '\0';
  return true;
}

bool DictionaryObject::CallWithWord(uint16_t nOperation, const String& rWord, bool bConvert) {
  // PrepareWord must run first: it fills aWord and the word info, and the length is measured only
  // after stripping.
  if (!PrepareWord(rWord, bConvert) ||
      Call(nOperation, reinterpret_cast<intptr_t>(aWord),
           static_cast<uint16_t>(std::strlen(aWord))) == LINGU_RESULT_ERROR) {
    // PrepareWord does not touch the last result when it fails, so both kinds of failure are
    // recorded here.
    nLastResult = LINGU_RESULT_ERROR;
    return false;
  }
  nFlags |= MODIFIED;
  return true;
}

bool DictionaryObject::AddWord(const String& rWord, bool bConvert) {
  // A file holds at most this many: one more could not be read back.
  if (nWordCount >= UserDictionaryFile::MAX_WORDS) {
    nLastResult = LINGU_RESULT_ERROR;
    return false;
  }
  pBlock->SetU16(UserDictionaryBlock::NEGATIVE, IsNegative() ? 1 : 0);
  if (!CallWithWord(UserDictionaryBlock::OP_ADD, rWord, bConvert)) return false;
  ++nWordCount;
  return true;
}

bool DictionaryObject::RemoveWord(const String& rWord) {
  if (!CallWithWord(UserDictionaryBlock::OP_REMOVE, rWord, true)) return false;
  // Keeps the count from going below zero if the engine accepts a removal when none are counted.
  if (nWordCount > 0) --nWordCount;
  return true;
}

bool DictionaryObject::StartListing() {
  UserDictionaryBlock& r = *pBlock;
  r.SetU16(UserDictionaryBlock::LISTING_FIRST, UserDictionaryBlock::LISTING_FIRST_SET);
  // The copy is taken from the block's present listing value and must be in place before the start
  // call below.
  r.SetU16(UserDictionaryBlock::LISTING_COPY, r.GetU16(UserDictionaryBlock::LISTING_VALUE));
  r.SetU16(UserDictionaryBlock::LISTING_LAST, UserDictionaryBlock::LISTING_LAST_SET);
  return Call(UserDictionaryBlock::OP_START_LISTING, LINGU_APPLICATION_VALUE) != LINGU_RESULT_ERROR;
}

String DictionaryObject::ListedWord() {
  // The block holds a listed word only after OP_NEXT_WORD answered 0, so both callers check that
  // first.
  String a = pBlock->GetText(UserDictionaryBlock::WORD, UserDictionaryBlock::WORD_WIDTH);
  void* pInfo = pBlock->GetPointer(UserDictionaryBlock::WORD_INFO);
  LinguEngine* pEngine = rShared.GetEngine();
  // Without word info, without an engine or with a text too long for the buffer, the word goes
  // back as the block holds it.
  if (pInfo == nullptr || pEngine == nullptr || a.Len() >= sizeof aWord) return a;
  std::memcpy(aWord, a.GetStr(), a.Len() + 1u);
  (void)pEngine->IPInsert(aWord, pInfo, pBlock->GetByte(UserDictionaryBlock::WORD_INFO_BYTE));
  aWord[sizeof aWord - 1] = '\0';
  return String(aWord);
}

String DictionaryObject::NextWord() {
  // An empty string stands for the end of the listing as well as for a failure; nLastResult tells
  // them apart.
  if (Call(UserDictionaryBlock::OP_NEXT_WORD, LINGU_APPLICATION_VALUE) != 0) return String();
  const String a = ListedWord();
  LinguEngine* pEngine = rShared.GetEngine();
  return pEngine == nullptr ? a : String(pEngine->ConvertWordChars(a.GetStr(), LINGU_TO_APPLICATION));
}

bool DictionaryObject::EndListing() {
  return Call(UserDictionaryBlock::OP_END_LISTING, LINGU_APPLICATION_VALUE) == 0;
}

bool DictionaryObject::WriteFile(const String& rTarget) {
  // Truncating discards whatever an earlier attempt may have left under this name.
  FileStream aStream(rTarget, STREAM_WRITE | STREAM_TRUNC);
  if (!aStream.IsOpen()) return false;
  if (!StartListing()) return false;
  uint16_t nResult = Call(UserDictionaryBlock::OP_NEXT_WORD, LINGU_APPLICATION_VALUE);
  UserDictionaryFile::WriteHeader(aStream, nLanguage, IsNegative() ? DICTIONARY_NEGATIVE : 0);
  // Only a word the engine answered with 0 is one; the listing ends at any other answer, and
  // an engine that fails midway leaves the file unfinished.
  while (nResult == 0) {
    (void)UserDictionaryFile::WriteWord(aStream, ListedWord());
    nResult = Call(UserDictionaryBlock::OP_NEXT_WORD, LINGU_APPLICATION_VALUE);
  }
  // Reaching the end and failing midway both leave the loop; only the error result makes the file
  // count as incomplete.
  const bool bListed = nResult != LINGU_RESULT_ERROR;
  (void)EndListing();
  aStream.Flush();
  const bool bWritten = bListed && !aStream.HasError();
  aStream.Close();
  // The error state is asked for again because closing can still fail after a good flush.
  return bWritten && !aStream.HasError();
}

bool DictionaryObject::Save() {
  if (!IsModified()) return true;
  if (bKeepFile) return false;
  const String aNew = NewFileName(aFile);
  // The old file is removed only after the new one is written completely. If writing or that
  // removal fails, the new file is deleted and MODIFIED stays set, so Save can be tried again.
  if (!WriteFile(aNew) || (FileExists(aFile) && !RemoveFile(aFile))) {
    (void)RemoveFile(aNew);
    return false;
  }
  // Once the old file is gone the new one is all there is: it stays, under its own name at worst.
  if (!RenameFile(aNew, aFile)) return false;
  // Cleared only after the rename, so a failed one leaves the dictionary still to be saved.
  nFlags &= static_cast<uint8_t>(~MODIFIED);
  return true;
}
