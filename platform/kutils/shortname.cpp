/*
 * Builds a candidate name from the cleaned text and tries it in the folder, first plain and then
 * with rising numbers, until a path has no file status. It creates nothing itself. A missing
 * folder or 10000 taken candidates give an empty string.
 */
#include "kutils/shortname.h"

#include "kutils/filesystem.h"

namespace {

constexpr uint16_t kNameLen = 8;
constexpr uint16_t kExtensionLen = 3;
// Beyond this many tries the folder is taken to have no free name left.
constexpr uint32_t kMaxNumber = 9999;

String SafePart(const String& rText, uint16_t nMax) {
  String aPart;
  // Only kept characters count towards nMax, so "a b.c" gives "ABC".
  for (uint16_t n = 0; n < rText.Len() && aPart.Len() < nMax; ++n) {
    const char c = rText.GetChar(n);
    const bool bAscii = static_cast<unsigned char>(c) < 0x80;
    if (bAscii && (IsLetterChar(c) || IsDigitChar(c) || c == '_' || c == '-'))
      aPart += ToUpperChar(c);
  }
  return aPart;
}

}  // namespace

String MakeUniqueShortName(const String& rFolder, const String& rText, const String& rExtension) {
  FileStatus aStatus;
  if (!GetFileStatus(rFolder, aStatus) || !aStatus.bDirectory) return String();
  String aBase = SafePart(rText, kNameLen);
  if (aBase.IsEmpty()) aBase = "FILE";
  const String aExtension = SafePart(rExtension, kExtensionLen);
  String aFolder = rFolder;
  const char cSep = GetFileSystem().GetSeparator();
  if (!aFolder.IsEmpty() && aFolder.GetChar(aFolder.Len() - 1) != cSep) aFolder += cSep;

  for (uint32_t nNumber = 0; nNumber <= kMaxNumber; ++nNumber) {
    String aName = aBase;
    if (nNumber != 0) {
      String aTail("~");
      aTail += String(nNumber);
      // The tail takes its room from the base, keeping eight at most: REPORTS1 becomes REPORT~1,
      // and REPOR~10 from number 10 on.
      aName = aBase.Copy(0, static_cast<uint16_t>(kNameLen - aTail.Len()));
      aName += aTail;
    }
    if (!aExtension.IsEmpty()) {
      aName += '.';
      aName += aExtension;
    }
    String aPath = aFolder + aName;
    if (!GetFileStatus(aPath, aStatus)) return aPath;
  }
  return String();
}
