/*
 * Checks two string rules of mail composing against tables: the subject an answer or forward gets,
 * and the removal of stored prefixes from an address list. Both tests walk their rows in one loop
 * and stream the row's input into the failure message, so a failing row names itself.
 */
#include "services/mail/messagecomposerules.h"

#include <gtest/gtest.h>

#include <string>

#include "services/mail/messageids.h"

namespace {

std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

TEST(MessageComposeRules, AnswersRaiseTheCountOrPutRe) {
  struct Case {
    const char* pSubject;
    uint16_t nRequest;
    const char* pAnswer;
  };
  // A count in brackets or parentheses goes up by one and comes back as Re[n]:. A bare Re: counts
  // as one, so it becomes Re[2]:, and the blank after its colon stays, hence two blanks before T.
  const Case aCases[] = {
      {"Re[2]: T", OPEN_MESSAGE_REPLY, "Re[3]: T"},
      {"Re(4) T", OPEN_MESSAGE_REPLY, "Re(5): T"},
      {"Re:[7] T", OPEN_MESSAGE_GROUP_REPLY, "Re[8]: T"},
      {"Reply", OPEN_MESSAGE_REPLY, "Re: Reply"},
      {"Re: T", OPEN_MESSAGE_REPLY, "Re[2]:  T"},
      {"  re: T", OPEN_MESSAGE_FOLLOWUP, "Re[2]:  T"},
      {"T", OPEN_MESSAGE_FORWARD, "[Fwd: T]"},
      {"Re: T", OPEN_MESSAGE_FORWARD, "[Fwd: Re: T]"},
      {"T", OPEN_MESSAGE_REPLY, "Re: T"},
      {"Re[123456789]: T", OPEN_MESSAGE_REPLY, "Re[123456790]: T"},
      // Ten digits are not a number, nor is a bracket that does not close.
      {"Re[1234567890]: T", OPEN_MESSAGE_REPLY, "Re: Re[1234567890]: T"},
      {"Re[2: T", OPEN_MESSAGE_REPLY, "Re: Re[2: T"},
      {"Re[x]: T", OPEN_MESSAGE_REPLY, "Re: Re[x]: T"},
      {"Re:", OPEN_MESSAGE_REPLY, "Re[2]: "},
      {"", OPEN_MESSAGE_REPLY, "Re: "},
  };
  for (const Case& c : aCases)
    EXPECT_EQ(Str(MessageComposeRules::SubjectForAnswer(String(c.pSubject), c.nRequest)), c.pAnswer)
        << c.pSubject;
}

TEST(MessageComposeRules, StoredPrefixesComeOffTheirKindOnly) {
  struct Case {
    const char* pText;
    bool bMail;
    const char* pResult;
  };
  const Case aCases[] = {
      {"mailto://acc:smtp/a@example.invalid,mailto:///b@example.invalid,", true,
       "a@example.invalid,b@example.invalid"},
      {"MAILTO://a@example.invalid", true, "MAILTO://a@example.invalid"},
      {"news://srv:nntp/comp.lang,news:///alt.test", false, "comp.lang,alt.test"},
      {"news://srv/comp.lang", true, "news://srv/comp.lang"},
      {"a@example.invalid,,,", true, "a@example.invalid"},
      {"", true, ""},
  };
  for (const Case& c : aCases) {
    String aText(c.pText);
    MessageComposeRules::StripAddressPrefixes(aText, c.bMail);
    EXPECT_EQ(Str(aText), c.pResult) << c.pText;
  }
}

}  // namespace
