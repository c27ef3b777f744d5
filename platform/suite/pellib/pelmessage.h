// PelMessage: one mail or news message, and each of its parts (a part of a multipart is again
// a message object). It keeps the header fields as texts of the Windows set, a seekable body
// stream of the decoded data, and the parts; it reads and writes whole RFC 5322/MIME messages
// (GMime underneath) and takes a news article's header from a stream.
//
// Texts that come off the wire are decoded (RFC 2047, RFC 2231), turned into the Windows set
// (a character it lacks becomes '?') and freed of control characters (each becomes a blank).
// A text part's body comes out in the Windows set, its Content-Type naming
// charset="windows-1252"; every other part's body is the exact bytes. Parameters are always
// rendered name="value".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kutils/date.h"
#include "kutils/stream.h"
#include "kutils/string.h"
#include "kutils/time.h"
#include "pelfield.h"
#include "pelstatus.h"

// The kinds of multipart a message can be made.
enum PelMultipartKind : uint16_t {
  MULTIPART_MIXED = 1,        // a body with attachments
  MULTIPART_ALTERNATIVE = 2,  // one content in several formats
  MULTIPART_RELATED = 5,      // an HTML text with its pictures
};

struct PelWriteOptions {
  // For a transfer: blind copies stay off the header.
  bool bOmitBcc = false;
};

class PelMessage {
 public:
  PelMessage();
  ~PelMessage();
  PelMessage(const PelMessage&) = delete;
  PelMessage& operator=(const PelMessage&) = delete;

  // The field's text; empty when the message has none.
  const String& GetField(PelField eField) const;
  void SetField(PelField eField, const String& rText);
  // The further header text of a line kind of the message window (6 to 29), empty for a kind
  // that no field fills.
  const String& GetLineKindText(uint16_t nLineKind) const;

  // The Date field as a date and a time of day, as the sender's clock showed them; false
  // (both zero) when there is no date or it cannot be read.
  bool GetDateTime(Date& rDate, Time& rTime) const;

  // Where the body lies as a file: set only when this library wrote the file itself
  // (StoreBodyInFile), never from a message's bytes, so that nothing a message says can make
  // a local file its data. A "file:///" URL of the DOS path; empty otherwise.
  const String& GetFileLocation() const { return aFileLocation; }
  // Writes the body into a new temporary file from the pattern ("mail*.htm") and makes that
  // file the body stream and the file location. False (nothing changed) when there is no
  // body or the file cannot be made.
  [[nodiscard]] bool StoreBodyInFile(const String& rPattern);

  // The body stream (positioned wherever its last reader left it), or null. A multipart's
  // content is in its parts; it has a body stream only while it is an article whose parts
  // have not been asked for.
  Stream* GetBodyStream();
  void SetBodyStream(std::unique_ptr<Stream> pStream);
  std::unique_ptr<Stream> TakeBodyStream();

  uint32_t GetPartCount();
  PelMessage* GetPart(uint32_t nIndex);
  // Turns the message into a multipart of that kind (its Content-Type becomes
  // "multipart/mixed" and so on); false for another kind.
  [[nodiscard]] bool SetMultipart(uint16_t nKind);
  bool IsMultipart() const;
  // Appends a part to a multipart, or the embedded message to a "message/" part that has
  // none. False when refused (not a container, null, or 1,000 parts already); the part is
  // then deleted with its stream.
  [[nodiscard]] bool AddPart(std::unique_ptr<PelMessage> pPart);

  // A deep copy (bodies of received parts are shared, being read-only); null when memory
  // runs out.
  std::unique_ptr<PelMessage> Copy();

  // Reads a whole message from the stream's position to its end, in place of what the object
  // held. On a failure the object is left empty.
  [[nodiscard]] PelStatus Read(Stream& rStream);
  [[nodiscard]] PelStatus ReadBytes(const uint8_t* pData, uint32_t nSize);
  // Takes a news article's header from the stream: the stream is left at the first byte of
  // the body, which the caller sets as the body stream. When the header makes the article a
  // MIME message, its parts (or its decoded body) are read from that body when first asked
  // for.
  [[nodiscard]] PelStatus ReadNewsHeader(Stream& rStream);
  // What the last read of an article's body found (Ok until one is made).
  PelStatus GetBodyStatus() const { return eBodyStatus; }

  // Writes the whole message (RFC 5322 and MIME, CR LF line ends, 7-bit). Refuses, writing
  // nothing, what the header checks refuse; rBadField names the field.
  [[nodiscard]] PelStatus Write(Stream& rStream, const PelWriteOptions& rOptions = {});
  [[nodiscard]] PelStatus Write(std::string& rBytes, const PelWriteOptions& rOptions = {},
                                PelField* pBadField = nullptr);

  // The bare addresses of From (or Sender), and of To, Cc and Bcc: the envelope of a transfer.
  [[nodiscard]] PelStatus GetEnvelope(std::string& rSender,
                                      std::vector<std::string>& rRecipients) const;

 private:
  friend class PelMimeReader;
  void Clear();
  void ResolveArticle();

  String aFields[PEL_FIELD_COUNT];
  String aFileLocation;
  std::unique_ptr<Stream> pBody;
  std::vector<std::unique_ptr<PelMessage>> aParts;
  // An article whose header was read alone: that header, until the body is read with it.
  std::string aArticleHeader;
  bool bArticlePending = false;
  PelStatus eBodyStatus = PelStatus::Ok;
};
