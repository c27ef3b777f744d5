/*
 * Holds a message as header texts, a body stream and child messages, and leaves the parsing to
 * PelMimeReader and the rendering to PelMimeWriter. A whole message is read in one go into a
 * cleared object. A news article comes in two steps: ReadNewsHeader keeps the header, the caller
 * sets the body stream, and the first call that asks for the body or the parts joins the two in
 * ResolveArticle. That happens once, so the body must be in place before such a call.
 */
#include "pelmessage.h"

#include <cstring>
#include <new>

#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "peladdress.h"
#include "pelbufferstream.h"
#include "pelcharset.h"
#include "pelgmime.h"
#include "pelheadervalue.h"
#include "pellimits.h"
#include "pelmimereader.h"
#include "pelmimetypes.h"
#include "pelmimewriter.h"

namespace {

const String& EmptyText() {
  static const String aEmpty;
  return aEmpty;
}

// The bytes of a stream from its position to its end (at most PEL_MAX_MESSAGE and one).
bool ReadRest(Stream& rStream, std::string& rBytes) {
  const uint32_t nRest = rStream.Remaining();
  // Takes one byte past the limit from a longer stream: 33,554,433 bytes make PelMimeReader::Read
  // answer TooLarge, where a cut at the limit would be parsed as a shortened message.
  const uint32_t nTake = nRest > PEL_MAX_MESSAGE ? PEL_MAX_MESSAGE + 1 : nRest;
  rBytes.resize(nTake);
  const uint32_t n = rStream.Read(rBytes.data(), nTake);
  rBytes.resize(n);
  return !rStream.HasError();
}

// A copy of any body stream: received bytes are shared, others copied.
std::unique_ptr<Stream> CopyStream(Stream& rStream) {
  if (auto* pShared = dynamic_cast<PelBufferStream*>(&rStream)) return pShared->Share();
  std::string aBytes;
  if (!PelMimeWriter::ReadAll(rStream, aBytes)) return nullptr;
  std::unique_ptr<MemoryStream> pCopy(new (std::nothrow) MemoryStream(
      static_cast<uint32_t>(aBytes.size() < 512 ? 512 : aBytes.size()), 64));
  if (!pCopy) return nullptr;
  // A short write counts as a failure, so that Copy returns null rather than a message with a
  // clipped body.
  if (pCopy->Write(aBytes.data(), static_cast<uint32_t>(aBytes.size())) != aBytes.size() ||
      pCopy->HasError())
    return nullptr;
  pCopy->Seek(0);
  return pCopy;
}

}  // namespace

PelMessage::PelMessage() = default;
PelMessage::~PelMessage() = default;

const String& PelMessage::GetField(PelField eField) const {
  return eField < PEL_FIELD_COUNT ? aFields[eField] : EmptyText();
}

void PelMessage::SetField(PelField eField, const String& rText) {
  if (eField < PEL_FIELD_COUNT) aFields[eField] = rText;
}

const String& PelMessage::GetLineKindText(uint16_t nLineKind) const {
  return GetField(FieldOfLineKind(nLineKind));
}

bool PelMessage::GetDateTime(Date& rDate, Time& rTime) const {
  rDate = Date(0u);
  rTime = Time(0);
  if (aFields[PEL_DATE].IsEmpty()) return false;
  pel::StartGMime();
  GDateTime* pDate = g_mime_utils_header_decode_date(pel::AnsiToUtf8(aFields[PEL_DATE]).c_str());
  if (pDate == nullptr) return false;
  const int nYear = g_date_time_get_year(pDate);
  // GMime answers the epoch for a date it cannot read.
  const bool bRead = g_date_time_to_unix(pDate) != 0 && nYear >= 1 && nYear <= 9999;
  if (bRead) {
    rDate = Date(static_cast<uint16_t>(g_date_time_get_day_of_month(pDate)),
                 static_cast<uint16_t>(g_date_time_get_month(pDate)), static_cast<uint16_t>(nYear));
    rTime = Time(static_cast<uint16_t>(g_date_time_get_hour(pDate)),
                 static_cast<uint16_t>(g_date_time_get_minute(pDate)),
                 static_cast<uint16_t>(g_date_time_get_second(pDate)));
  }
  g_date_time_unref(pDate);
  return bRead;
}

bool PelMessage::StoreBodyInFile(const String& rPattern) {
  Stream* pStream = GetBodyStream();
  if (pStream == nullptr) return false;
  std::string aBytes;
  if (!PelMimeWriter::ReadAll(*pStream, aBytes)) return false;
  const String aName = UniqueName(rPattern);
  if (aName.IsEmpty()) return false;
  {
    FileStream aFile(aName, STREAM_WRITE | STREAM_TRUNC);
    aFile.Write(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
    // Closed before the check, so that an error met while closing counts too; the file is then
    // removed.
    aFile.Close();
    if (aFile.HasError()) {
      RemoveFile(aName);
      return false;
    }
  }
  std::unique_ptr<FileStream> pFile(new (std::nothrow) FileStream(aName, STREAM_READ));
  if (!pFile || pFile->HasError()) return false;
  // The old body stream goes only now that its replacement is open; a failure further up leaves it
  // in place.
  pBody = std::move(pFile);
  // "file:///C:/TEMP/MAIL1.HTM" for a DOS path, "file:///tmp/..." for a host one.
  std::string aUrl = aName.GetChar(0) == '/' ? "file://" : "file:///";
  for (char c : pel::View(aName)) aUrl += c == '\\' ? '/' : c;
  aFileLocation = pel::ToString(aUrl);
  return true;
}

Stream* PelMessage::GetBodyStream() {
  ResolveArticle();
  return pBody.get();
}

// Does not resolve a pending article: this is the call that gives it the body ResolveArticle will
// read. The file location goes because it described the stream just replaced.
void PelMessage::SetBodyStream(std::unique_ptr<Stream> pStream) {
  pBody = std::move(pStream);
  aFileLocation = String();
}

std::unique_ptr<Stream> PelMessage::TakeBodyStream() {
  ResolveArticle();
  aFileLocation = String();
  return std::move(pBody);
}

uint32_t PelMessage::GetPartCount() {
  ResolveArticle();
  return static_cast<uint32_t>(aParts.size());
}

PelMessage* PelMessage::GetPart(uint32_t nIndex) {
  ResolveArticle();
  return nIndex < aParts.size() ? aParts[nIndex].get() : nullptr;
}

// Looks at the Content-Type text alone, so it can be asked of a pending article without making it
// read its body.
bool PelMessage::IsMultipart() const {
  return pel::StartsNoCase(pel::Trim(pel::View(aFields[PEL_CONTENT_TYPE])), "multipart/");
}

bool PelMessage::SetMultipart(uint16_t nKind) {
  const char* pType = nullptr;
  switch (nKind) {
    case MULTIPART_MIXED: pType = "multipart/mixed"; break;
    case MULTIPART_ALTERNATIVE: pType = "multipart/alternative"; break;
    case MULTIPART_RELATED: pType = "multipart/related"; break;
    default: return false;
  }
  // Resolving comes first because it replaces all fields with those of the article; done later, it
  // would undo the type set here.
  ResolveArticle();
  aFields[PEL_CONTENT_TYPE] = pType;
  return true;
}

bool PelMessage::AddPart(std::unique_ptr<PelMessage> pPart) {
  ResolveArticle();
  if (!pPart || aParts.size() >= PEL_MAX_PARTS) return false;
  const bool bMessage =
      pel::StartsNoCase(pel::Trim(pel::View(aFields[PEL_CONTENT_TYPE])), "message/");
  // A container is told by its Content-Type text, so that field must be set before the first part
  // is added, as the reader does.
  if (!IsMultipart() && !(bMessage && aParts.empty())) return false;
  aParts.push_back(std::move(pPart));
  return true;
}

// Works down the tree by calling itself for each part; a failure at any level drops the whole
// copy. The pending article state needs no copying, as it is resolved first.
std::unique_ptr<PelMessage> PelMessage::Copy() {
  ResolveArticle();
  std::unique_ptr<PelMessage> pCopy(new (std::nothrow) PelMessage);
  if (!pCopy) return nullptr;
  for (uint16_t i = 0; i < PEL_FIELD_COUNT; ++i) pCopy->aFields[i] = aFields[i];
  if (pBody) {
    pCopy->pBody = CopyStream(*pBody);
    if (!pCopy->pBody) return nullptr;
    pCopy->aFileLocation = aFileLocation;
  }
  for (const auto& rPart : aParts) {
    std::unique_ptr<PelMessage> pPart = rPart->Copy();
    if (!pPart) return nullptr;
    pCopy->aParts.push_back(std::move(pPart));
  }
  pCopy->eBodyStatus = eBodyStatus;
  return pCopy;
}

void PelMessage::Clear() {
  for (String& r : aFields) r = String();
  aFileLocation = String();
  pBody.reset();
  aParts.clear();
  aArticleHeader.clear();
  bArticlePending = false;
  eBodyStatus = PelStatus::Ok;
}

PelStatus PelMessage::Read(Stream& rStream) {
  std::string aBytes;
  // Clears before it reads, so rStream may not be this message's own body stream.
  Clear();
  if (!ReadRest(rStream, aBytes)) return PelStatus::ReadFailed;
  return ReadBytes(reinterpret_cast<const uint8_t*>(aBytes.data()),
                   static_cast<uint32_t>(aBytes.size()));
}

PelStatus PelMessage::ReadBytes(const uint8_t* pData, uint32_t nSize) {
  Clear();
  const PelStatus e =
      PelMimeReader::Read(std::string_view(reinterpret_cast<const char*>(pData), nSize), *this);
  // The reader can fail with fields and parts already filled in; this keeps them from being taken
  // for a message.
  if (e != PelStatus::Ok) Clear();
  return e;
}

PelStatus PelMessage::ReadNewsHeader(Stream& rStream) {
  Clear();
  // The header ends at the first empty line; the stream is left behind it.
  const uint32_t nStart = rStream.Tell();
  std::string aHeader;
  char aChunk[4096];
  size_t nEnd = std::string::npos;
  size_t nBody = 0;
  while (nEnd == std::string::npos) {
    const uint32_t n = rStream.Read(aChunk, sizeof aChunk);
    if (rStream.HasError()) return PelStatus::ReadFailed;
    // The empty line can lie across two reads, for instance CR LF CR at the end of one chunk and
    // LF at the start of the next, so the test looks back into the text gathered so far.
    const size_t nFrom = aHeader.size() < 3 ? 0 : aHeader.size() - 3;
    aHeader.append(aChunk, n);
    for (size_t i = nFrom; i < aHeader.size(); ++i) {
      if (aHeader[i] != '\n') continue;
      const bool bFirst = i == 0 || (i == 1 && aHeader[0] == '\r');
      const bool bAfterLf = i >= 1 && aHeader[i - 1] == '\n';
      const bool bAfterCrLf = i >= 2 && aHeader[i - 1] == '\r' && aHeader[i - 2] == '\n';
      if (bFirst || bAfterLf || bAfterCrLf) {
        // For "A: b" CR LF CR LF the match is at i = 7: nEnd is 6, which keeps the field's own
        // line end, and nBody is 8, the first body byte. With bare LF ends, i = 5 gives nEnd 5 and
        // nBody 6.
        nEnd = bFirst ? 0 : i - (bAfterLf ? 0 : 1);
        nBody = i + 1;
        break;
      }
    }
    if (nEnd == std::string::npos && aHeader.size() > PEL_MAX_HEADER)
      return PelStatus::HeaderTooLarge;
    if (n < sizeof aChunk && nEnd == std::string::npos) {
      // An article that is all header.
      nEnd = nBody = aHeader.size();
    }
  }
  // An end found in the last chunk can still lie past the limit, as the loop tests the size only
  // while no end is found.
  if (nEnd > PEL_MAX_HEADER) return PelStatus::HeaderTooLarge;
  aHeader.resize(nEnd);
  rStream.Seek(nStart + static_cast<uint32_t>(nBody));
  if (aHeader.empty()) return PelStatus::NotAMessage;
  const PelStatus e = PelMimeReader::ReadHeader(aHeader, *this);
  if (e != PelStatus::Ok) {
    Clear();
    return e;
  }
  // A MIME article's body is read with its header once it is asked for.
  const std::string aType = pel::Lower(pel::Trim(pel::View(aFields[PEL_CONTENT_TYPE])));
  const std::string aEncoding = pel::Lower(pel::Trim(pel::View(aFields[PEL_TRANSFER_ENCODING])));
  const bool bPlain = (aType.empty() || pel::StartsNoCase(aType, "text/plain")) &&
                      (aEncoding.empty() || aEncoding == "7bit" || aEncoding == "8bit");
  // A plain article's body needs no decoding, so its stream serves as it is. A MIME-Version field
  // alone is enough to send the article through the full reader, even when its type is text/plain
  // and its encoding 7bit.
  bArticlePending = !bPlain || !aFields[PEL_MIME_VERSION].IsEmpty();
  if (bArticlePending) aArticleHeader = std::move(aHeader);
  return PelStatus::Ok;
}

void PelMessage::ResolveArticle() {
  if (!bArticlePending) return;
  // Taken down before the work, so a failed read is not tried again: the body stream and the
  // fields from the header stay, and eBodyStatus tells why.
  bArticlePending = false;
  std::string aBytes = std::move(aArticleHeader);
  aArticleHeader.clear();
  aBytes += "\r\n\r\n";
  if (pBody) {
    std::string aBody;
    if (!PelMimeWriter::ReadAll(*pBody, aBody)) {
      eBodyStatus = PelStatus::ReadFailed;
      return;
    }
    aBytes += aBody;
  }
  PelMessage aRead;
  eBodyStatus = PelMimeReader::Read(aBytes, aRead);
  if (eBodyStatus != PelStatus::Ok) return;
  for (uint16_t i = 0; i < PEL_FIELD_COUNT; ++i) aFields[i] = aRead.aFields[i];
  pBody = std::move(aRead.pBody);
  aParts = std::move(aRead.aParts);
}

PelStatus PelMessage::Write(std::string& rBytes, const PelWriteOptions& rOptions,
                            PelField* pBadField) {
  return PelMimeWriter::Write(*this, rOptions, rBytes, pBadField);
}

PelStatus PelMessage::Write(Stream& rStream, const PelWriteOptions& rOptions) {
  std::string aBytes;
  const PelStatus e = Write(aBytes, rOptions);
  if (e != PelStatus::Ok) return e;
  rStream.Write(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
  return rStream.HasError() ? PelStatus::WriteFailed : PelStatus::Ok;
}

PelStatus PelMessage::GetEnvelope(std::string& rSender,
                                  std::vector<std::string>& rRecipients) const {
  rSender.clear();
  rRecipients.clear();
  std::vector<pel::Mailbox> aBoxes;
  // Sender wins over From when it has a text; of several mailboxes only the first becomes the
  // envelope's sender.
  const PelField eFrom = aFields[PEL_SENDER].IsEmpty() ? PEL_FROM : PEL_SENDER;
  PelStatus e = pel::ParseMailboxList(pel::View(aFields[eFrom]), aBoxes);
  if (e != PelStatus::Ok) return e;
  if (!aBoxes.empty()) rSender = aBoxes.front().aAddress;
  for (PelField eField : {PEL_TO, PEL_CC, PEL_BCC}) {
    e = pel::ParseMailboxList(pel::View(aFields[eField]), aBoxes);
    if (e != PelStatus::Ok) return e;
    for (pel::Mailbox& r : aBoxes) {
      bool bSeen = false;
      // The comparison is exact: To with a and b and Cc with b and c give a, b, c in that order,
      // while two spellings that differ in case both stay.
      for (const std::string& rOld : rRecipients) bSeen = bSeen || rOld == r.aAddress;
      if (!bSeen) rRecipients.push_back(std::move(r.aAddress));
    }
  }
  return rRecipients.empty() ? PelStatus::NoRecipient : PelStatus::Ok;
}
