// The address texts of the message windows over any text: the recipients split from it, the
// URL prefixes taken off, the header's address links, the display names parsed and the
// answer's subject. Invariants: no recipient holds a control character or blanks at its ends;
// a link text has one token per piece of the value and no blank or control character; the
// answer's subject keeps the text it answers.
#include <cstddef>
#include <cstdint>

#include "fuzzsession.h"
#include "kotlib/addressparser.h"
#include "services/mail/addresslist.h"
#include "services/mail/messagecomposerules.h"
#include "services/mail/messageheadercontrol.h"
#include "services/mail/messageids.h"

namespace {

bool HasControl(const String& r) {
  for (uint16_t n = 0; n < r.Len(); ++n) {
    const auto c = static_cast<unsigned char>(r.GetChar(n));
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

uint32_t Count(const String& r, char c) {
  uint32_t n = 0;
  for (uint16_t i = 0; i < r.Len(); ++i) n += r.GetChar(i) == c;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  knfuzz::Session();
  const auto nLen = static_cast<uint16_t>(nSize < STRING_MAXLEN ? nSize : STRING_MAXLEN);
  const String aText(reinterpret_cast<const char*>(pData), nLen);

  for (const String& r : AddressList::Split(aText)) {
    if (r.IsEmpty() || HasControl(r)) knfuzz::Broken("a recipient line holds a control character");
    if (r.GetChar(0) == ' ' || r.GetChar(static_cast<uint16_t>(r.Len() - 1)) == ' ')
      knfuzz::Broken("a recipient keeps a blank at its end");
  }

  String aMail = aText;
  MessageComposeRules::StripAddressPrefixes(aMail, true);
  if (aMail.Len() > aText.Len()) knfuzz::Broken("taking prefixes off made the text longer");
  String aNews = aText;
  MessageComposeRules::StripAddressPrefixes(aNews, false);
  if (aNews.Len() > aText.Len()) knfuzz::Broken("taking prefixes off made the text longer");

  const String aLinks = MessageHeaderControl::BuildAddressLinks(aText);
  if (aLinks.Len() < STRING_MAXLEN) {
    if (Count(aLinks, ',') != Count(aText, ',') + 1)
      knfuzz::Broken("the links are not one a piece");
    if (HasControl(aLinks) || aLinks.Search(' ') != STRING_NOTFOUND)
      knfuzz::Broken("a link holds a blank or a control character");
  }
  if (HasControl(MessageHeaderControl::DisplayText(aText)))
    knfuzz::Broken("a header text is drawn with a control character");

  for (const String& r : AddressParser::Parse(aText))
    if (r.Search('\t') == STRING_NOTFOUND) knfuzz::Broken("an address entry lacks its tab");

  String aFirst;
  String aLast;
  MessageHeaderControl::SplitName(aText, aFirst, aLast);
  if (aFirst.Len() + aLast.Len() > aText.Len()) knfuzz::Broken("a name grew when split");

  const String aAnswer = MessageComposeRules::SubjectForAnswer(aText, OPEN_MESSAGE_REPLY);
  if (aAnswer.Len() < 4 && aText.Len() < STRING_MAXLEN - 16)
    knfuzz::Broken("an answer's subject lost its prefix");
  (void)MessageComposeRules::SubjectForAnswer(aText, OPEN_MESSAGE_FORWARD);
  return 0;
}
