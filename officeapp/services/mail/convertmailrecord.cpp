/*
 * Builds a message from a mail record in two stages. The first settles the outer message from two
 * questions, whether the record has a body object and whether it has attachments; the second
 * writes the header fields to that outer message and appends the attachments. Ownership moves
 * along with the unique pointers, so an early null return also destroys what was built so far.
 */
#include "services/mail/convertmailrecord.h"

#include <string>

#include "kutils/memorystream.h"
#include "pellib.h"
#include "tavfrm/messagefactory.h"

namespace {

constexpr const char* kPlainText = "text/plain; charset=ISO-8859-1";

// A text part: the body text copied into a memory stream at position 0.
bool SetTextBody(PelMessage& rMessage, const std::string& rText) {
  auto pStream = std::make_unique<MemoryStream>(512, 64);
  const auto nSize = static_cast<uint32_t>(rText.size());
  // A short write counts as failure, so a cut-off text is not sent as if it were whole.
  if (pStream->Write(rText.data(), nSize) != nSize) return false;
  // Writing leaves the position at the end, where a reader would find nothing.
  pStream->Seek(0);
  rMessage.SetField(PEL_CONTENT_TYPE, String(kPlainText));
  rMessage.SetBodyStream(std::move(pStream));
  return true;
}

// The extension of a path's file name (after its last "."), empty for none.
String ExtensionOf(const String& rPath) {
  const std::string aPath = rPath.GetStr();
  const size_t nName = aPath.find_last_of("\\/:");
  const size_t nDot = aPath.rfind('.');
  // A dot before the last separator belongs to a directory: "a.b/file" has no extension, while
  // "a.b/file.tar.gz" gives "gz".
  if (nDot == std::string::npos || (nName != std::string::npos && nDot < nName)) return String();
  return String(aPath.substr(nDot + 1).c_str());
}

}  // namespace

std::unique_ptr<PelMessage> ConvertMailRecord(PelMailRecord& rRecord,
                                              const MessageFactory& rFactory) {
  const uint16_t nAttachments = rRecord.GetAttachmentCount();
  // The body object belongs to this function from here on; if a later step fails, it is gone with
  // the rest.
  std::unique_ptr<PelMessage> pBody = rRecord.TakeBody();
  if (pBody && nAttachments == 0) {
    // The composer's own message object is the message.
  } else {
    std::unique_ptr<PelMessage> pMessage = rFactory.CreateMessage();
    if (!pMessage) return nullptr;
    // Without attachments the text is the message's own body; with them the message becomes
    // multipart/mixed, and the body object or the text is its first part, ahead of the files.
    if (!pBody && nAttachments == 0) {
      if (!SetTextBody(*pMessage, rRecord.GetBodyText())) return nullptr;
    } else if (!pMessage->SetMultipart(MULTIPART_MIXED)) {
      return nullptr;
    } else if (pBody) {
      if (!pMessage->AddPart(std::move(pBody))) return nullptr;
    } else {
      // Attachments without a body object: the text goes first.
      std::unique_ptr<PelMessage> pText = rFactory.CreateMessage();
      if (!pText || !SetTextBody(*pText, rRecord.GetBodyText()) ||
          !pMessage->AddPart(std::move(pText)))
        return nullptr;
    }
    // From here pBody is the outer message in all cases, so the header fields never land on an
    // inner part.
    pBody = std::move(pMessage);
  }
  PelMessage& rMessage = *pBody;
  rMessage.SetField(PEL_FROM, rRecord.GetSender());
  rMessage.SetField(PEL_SUBJECT, rRecord.GetSubject());

  std::string aLists[3];
  for (uint16_t i = 0; i < rRecord.GetRecipientCount(); ++i) {
    const PelRecipient& rRecipient = rRecord.GetRecipient(i);
    // The class is used as an index into the three lists, so a higher one is left out. aFields
    // below has to keep the order of the class numbers.
    if (rRecipient.nClass > PEL_RECIPIENT_BCC) continue;
    aLists[rRecipient.nClass] += rRecipient.aAddress.GetStr();
    aLists[rRecipient.nClass] += ',';
  }
  const PelField aFields[3] = {PEL_TO, PEL_CC, PEL_BCC};
  for (int i = 0; i < 3; ++i) {
    // Each address was added with a comma after it, so a and b stand as "a,b," and become "a,b".
    // An empty list skips this, as pop_back needs a character, but its field is still set, to an
    // empty text.
    if (!aLists[i].empty()) aLists[i].pop_back();
    rMessage.SetField(aFields[i], String(aLists[i].c_str()));
  }

  for (uint16_t i = 0; i < nAttachments; ++i) {
    const PelAttachment& rAttachment = rRecord.GetAttachment(i);
    std::unique_ptr<PelMessage> pPart = rFactory.CreateMessage();
    if (!pPart) return nullptr;
    // The type comes from the extension of the stored path, while the file name shown to the
    // recipient is the attachment's own name.
    pPart->SetField(PEL_CONTENT_TYPE, MimeTypeForExtension(ExtensionOf(rAttachment.aPath)));
    pPart->SetField(PEL_CONTENT_DISPOSITION,
                    String(("filename=\"" + std::string(rAttachment.aName.GetStr()) + "\"").c_str()));
    // A file that cannot be opened (or lies where a record may not reach) gives no stream.
    if (std::unique_ptr<Stream> pFile = rRecord.OpenAttachment(i))
      pPart->SetBodyStream(std::move(pFile));
    if (!rMessage.AddPart(std::move(pPart))) return nullptr;
  }

  // Any flag set gives 1 before the "#": priority 3 reads "1#3" with flags and "0#3" without.
  const std::string aPriority = std::string(rRecord.GetFlags() ? "1" : "0") + "#" +
                                std::to_string(rRecord.GetPriority());
  rMessage.SetField(PEL_PRIORITY, String(aPriority.c_str()));
  return pBody;
}
