// The header fields a message object keeps, what each is on the wire, and the line kinds of
// the message window's header lines that they fill.
#pragma once

#include <cstdint>

enum PelField : uint16_t {
  PEL_FROM,
  PEL_TO,
  PEL_CC,
  PEL_BCC,
  PEL_REPLY_TO,
  PEL_SUBJECT,
  PEL_DATE,
  PEL_MESSAGE_ID,
  PEL_NEWSGROUPS,
  PEL_FOLLOWUP_TO,
  PEL_CONTENT_TYPE,
  PEL_CONTENT_DISPOSITION,
  // The disposition written when Content-Disposition is empty; never filled by a read.
  PEL_SECOND_DISPOSITION,
  PEL_CONTENT_ID,
  // "1#3": the flag digit, "#", the priority number; it travels as X-Priority.
  PEL_PRIORITY,
  // The further header texts.
  PEL_XREF,
  PEL_ORGANIZATION,
  PEL_X_MAILER,
  PEL_REFERENCES,
  PEL_IN_REPLY_TO,
  PEL_LINES,
  PEL_PATH,
  PEL_SENDER,
  PEL_RETURN_PATH,
  PEL_KEYWORDS,
  PEL_SUMMARY,
  PEL_EXPIRES,
  PEL_DISTRIBUTION,
  PEL_APPROVED,
  PEL_MIME_VERSION,
  // As received; a writer chooses the encoding itself.
  PEL_TRANSFER_ENCODING,
  PEL_CONTENT_DESCRIPTION,
  PEL_USER_AGENT,
  PEL_FIELD_COUNT
};

// How a writer checks a field's value: address lists, message ids and other structured
// tokens, and parameter headers refuse control characters; unstructured texts turn them into
// blanks.
enum class PelFieldKind : uint8_t { Address, Token, Parameter, Text };

struct PelFieldInfo {
  const char* pName;  // the header's name on the wire
  PelFieldKind eKind;
  bool bWritten;  // false: the writer makes the header itself, or leaves it to the wire
};

const PelFieldInfo& GetFieldInfo(PelField eField);

// The field that fills a header line kind of the message window (6 to 29); PEL_FIELD_COUNT
// for a kind no field fills.
PelField FieldOfLineKind(uint16_t nLineKind);
