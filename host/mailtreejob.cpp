/*
 * Turns the bytes of a message file into an indented text tree. DescribeMessageFile looks at the
 * first four bytes to choose between a stored mail record, a stored news article and a plain
 * message, and each path appends its lines to one output string. Header and Part do the shared
 * work, Part calling itself for nested parts. RunMailTreeJob reads the file and prints the tree
 * only once the whole description has succeeded, so a failure leaves nothing on stdout.
 */
#include "mailtreejob.h"

#include <strings.h>
#include <cstdio>
#include <cstring>
#include <memory>

#include "kutils/memorystream.h"
#include "pelcharset.h"
#include "pellib.h"
#include "renderjob.h"

namespace {

// The library's texts pass through here on their way into the tree, which is UTF-8 throughout.
std::string Utf8(const String& r) { return pel::AnsiToUtf8(r); }

// Two spaces a level: depth 2 indents by four.
void Line(std::string& rOut, int nDepth, const std::string& rText) {
  rOut.append(static_cast<size_t>(nDepth) * 2, ' ');
  rOut += rText;
  rOut += '\n';
}

// The message's own fields: subject and addresses, the ones it has.
void Header(PelMessage& r, int nDepth, std::string& rOut) {
  static const std::pair<PelField, const char*> kShown[] = {
      {PEL_SUBJECT, "subject"}, {PEL_FROM, "from"}, {PEL_TO, "to"},
      {PEL_CC, "cc"},           {PEL_BCC, "bcc"},   {PEL_NEWSGROUPS, "newsgroups"},
      {PEL_DATE, "date"}};
  // Fields come out in the order of the table, not in the order the message has them, and empty
  // ones are left out.
  for (const auto& [eField, pName] : kShown)
    if (!r.GetField(eField).IsEmpty())
      Line(rOut, nDepth, std::string(pName) + ": " + Utf8(r.GetField(eField)));
}

// A missing stream and an empty one read differently: "no data" against "0 bytes".
std::string SizeOf(PelMessage& r) {
  Stream* p = r.GetBodyStream();
  return p == nullptr ? "no data" : std::to_string(p->GetEndPos()) + " bytes";
}

// Writes one line for this part, then its children one level deeper. Only a part without children
// shows a size, so a multipart line ends after its type, disposition and id.
void Part(PelMessage& r, int nDepth, std::string& rOut) {
  std::string aText = Utf8(r.GetField(PEL_CONTENT_TYPE));
  // A part that names no type is plain text by the MIME rules.
  if (aText.empty()) aText = "text/plain";
  // The second disposition field is used only when the first is empty.
  const String& rDisposition = r.GetField(PEL_CONTENT_DISPOSITION).IsEmpty()
                                   ? r.GetField(PEL_SECOND_DISPOSITION)
                                   : r.GetField(PEL_CONTENT_DISPOSITION);
  if (!rDisposition.IsEmpty()) aText += " | " + Utf8(rDisposition);
  if (!r.GetField(PEL_CONTENT_ID).IsEmpty()) aText += " | id " + Utf8(r.GetField(PEL_CONTENT_ID));
  const uint32_t n = r.GetPartCount();
  if (n == 0) aText += " | " + SizeOf(r);
  Line(rOut, nDepth, aText);
  // Only the first eight characters count, in either case: "Message/RFC822" matches and
  // "multipart/mixed" does not. The child of such a part is a message of its own, so its subject
  // and addresses are printed before its part line, at the same depth.
  const bool bEmbedded = strncasecmp(r.GetField(PEL_CONTENT_TYPE).GetStr(), "message/", 8) == 0;
  for (uint32_t i = 0; i < n; ++i) {
    if (bEmbedded) Header(*r.GetPart(i), nDepth + 1, rOut);
    Part(*r.GetPart(i), nDepth + 1, rOut);
  }
}

void Message(PelMessage& r, const char* pKind, std::string& rOut) {
  Line(rOut, 0, pKind);
  Header(r, 1, rOut);
  Part(r, 1, rOut);
}

const char* ClassName(uint8_t n) {
  switch (n) {
    case PEL_RECIPIENT_TO: return "to";
    case PEL_RECIPIENT_CC: return "cc";
    case PEL_RECIPIENT_BCC: return "bcc";
    default: return "other";
  }
}

// Reads the whole record before the first line is appended, so a failing read leaves the tree as
// it was.
bool Record(Stream& rStream, std::string& rOut, std::string& rMessage) {
  PelMailRecord aRecord;
  const PelStatus e = aRecord.Read(rStream, String());
  if (e != PelStatus::Ok) {
    rMessage = std::string("its mail record: ") + PelStatusText(e);
    return false;
  }
  Line(rOut, 0, "mail record");
  Line(rOut, 1, "sender: " + Utf8(aRecord.GetSender()));
  Line(rOut, 1, "subject: " + Utf8(aRecord.GetSubject()));
  Line(rOut, 1,
       "priority: " + std::to_string(aRecord.GetPriority()) + ", flags " +
           std::to_string(aRecord.GetFlags()));
  for (uint16_t i = 0; i < aRecord.GetRecipientCount(); ++i)
    Line(rOut, 1,
         std::string(ClassName(aRecord.GetRecipient(i).nClass)) + ": " +
             Utf8(aRecord.GetRecipient(i).aAddress));
  Line(rOut, 1, "body text: " + std::to_string(aRecord.GetBodyText().size()) + " bytes");
  for (uint16_t i = 0; i < aRecord.GetAttachmentCount(); ++i)
    Line(rOut, 1,
         "attachment: " + Utf8(aRecord.GetAttachment(i).aName) + " | " +
             Utf8(aRecord.GetAttachment(i).aPath));
  // The body message is optional; when there is one, it hangs a level below its own heading line,
  // hence depth 2.
  if (PelMessage* pBody = aRecord.GetBody()) {
    Line(rOut, 1, "body message");
    Header(*pBody, 2, rOut);
    Part(*pBody, 2, rOut);
  }
  return true;
}

// A stored article is taken apart by hand: the header is read from the stream, and what remains
// after it becomes the body. The header must be read first, since Remaining is what marks where
// the body begins.
bool Article(Stream& rStream, std::string& rOut, std::string& rMessage) {
  PelMessage aMessage;
  PelStatus e = aMessage.ReadNewsHeader(rStream);
  if (e == PelStatus::Ok) {
    auto pBody = std::make_unique<MemoryStream>(512, 64);
    std::vector<char> aRest(rStream.Remaining());
    // Writes the count that Read answers, not the size of the buffer, so a short read adds no zero
    // bytes to the body.
    pBody->Write(aRest.data(), rStream.Read(aRest.data(), static_cast<uint32_t>(aRest.size())));
    aMessage.SetBodyStream(std::move(pBody));
    (void)aMessage.GetPartCount();
    // Asked only after GetPartCount, whose count is dropped, so a body that failed is reported
    // instead of being printed as a tree.
    e = aMessage.GetBodyStatus();
  }
  if (e != PelStatus::Ok) {
    rMessage = std::string("its article: ") + PelStatusText(e);
    return false;
  }
  Message(aMessage, "news article", rOut);
  return true;
}

}  // namespace

bool DescribeMessageFile(const std::vector<uint8_t>& rBytes, std::string& rTree,
                         std::string& rMessage) {
  rTree.clear();
  MemoryStream aStream(rBytes.data(), static_cast<uint32_t>(rBytes.size()));
  // A stored message: its tag, a 32-bit value and a counted text, then its body.
  char aTag[5] = {};
  // The fifth byte of the tag stays zero, which lets strcmp work on it. A file shorter than four
  // bytes fails the count and is tried as a plain message.
  if (aStream.Read(aTag, 4) == 4 &&
      (std::strcmp(aTag, "mail") == 0 || std::strcmp(aTag, "news") == 0 ||
       std::strcmp(aTag, "anch") == 0)) {
    uint32_t nValue = 0;
    String aText;
    aStream >> nValue;
    aStream.ReadByteString(aText);
    // One test after both reads covers a file cut in the value as well as one cut in the text.
    if (aStream.IsEof()) {
      rMessage = "its header is cut short";
      return false;
    }
    if (std::strcmp(aTag, "anch") == 0) {
      rMessage = "it refers to a message of the message cache and holds none itself";
      return false;
    }
    if (std::strcmp(aTag, "mail") == 0) return Record(aStream, rTree, rMessage);
    return Article(aStream, rTree, rMessage);
  }
  // A news article as a server sends it: a header with Newsgroups and no MIME body of its own.
  aStream.Seek(0);
  // The stream went back to its start because the tag test had consumed up to four bytes that
  // belong to the header here.
  PelMessage aMessage;
  const PelStatus e = aMessage.Read(aStream);
  if (e != PelStatus::Ok) {
    rMessage = PelStatusText(e);
    return false;
  }
  // Newsgroups only changes the heading; both kinds are described in the same way.
  Message(aMessage, aMessage.GetField(PEL_NEWSGROUPS).IsEmpty() ? "message" : "news article",
          rTree);
  return true;
}

int RunMailTreeJob(int nArgs, const char* const* ppArgs) {
  if (nArgs == 1 && (std::strcmp(ppArgs[0], "--help") == 0 || std::strcmp(ppArgs[0], "-h") == 0)) {
    std::puts(
        "usage: knhost mail tree FILE\n  Prints the part tree of an .eml file, a stored "
        "message (.ltm) or a news article.");
    return 0;
  }
  // Anything with a leading dash is taken for an option, and this job has none besides help.
  if (nArgs != 1 || ppArgs[0][0] == '-') {
    std::fputs("usage: knhost mail tree FILE\n", stderr);
    return 2;
  }
  std::vector<uint8_t> aBytes;
  std::string aMessage;
  if (!ReadPictureFile(ppArgs[0], aBytes, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return 1;
  }
  std::string aTree;
  if (!DescribeMessageFile(aBytes, aTree, aMessage)) {
    std::fprintf(stderr, "knhost: cannot read \"%s\": %s\n", ppArgs[0], aMessage.c_str());
    return 1;
  }
  std::fputs(aTree.c_str(), stdout);
  return 0;
}
