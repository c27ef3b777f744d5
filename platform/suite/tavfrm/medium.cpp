/*
 * Resolves a URL or DOS file name once, in the constructor, and opens the file behind it only when
 * a storage or stream is asked for. The getters share one pattern: return what is already open,
 * refuse when there is no file or an error stands, then open, and on failure move the object's
 * error into the medium's word and drop the object. Because that word sticks, one failed open
 * makes later ones return null until ResetError. The medium keeps hold of what it hands out, so
 * callers must not use a plain pointer after Close, a change of mode or the medium's end.
 */
#include "tavfrm/medium.h"

#include <cstring>
#include <new>

#include "jomode.h"
#include "jostorage.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"

namespace {

constexpr uint8_t kCompoundSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Fifteen characters and the closing zero fill the array, so IsStorage compares that zero as well.
constexpr char kDatabaseSignature[16] = "SQLite format 3";

bool StartsWithIgnoreCase(const String& rText, const char* pStart) {
  const auto nLen = static_cast<uint16_t>(std::strlen(pStart));
  return rText.Len() >= nLen && rText.Copy(0, nLen).EqualsIgnoreCase(pStart);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "C:\..." or "\\SERVER\..." : a DOS path, not a URL with a scheme of one letter.
bool IsDosPath(const String& r) {
  const char c = r.GetChar(0);
  // "C:" alone passes through the length test, while "C:A.TXT" fails: its third character is no
  // slash and it is longer than two.
  const bool bDrive = ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && r.GetChar(1) == ':' &&
                      (r.GetChar(2) == '\\' || r.GetChar(2) == '/' || r.Len() == 2);
  return bDrive || (c == '\\' && r.GetChar(1) == '\\');
}

}  // namespace

Medium::Medium(const String& rUrlOrFile, uint16_t nMode)
    : nUrlKind(UrlKindOf(rUrlOrFile)), nOpenMode(nMode) {
  if (IsDosPath(rUrlOrFile)) {
    aName = rUrlOrFile;
    aUrl = FileUrlOf(rUrlOrFile);
  } else {
    aUrl = rUrlOrFile;
    aName = nUrlKind == MEDIUM_URL_FILE ? FileNameOf(rUrlOrFile) : rUrlOrFile;
  }
  if (!IsFile()) return;
  // FileNameOf gives an empty name for a file URL of another host or one without a drive path; the
  // error is set here before a file call gets that name.
  if (aName.IsEmpty()) {
    SetError(ERRCODE_IO_NOTEXISTS);
    return;
  }
  FileStatus aStatus;
  const bool bThere = GetFileStatus(aName, aStatus);
  // A missing file under a creating mode is left without error, since GetStorage refuses to make
  // anything while an error stands.
  if (bThere && aStatus.bDirectory)
    SetError(ERRCODE_IO_ACCESSDENIED);
  else if (!bThere && (nMode & JO_MODE_CREATE) == 0)
    SetError(ERRCODE_IO_NOTEXISTS);
}

Medium::~Medium() { Close(); }

uint16_t Medium::UrlKindOf(const String& rUrl) {
  if (IsDosPath(rUrl) || StartsWithIgnoreCase(rUrl, "file:")) return MEDIUM_URL_FILE;
  if (StartsWithIgnoreCase(rUrl, "private:")) return MEDIUM_URL_PRIVATE;
  if (StartsWithIgnoreCase(rUrl, "http:") || StartsWithIgnoreCase(rUrl, "https:"))
    return MEDIUM_URL_HTTP;
  return MEDIUM_URL_NONE;
}

String Medium::FileNameOf(const String& rUrlOrFile) {
  if (IsDosPath(rUrlOrFile)) return rUrlOrFile;
  if (!StartsWithIgnoreCase(rUrlOrFile, "file:")) return String();
  String aPath = rUrlOrFile.Copy(5);
  // "file:///C:/..." and "file:/C:/..." name this computer; another host is none of ours.
  if (aPath.Copy(0, 2) == String("//")) {
    aPath.Erase(0, 2);
    if (aPath.GetChar(0) != '/') return String();
  }
  while (aPath.GetChar(0) == '/') aPath.Erase(0, 1);
  // The mark is cut before decoding, so "%23" in a name still comes out as '#' instead of ending
  // it.
  const uint16_t nMark = aPath.Search('#');
  if (nMark != STRING_NOTFOUND) aPath.Erase(nMark);
  String aName;
  for (uint16_t n = 0; n < aPath.Len(); ++n) {
    char c = aPath.GetChar(n);
    // "%20" gives 2 * 16 + 0 = 32, a space, and n skips the two digits. A '%' without two hex
    // digits stays as it is, and a decoded "%2F" stays '/' because only a literal slash reaches
    // the next branch.
    if (c == '%' && HexValue(aPath.GetChar(n + 1)) >= 0 && HexValue(aPath.GetChar(n + 2)) >= 0) {
      c = static_cast<char>(HexValue(aPath.GetChar(n + 1)) * 16 + HexValue(aPath.GetChar(n + 2)));
      n = static_cast<uint16_t>(n + 2);
    } else if (c == '/') {
      c = '\\';
    }
    aName += c;
  }
  return IsDosPath(aName) ? aName : String();
}

String Medium::FileUrlOf(const String& rFileName) {
  static const char kHex[] = "0123456789ABCDEF";
  String aUrl("file:///");
  for (uint16_t n = 0; n < rFileName.Len(); ++n) {
    // Unsigned, so that a byte above 127 gives table places from 0 to 15: 0xE9 becomes "%E9"
    // through kHex[14] and kHex[9].
    const auto c = static_cast<unsigned char>(rFileName.GetChar(n));
    if (c == '\\') {
      aUrl += '/';
    } else if (c <= ' ' || c >= 127 || c == '%' || c == '#' || c == '/') {
      aUrl += '%';
      aUrl += kHex[c >> 4];
      aUrl += kHex[c & 15];
    } else {
      aUrl += static_cast<char>(c);
    }
  }
  return aUrl;
}

void Medium::SetOpenMode(uint16_t nMode) {
  if (nMode == nOpenMode) return;
  Close();
  nOpenMode = nMode;
}

bool Medium::IsReadOnly() const { return (nOpenMode & JO_MODE_WRITING) == 0; }

uint32_t Medium::GetErrorCode() const {
  return (nError & ERRCODE_WARNING_MASK) != 0 ? 0 : nError & ERRCODE_CODE_MASK;
}

void Medium::SetError(uint32_t nNewError) {
  // A warning word is stored too, but since it counts as no error the next word with a code
  // replaces it.
  if (GetErrorCode() == 0 && (nNewError & ERRCODE_CODE_MASK) != 0) nError = nNewError;
}

uint32_t Medium::GetSize() const {
  FileStatus aStatus;
  if (!IsFile() || !GetFileStatus(aName, aStatus) || aStatus.bDirectory) return 0;
  return aStatus.nSize;
}

bool Medium::IsStorage() {
  if (!IsFile() || HasError()) return false;
  FileStream aFile(aName, STREAM_READ);
  uint8_t aStart[16] = {};
  if (aFile.HasError() || aFile.Read(aStart, sizeof aStart) < 8) return false;
  return std::memcmp(aStart, kCompoundSignature, sizeof kCompoundSignature) == 0 ||
         std::memcmp(aStart, kDatabaseSignature, sizeof kDatabaseSignature) == 0;
}

JoStorage* Medium::GetStorage() {
  if (pStorage) return pStorage.Get();
  if (!IsFile() || HasError()) return nullptr;
  // A file that is there but no storage stays a plain file; one to be made becomes a storage.
  if (GetSize() != 0 && !IsStorage()) return nullptr;
  pStorage.Reset(new (std::nothrow) JoStorage(aName, nOpenMode));
  if (!pStorage) {
    SetError(ERRCODE_IO_NOMEMORY);
    return nullptr;
  }
  if (pStorage->HasError()) {
    SetError(pStorage->GetError());
    pStorage.Reset();
    return nullptr;
  }
  return pStorage.Get();
}

Stream* Medium::GetInStream() {
  if (pInStream) return pInStream.get();
  if (!IsFile() || HasError()) return nullptr;
  pInStream.reset(new (std::nothrow) FileStream(aName, STREAM_READ));
  if (!pInStream) {
    SetError(ERRCODE_IO_NOMEMORY);
    return nullptr;
  }
  if (pInStream->HasError()) {
    SetError(pInStream->GetError());
    pInStream.reset();
    return nullptr;
  }
  return pInStream.get();
}

Stream* Medium::GetOutStream() {
  if (pOutStream) return pOutStream.get();
  if (!IsFile() || IsReadOnly() || HasError()) return nullptr;
  // The reading stream goes before the file is emptied, so a pointer from GetInStream is dead from
  // here on, even when the open below fails.
  pInStream.reset();
  pOutStream.reset(new (std::nothrow) FileStream(aName, STREAM_READWRITE | STREAM_TRUNC));
  if (!pOutStream) {
    SetError(ERRCODE_IO_NOMEMORY);
    return nullptr;
  }
  if (pOutStream->HasError()) {
    SetError(pOutStream->GetError());
    pOutStream.reset();
    return nullptr;
  }
  return pOutStream.get();
}

// The error word is left alone, so a medium that failed still refuses to open after this.
void Medium::Close() {
  pInStream.reset();
  pOutStream.reset();
  pStorage.Reset();
}
