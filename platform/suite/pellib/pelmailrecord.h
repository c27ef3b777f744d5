// PelMailRecord: the body of a stored "mail" file, a message as the composer left it: the
// sender, the subject, the body text (and, optionally, a body message object), the
// recipients with their classes, the attached files, a priority number and a flag byte.
//
// Our own layout, little-endian, versioned, every count bounded:
//   u16 version (1), u8 flag byte, u16 priority,
//   sender and subject: u16 length and the characters each,
//   u32 length and the body text's bytes (at most 32 MiB),
//   u32 length and a whole RFC 5322 message, the body object (0: none; at most 32 MiB),
//   u16 recipient count (at most 1,000), each: u16 length and the address, u8 class,
//   u16 attachment count (at most 1,000), each: u16 length and the path, u16 length and the
//   name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kutils/stream.h"
#include "kutils/string.h"
#include "pelmessage.h"
#include "pelstatus.h"

// Recipient classes.
constexpr uint8_t PEL_RECIPIENT_TO = 0;
constexpr uint8_t PEL_RECIPIENT_CC = 1;
constexpr uint8_t PEL_RECIPIENT_BCC = 2;

constexpr uint16_t PEL_MAILRECORD_VERSION = 1;
constexpr uint16_t PEL_MAX_RECIPIENTS = 1000;
constexpr uint16_t PEL_MAX_ATTACHMENTS = 1000;

struct PelRecipient {
  String aAddress;
  uint8_t nClass = PEL_RECIPIENT_TO;
};

struct PelAttachment {
  String aPath;  // a DOS path; a relative one lies in the record's own folder
  String aName;  // the name the attachment is shown and sent with
};

class PelMailRecord {
 public:
  PelMailRecord();
  ~PelMailRecord();
  PelMailRecord(const PelMailRecord&) = delete;
  PelMailRecord& operator=(const PelMailRecord&) = delete;

  // Empties the record.
  void Init();
  // Reads a record from the stream's position; the medium name is the DOS path of the file
  // it lies in, whose folder its relative attachment paths are in. On a failure (BadRecord,
  // NoMemory) the stream's error is ERRCODE_IO_WRONGFORMAT and the record is empty.
  [[nodiscard]] PelStatus Read(Stream& rStream, const String& rMediumName);
  [[nodiscard]] PelStatus Write(Stream& rStream);

  uint16_t GetAttachmentCount() const { return static_cast<uint16_t>(aAttachments.size()); }
  // An empty entry past the end.
  const PelAttachment& GetAttachment(uint16_t nIndex) const;
  [[nodiscard]] bool AddAttachment(const String& rPath, const String& rName);
  // The attachment's file opened for reading; null when it cannot be opened, or when its path
  // lies outside the record's own folder and the message cache's folder (a record may not
  // make any other local file an attachment).
  std::unique_ptr<Stream> OpenAttachment(uint16_t nIndex) const;

  uint16_t GetRecipientCount() const { return static_cast<uint16_t>(aRecipients.size()); }
  const PelRecipient& GetRecipient(uint16_t nIndex) const;
  [[nodiscard]] bool AddRecipient(const String& rAddress, uint8_t nClass);

  PelMessage* GetBody() const { return pBody.get(); }
  std::unique_ptr<PelMessage> TakeBody() { return std::move(pBody); }
  void SetBody(std::unique_ptr<PelMessage> pMessage) { pBody = std::move(pMessage); }

  const std::string& GetBodyText() const { return aBodyText; }
  void SetBodyText(std::string aText) { aBodyText = std::move(aText); }
  const String& GetSender() const { return aSender; }
  void SetSender(const String& r) { aSender = r; }
  const String& GetSubject() const { return aSubject; }
  void SetSubject(const String& r) { aSubject = r; }
  uint16_t GetPriority() const { return nPriority; }
  void SetPriority(uint16_t n) { nPriority = n; }
  uint8_t GetFlags() const { return nFlags; }
  void SetFlags(uint8_t n) { nFlags = n; }

  // The DOS folder of the message cache, whose files records may attach too (empty: none).
  static void SetCacheFolder(const String& rFolder);

 private:
  PelStatus ReadBody(Stream& rStream);

  std::unique_ptr<PelMessage> pBody;
  std::string aBodyText;
  String aSender;
  String aSubject;
  std::vector<PelRecipient> aRecipients;
  std::vector<PelAttachment> aAttachments;
  uint16_t nPriority = 0;
  uint8_t nFlags = 0;
  String aFolder;  // the DOS folder of the file the record was read from
};
