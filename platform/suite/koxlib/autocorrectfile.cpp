/*
 * Reads and writes the autocorrect content, checking limits in both directions. Read goes through
 * tag, version, entries and the two word lists in that order, and gives up at the first value that
 * does not fit. ReadText handles the texts with their lengths and ReadList a whole word list.
 * Write must put out the same fields in the same order and widths, so a change to one side needs
 * the same change to the other.
 */
#include "koxlib/autocorrectfile.h"

#include <algorithm>
#include <cstring>

#include "kutils/stream.h"

namespace {

constexpr char kTag[4] = {'K', 'N', 'A', 'C'};

// A text of at most nMax bytes (at least nMin) after a length of the width given.
template <class Length>
bool ReadText(Stream& rStream, uint16_t nMin, uint16_t nMax, String& rText) {
  Length nLen = 0;
  rStream >> nLen;
  if (rStream.HasError() || rStream.IsEof() || nLen < nMin || nLen > nMax) return false;
  // Large enough because the callers' largest nMax is MAX_REPLACEMENT, 255; a higher limit needs a
  // larger buffer.
  char aBuffer[256];
  if (rStream.Read(aBuffer, nLen) != nLen) return false;
  // A text with a zero byte inside refuses the file.
  if (std::memchr(aBuffer, 0, nLen)) return false;
  rText = String(aBuffer, static_cast<uint16_t>(nLen));
  return true;
}

bool ReadList(Stream& rStream, AutoCorrectWordList& rList) {
  uint16_t nCount = 0;
  rStream >> nCount;
  if (rStream.HasError() || rStream.IsEof() || nCount > AutoCorrectFile::MAX_ENTRIES)
    return false;
  String aPrevious;
  for (uint16_t n = 0; n < nCount; ++n) {
    String aWord;
    if (!ReadText<uint8_t>(rStream, 1, AutoCorrectFile::MAX_WORD, aWord)) return false;
    // Sorted and unique as written: anything else was not written by us.
    if (n > 0 && !(aPrevious < aWord)) return false;
    if (!rList.Insert(aWord)) return false;
    aPrevious = aWord;
  }
  return true;
}

bool ListFits(const AutoCorrectWordList& rList) {
  return rList.Count() <= AutoCorrectFile::MAX_ENTRIES &&
         std::all_of(rList.GetWords().begin(), rList.GetWords().end(),
                     [](const String& r) { return AutoCorrectFile::IsValidWord(r); });
}

}  // namespace

namespace AutoCorrectFile {

bool IsValidWord(const String& rWord) {
  return !rWord.IsEmpty() && rWord.Len() <= MAX_WORD && rWord.Search('\0') == STRING_NOTFOUND;
}

bool IsValidReplacement(const String& rReplacement) {
  return rReplacement.Len() <= MAX_REPLACEMENT;
}

bool Read(Stream& rStream, AutoCorrectContent& rContent) {
  StreamFormatSaver aFormat(rStream);
  char aTag[4] = {};
  if (rStream.Read(aTag, 4) != 4 || std::memcmp(aTag, kTag, 4) != 0) return false;
  uint16_t nVersion = 0;
  uint16_t nCount = 0;
  rStream >> nVersion >> nCount;
  if (rStream.HasError() || rStream.IsEof() || nVersion != VERSION || nCount > MAX_ENTRIES)
    return false;
  // Filled on the side and moved into rContent only after the last check, so a failure anywhere
  // leaves the caller's content as it was.
  AutoCorrectContent aNew;
  // The count has passed the MAX_ENTRIES check, so a damaged one cannot ask for more than 4,096
  // places.
  aNew.aEntries.reserve(nCount);
  for (uint16_t n = 0; n < nCount; ++n) {
    AutoCorrectEntry aEntry;
    uint8_t nTextOnly = 0;
    if (!ReadText<uint8_t>(rStream, 1, MAX_WORD, aEntry.aWord)) return false;
    rStream >> nTextOnly;
    if (nTextOnly > 1) return false;
    aEntry.bTextOnly = nTextOnly != 0;
    if (!ReadText<uint16_t>(rStream, 0, MAX_REPLACEMENT, aEntry.aReplacement)) return false;
    // The comparison is strict, so a repeated word is refused as well as one out of order.
    if (!aNew.aEntries.empty() && !(aNew.aEntries.back().aWord < aEntry.aWord)) return false;
    aNew.aEntries.push_back(std::move(aEntry));
  }
  if (!ReadList(rStream, aNew.aLists[0]) || !ReadList(rStream, aNew.aLists[1])) return false;
  // The last list must end exactly at the end of the stream: bytes left over refuse the file, just
  // as missing ones do.
  if (rStream.HasError() || rStream.IsEof() || rStream.Remaining() != 0) return false;
  rContent = std::move(aNew);
  return true;
}

bool Write(Stream& rStream, const AutoCorrectContent& rContent) {
  if (rContent.aEntries.size() > MAX_ENTRIES || !ListFits(rContent.aLists[0]) ||
      !ListFits(rContent.aLists[1]))
    return false;
  // All limits are checked before the first byte goes out, so content that breaks one leaves the
  // stream unwritten.
  for (const AutoCorrectEntry& r : rContent.aEntries)
    if (!IsValidWord(r.aWord) || !IsValidReplacement(r.aReplacement)) return false;
  StreamFormatSaver aFormat(rStream);
  rStream.Write(kTag, 4);
  rStream << VERSION << static_cast<uint16_t>(rContent.aEntries.size());
  // An entry that turns "teh" into "the" takes 10 bytes: 1 and 3 for the word, 1 for the flag, 2
  // and 3 for the replacement.
  for (const AutoCorrectEntry& r : rContent.aEntries) {
    // IsValidWord has held the length to 30, so the cast to one byte loses nothing.
    rStream << static_cast<uint8_t>(r.aWord.Len());
    rStream.Write(r.aWord.GetStr(), r.aWord.Len());
    rStream << static_cast<uint8_t>(r.bTextOnly ? 1 : 0) << r.aReplacement.Len();
    rStream.Write(r.aReplacement.GetStr(), r.aReplacement.Len());
  }
  for (const AutoCorrectWordList& rList : rContent.aLists) {
    rStream << rList.Count();
    for (const String& rWord : rList.GetWords()) {
      rStream << static_cast<uint8_t>(rWord.Len());
      rStream.Write(rWord.GetStr(), rWord.Len());
    }
  }
  return !rStream.HasError();
}

}  // namespace AutoCorrectFile
