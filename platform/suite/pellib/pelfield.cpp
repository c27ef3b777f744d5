/*
 * Answers questions about header fields from two constant tables. One is indexed by PelField and
 * gives the wire name, the kind and whether a writer emits the field; the other maps the window's
 * line kinds to fields by position. Both depend on their order, so a change to the enumeration
 * must be matched here.
 */
#include "pelfield.h"

#include <iterator>

namespace {

using K = PelFieldKind;

// Row n describes the field with value n. A missing row would still compile, leaving a null name
// at the end.
constexpr PelFieldInfo kFields[PEL_FIELD_COUNT] = {
    {"From", K::Address, true},
    {"To", K::Address, true},
    {"Cc", K::Address, true},
    {"Bcc", K::Address, true},
    {"Reply-To", K::Address, true},
    {"Subject", K::Text, true},
    {"Date", K::Text, true},
    {"Message-ID", K::Token, true},
    {"Newsgroups", K::Token, true},
    {"Followup-To", K::Token, true},
    {"Content-Type", K::Parameter, true},
    {"Content-Disposition", K::Parameter, true},
    {"Content-Disposition", K::Parameter, false},
    {"Content-ID", K::Token, true},
    {"X-Priority", K::Text, true},
    {"Xref", K::Token, true},
    {"Organization", K::Text, true},
    {"X-Mailer", K::Text, true},
    {"References", K::Token, true},
    {"In-Reply-To", K::Token, true},
    {"Lines", K::Token, true},
    {"Path", K::Token, true},
    {"Sender", K::Address, true},
    {"Return-Path", K::Token, true},
    {"Keywords", K::Text, true},
    {"Summary", K::Text, true},
    {"Expires", K::Text, true},
    {"Distribution", K::Token, true},
    {"Approved", K::Text, true},
    {"MIME-Version", K::Token, false},
    {"Content-Transfer-Encoding", K::Token, false},
    {"Content-Description", K::Text, true},
    {"User-Agent", K::Text, true},
};

// Line kinds 6 to 29, in order.
constexpr PelField kLineKinds[] = {
    PEL_XREF,
    PEL_NEWSGROUPS,
    PEL_ORGANIZATION,
    PEL_X_MAILER,
    PEL_REFERENCES,
    PEL_IN_REPLY_TO,
    PEL_FIELD_COUNT,
    PEL_LINES,
    PEL_MESSAGE_ID,
    PEL_PATH,
    PEL_REPLY_TO,
    PEL_SENDER,
    PEL_RETURN_PATH,
    PEL_KEYWORDS,
    PEL_SUMMARY,
    PEL_EXPIRES,
    PEL_DISTRIBUTION,
    PEL_FOLLOWUP_TO,
    PEL_APPROVED,
    PEL_MIME_VERSION,
    PEL_TRANSFER_ENCODING,
    PEL_CONTENT_DESCRIPTION,
    PEL_CONTENT_TYPE,
    PEL_USER_AGENT,
};
// Kind 13 is entry 13 - 6 = 7, PEL_LINES; kind 12 is entry 6, which holds PEL_FIELD_COUNT because
// no field fills it.
constexpr uint16_t kFirstLineKind = 6;

}  // namespace

const PelFieldInfo& GetFieldInfo(PelField eField) {
  // An out-of-range value gets the row of From, so a PEL_FIELD_COUNT from FieldOfLineKind must be
  // tested for before it is passed here.
  return kFields[eField < PEL_FIELD_COUNT ? eField : PEL_FROM];
}

PelField FieldOfLineKind(uint16_t nLineKind) {
  if (nLineKind < kFirstLineKind || nLineKind >= kFirstLineKind + std::size(kLineKinds))
    return PEL_FIELD_COUNT;
  return kLineKinds[nLineKind - kFirstLineKind];
}
