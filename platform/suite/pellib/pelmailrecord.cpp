/*
 * Loads a stored mail record from a stream, writes one back in the same field order and opens the
 * files it attaches. Read empties the record, takes the texts, the body, the recipients and the
 * attachments in turn, and notes the medium's folder only once all of that has succeeded.
 * OpenAttachment measures paths against that folder and against one cache folder that all records
 * share, so a record that was never read from a file can attach only from the cache.
 */
#include "pelmailrecord.h"

#include <new>
#include <string_view>

#include "kernel/dosfilesystem.h"
#include "kutils/filestream.h"
#include "pelcharset.h"
#include "pellimits.h"

namespace {

String& CacheFolder() {
  static String aFolder;
  return aFolder;
}

// A counted text that the stream holds whole.
PelStatus ReadText(Stream& rStream, String& rText) {
  uint16_t nLen = 0;
  rStream >> nLen;
  // The length is held against what the stream still has before any text is built, so a false
  // count cannot ask for memory that the record does not back.
  if (rStream.IsEof() || nLen > rStream.Remaining() || nLen == STRING_LEN)
    return PelStatus::BadRecord;
  rStream.ReadChars(rText, nLen);
  if (rStream.IsEof()) return PelStatus::BadRecord;
  // The stream held all nLen bytes here, so a shorter string is put down to memory running out.
  return rText.Len() == nLen ? PelStatus::Ok : PelStatus::NoMemory;
}

// The full DOS path, upper case, of a path resolved on the running machine; empty when there
// is none or the path does not resolve.
std::string Resolve(std::string_view aPath) {
  win16::DosFileSystem* pFiles = win16::DosFileSystem::Current();
  if (pFiles == nullptr || aPath.empty()) return std::string();
  win16::DosPath aResolved;
  win16::UINT nError = 0;
  if (!pFiles->Resolve(aPath, aResolved, nError)) return std::string();
  return aResolved.dos;
}

// Expects both paths as Resolve gives them, since the comparison is exact. The added backslash
// keeps neighbours apart: for the folder C:\MAIL, C:\MAIL\A.TXT is inside and C:\MAILBOX\A.TXT is
// not. An empty folder holds nothing, and a folder is not inside itself.
bool IsInside(const std::string& rPath, const std::string& rFolder) {
  if (rFolder.empty() || rPath.size() <= rFolder.size()) return false;
  const std::string aPrefix = rFolder.back() == '\\' ? rFolder : rFolder + "\\";
  return rPath.compare(0, aPrefix.size(), aPrefix) == 0;
}

// A colon in second place is enough, so C:A.TXT goes to Resolve without the record's folder in
// front.
bool IsAbsolute(std::string_view a) {
  return (a.size() >= 2 && a[1] == ':') || (!a.empty() && (a[0] == '\\' || a[0] == '/'));
}

}  // namespace

PelMailRecord::PelMailRecord() = default;
PelMailRecord::~PelMailRecord() = default;

void PelMailRecord::SetCacheFolder(const String& rFolder) { CacheFolder() = rFolder; }

void PelMailRecord::Init() {
  pBody.reset();
  aBodyText.clear();
  aSender = String();
  aSubject = String();
  aRecipients.clear();
  aAttachments.clear();
  nPriority = 0;
  nFlags = 0;
  aFolder = String();
}

const PelAttachment& PelMailRecord::GetAttachment(uint16_t nIndex) const {
  static const PelAttachment aNone;
  return nIndex < aAttachments.size() ? aAttachments[nIndex] : aNone;
}

const PelRecipient& PelMailRecord::GetRecipient(uint16_t nIndex) const {
  static const PelRecipient aNone;
  return nIndex < aRecipients.size() ? aRecipients[nIndex] : aNone;
}

bool PelMailRecord::AddAttachment(const String& rPath, const String& rName) {
  if (aAttachments.size() >= PEL_MAX_ATTACHMENTS) return false;
  aAttachments.push_back({rPath, rName});
  return true;
}

bool PelMailRecord::AddRecipient(const String& rAddress, uint8_t nClass) {
  if (aRecipients.size() >= PEL_MAX_RECIPIENTS) return false;
  aRecipients.push_back({rAddress, nClass});
  return true;
}

std::unique_ptr<Stream> PelMailRecord::OpenAttachment(uint16_t nIndex) const {
  if (nIndex >= aAttachments.size()) return nullptr;
  std::string aPath(pel::View(aAttachments[nIndex].aPath));
  const std::string aOwn = Resolve(pel::View(aFolder));
  if (!IsAbsolute(aPath)) {
    if (aOwn.empty()) return nullptr;
    aPath = aOwn + "\\" + aPath;
  }
  // Where the file lies is judged on the resolved path, not on the stored text, and that same
  // resolved path is the one opened.
  const std::string aFull = Resolve(aPath);
  if (!IsInside(aFull, aOwn) && !IsInside(aFull, Resolve(pel::View(CacheFolder())))) return nullptr;
  std::unique_ptr<FileStream> pFile(new (std::nothrow) FileStream);
  if (!pFile || !pFile->Open(pel::ToString(aFull), STREAM_READ)) return nullptr;
  return pFile;
}

PelStatus PelMailRecord::ReadBody(Stream& rStream) {
  uint32_t nText = 0;
  rStream >> nText;
  if (rStream.IsEof() || nText > PEL_MAX_MESSAGE || nText > rStream.Remaining())
    return PelStatus::BadRecord;
  aBodyText.resize(nText);
  if (rStream.Read(aBodyText.data(), nText) != nText) return PelStatus::BadRecord;
  uint32_t nObject = 0;
  rStream >> nObject;
  if (rStream.IsEof() || nObject > PEL_MAX_MESSAGE || nObject > rStream.Remaining())
    return PelStatus::BadRecord;
  if (nObject == 0) return PelStatus::Ok;
  std::string aBytes(nObject, '\0');
  if (rStream.Read(aBytes.data(), nObject) != nObject) return PelStatus::BadRecord;
  std::unique_ptr<PelMessage> pMessage(new (std::nothrow) PelMessage);
  if (!pMessage) return PelStatus::NoMemory;
  const PelStatus e = pMessage->ReadBytes(reinterpret_cast<const uint8_t*>(aBytes.data()), nObject);
  // A body object that cannot be parsed spoils the whole record: the parser's own reason is
  // dropped for BadRecord, and only a lack of memory is passed on.
  if (e != PelStatus::Ok) return e == PelStatus::NoMemory ? e : PelStatus::BadRecord;
  pBody = std::move(pMessage);
  return PelStatus::Ok;
}

PelStatus PelMailRecord::Read(Stream& rStream, const String& rMediumName) {
  Init();
  StreamFormatSaver aFormat(rStream);
  // The bare returns below report this value. ReadText overwrites it with Ok, so it is set back to
  // BadRecord after each success, before the next check.
  PelStatus e = PelStatus::BadRecord;
  [&] {
    uint16_t nVersion = 0;
    rStream >> nVersion >> nFlags >> nPriority;
    if (rStream.IsEof() || nVersion != PEL_MAILRECORD_VERSION) return;
    if ((e = ReadText(rStream, aSender)) != PelStatus::Ok ||
        (e = ReadText(rStream, aSubject)) != PelStatus::Ok)
      return;
    e = PelStatus::BadRecord;
    const PelStatus eBody = ReadBody(rStream);
    if (eBody != PelStatus::Ok) {
      e = eBody;
      return;
    }
    uint16_t nCount = 0;
    rStream >> nCount;
    // Each recipient takes at least three bytes, each attachment four.
    if (rStream.IsEof() || nCount > PEL_MAX_RECIPIENTS || nCount * 3u > rStream.Remaining()) return;
    for (uint16_t i = 0; i < nCount; ++i) {
      PelRecipient aRecipient;
      if ((e = ReadText(rStream, aRecipient.aAddress)) != PelStatus::Ok) return;
      e = PelStatus::BadRecord;
      rStream >> aRecipient.nClass;
      if (rStream.IsEof()) return;
      aRecipients.push_back(std::move(aRecipient));
    }
    rStream >> nCount;
    // For example, 1,000 attachments need at least 4,000 bytes, so with 3,999 left the count is
    // refused before the loop starts.
    if (rStream.IsEof() || nCount > PEL_MAX_ATTACHMENTS || nCount * 4u > rStream.Remaining())
      return;
    for (uint16_t i = 0; i < nCount; ++i) {
      PelAttachment aAttachment;
      if ((e = ReadText(rStream, aAttachment.aPath)) != PelStatus::Ok ||
          (e = ReadText(rStream, aAttachment.aName)) != PelStatus::Ok)
        return;
      e = PelStatus::BadRecord;
      aAttachments.push_back(std::move(aAttachment));
    }
    e = PelStatus::Ok;
  }();
  if (e != PelStatus::Ok) {
    Init();
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return e;
  }
  // The folder of the medium: everything before its last separator.
  std::string_view aMedium = pel::View(rMediumName);
  // C:\MAIL\1.MSG gives C:\MAIL. Without a separator the folder stays empty, and relative
  // attachments do not open.
  const size_t nSep = aMedium.find_last_of("\\/");
  aFolder = nSep == std::string_view::npos ? String() : pel::ToString(aMedium.substr(0, nSep));
  return PelStatus::Ok;
}

PelStatus PelMailRecord::Write(Stream& rStream) {
  std::string aObject;
  // The body object is rendered before the stream is touched: a refusal leaves no half-written
  // record, and its length has to go out ahead of its bytes.
  if (pBody) {
    const PelStatus e = pBody->Write(aObject);
    if (e != PelStatus::Ok) return e;
  }
  if (aBodyText.size() > PEL_MAX_MESSAGE || aObject.size() > PEL_MAX_MESSAGE)
    return PelStatus::TooLarge;
  StreamFormatSaver aFormat(rStream);
  rStream << PEL_MAILRECORD_VERSION << nFlags << nPriority << aSender << aSubject;
  rStream << static_cast<uint32_t>(aBodyText.size());
  rStream.Write(aBodyText.data(), static_cast<uint32_t>(aBodyText.size()));
  rStream << static_cast<uint32_t>(aObject.size());
  rStream.Write(aObject.data(), static_cast<uint32_t>(aObject.size()));
  // The casts lose nothing, as AddRecipient, AddAttachment and Read all stop at 1,000 entries.
  rStream << static_cast<uint16_t>(aRecipients.size());
  for (const PelRecipient& r : aRecipients) rStream << r.aAddress << r.nClass;
  rStream << static_cast<uint16_t>(aAttachments.size());
  for (const PelAttachment& r : aAttachments) rStream << r.aPath << r.aName;
  return rStream.HasError() ? PelStatus::WriteFailed : PelStatus::Ok;
}
