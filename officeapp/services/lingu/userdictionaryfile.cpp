/*
 * Turns a dictionary file into its content and back, as a chain of length-prefixed records. Read
 * and ReadHeader both fetch the first record under its own limit and let the tag decide whether a
 * language and flags follow. Read then collects words until ReadRecord refuses, and judges from
 * the state of the stream whether that was the true end. Writing applies the same word limit, so
 * the reader does not stumble over a record written here.
 */
#include "services/lingu/userdictionaryfile.h"

#include <cstring>

#include "kutils/stream.h"

namespace {

// The language that once stood for all languages.
constexpr uint16_t kOldAllLanguages = 1024;

// Does not report a failed read; callers check the stream once they have read the flags as well.
uint16_t ReadLanguage(Stream& rStream) {
  uint16_t n = 0;
  rStream >> n;
  return n == kOldAllLanguages ? DICTIONARY_ALL_LANGUAGES : n;
}

// Compared in place: making a text of the tag could fail and make the tag a word.
bool IsTag(const String& rRecord) {
  // The length is compared first, so that memcmp does not run past a shorter record.
  return rRecord.Len() == UserDictionaryFile::TAG_LENGTH &&
         std::memcmp(rRecord.GetStr(), UserDictionaryFile::TAG, UserDictionaryFile::TAG_LENGTH) == 0;
}

}  // namespace

bool UserDictionaryFile::ReadRecord(Stream& rStream, uint16_t nLimit, String& rRecord,
                                    bool& rOverLimit) {
  rOverLimit = false;
  rRecord = String();
  // A clean end returns before any read and so raises no end-of-file state. Read relies on this to
  // tell it from a record cut short.
  if (rStream.Remaining() == 0) return false;
  uint16_t n = 0;
  rStream >> n;
  if (rStream.IsEof() || rStream.HasError()) return false;
  if (n > nLimit) {
    rOverLimit = true;
    return false;
  }
  // A length of zero is a valid record: true with an empty text lets Read skip it and go on.
  if (n == 0) return true;
  rStream.ReadChars(rRecord, n);
  // The length check also catches a text that came out shorter than its record.
  return !rStream.IsEof() && !rStream.HasError() && rRecord.Len() == n;
}

bool UserDictionaryFile::ReadHeader(Stream& rStream, uint16_t& rLanguage, uint8_t& rFlags) {
  StreamFormatSaver aFormat(rStream);
  String aTag;
  bool bOverLimit = false;
  if (!ReadRecord(rStream, MAX_FIRST_RECORD, aTag, bOverLimit) || !IsTag(aTag)) return false;
  const uint16_t nLanguage = ReadLanguage(rStream);
  uint8_t nFlags = 0;
  rStream >> nFlags;
  if (rStream.IsEof() || rStream.HasError()) return false;
  // Set only once the flags byte is in, so that a header cut short leaves the caller's values
  // alone.
  rLanguage = nLanguage;
  rFlags = nFlags;
  return true;
}

DictionaryRead UserDictionaryFile::Read(Stream& rStream, UserDictionaryContent& rContent) {
  StreamFormatSaver aFormat(rStream);
  rContent = UserDictionaryContent();
  String aRecord;
  bool bOverLimit = false;
  if (rStream.Remaining() == 0) return DictionaryRead::UNREADABLE;
  bool bRead = ReadRecord(rStream, MAX_FIRST_RECORD, aRecord, bOverLimit);
  // Expects a stream that starts at position 0: still being there means that not even a length was
  // taken in.
  if (!bRead && !bOverLimit && rStream.Tell() == 0) return DictionaryRead::UNREADABLE;
  // Without the tag, this record is already the first word, so in such a file that word is held to
  // 64 bytes, not 200.
  if (bRead && IsTag(aRecord)) {
    rContent.bTagged = true;
    rContent.nLanguage = ReadLanguage(rStream);
    rStream >> rContent.nFlags;
    bRead = !rStream.IsEof() && !rStream.HasError() &&
            ReadRecord(rStream, MAX_WORD, aRecord, bOverLimit);
  }
  bool bTooMany = false;
  while (bRead) {
    if (!aRecord.IsEmpty()) {
      // Tested only with a further word in hand, so a file of exactly 65535 words still counts as
      // complete.
      bTooMany = rContent.aWords.size() >= MAX_WORDS;
      if (bTooMany) break;
      rContent.aWords.push_back(std::move(aRecord));
    }
    bRead = ReadRecord(rStream, MAX_WORD, aRecord, bOverLimit);
  }
  if (rStream.Remaining() == 0 && !rStream.IsEof() && !rStream.HasError() && !bOverLimit &&
      !bTooMany)
    return DictionaryRead::COMPLETE;
  if (!rStream.HasError()) rStream.SetError(ERRCODE_IO_WRONGFORMAT);
  return DictionaryRead::INCOMPLETE;
}

void UserDictionaryFile::WriteHeader(Stream& rStream, uint16_t nLanguage, uint8_t nFlags) {
  StreamFormatSaver aFormat(rStream);
  rStream.WriteByteString(String(TAG));
  rStream << nLanguage << nFlags;
}

bool UserDictionaryFile::WriteWord(Stream& rStream, const String& rWord) {
  if (rWord.IsEmpty() || rWord.Len() > MAX_WORD) return false;
  StreamFormatSaver aFormat(rStream);
  rStream.WriteByteString(rWord);
  return true;
}

void UserDictionaryFile::Write(Stream& rStream, const UserDictionaryContent& rContent) {
  WriteHeader(rStream, rContent.nLanguage, rContent.nFlags);
  for (const String& rWord : rContent.aWords) (void)WriteWord(rStream, rWord);
}
