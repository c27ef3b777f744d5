/*
 * Derives the subject of an answer or a forwarded message and reduces stored address lists to
 * plain entries, keeping no state between calls. SubjectForAnswer looks for a leading "re" in
 * either case and leaves a bracketed count to RaisedCount. An empty result from there means that
 * no count could be read, and the plain "Re: " form is used.
 */
#include "services/mail/messagecomposerules.h"

#include "services/mail/messageids.h"

namespace {

// A count of at most nine digits: more is not a number (it would not fit once raised).
bool ParseCount(const String& rText, uint32_t& rCount) {
  // Nine digits keep the raised count, at most 999999999 + 1, within uint32_t; on failure rCount
  // is left untouched.
  if (rText.IsEmpty() || rText.Len() > 9) return false;
  uint32_t nValue = 0;
  for (uint16_t n = 0; n < rText.Len(); ++n) {
    const char c = rText.GetChar(n);
    if (c < '0' || c > '9') return false;
    nValue = nValue * 10 + static_cast<uint32_t>(c - '0');
  }
  rCount = nValue;
  return true;
}

// "[n]" or "(n)" at the start of the text, answered with the count raised; empty otherwise.
String RaisedCount(const String& rText) {
  const char cOpen = rText.GetChar(0);
  const char cClose = cOpen == '[' ? ']' : ')';
  const uint16_t nClose = rText.Search(cClose, 1);
  uint32_t nCount = 0;
  if (nClose == STRING_NOTFOUND ||
      !ParseCount(rText.Copy(1, static_cast<uint16_t>(nClose - 1)), nCount))
    return String();
  const String aRest = rText.Copy(static_cast<uint16_t>(nClose + 1));
  String aResult = String("Re") + String(cOpen) + String(nCount + 1) + String(cClose);
  // "[2]: S" gives "Re[3]: S"; "(2) S" has no colon after the bracket and gets one, giving "Re(3):
  // S".
  if (aRest.IsEmpty() || aRest.GetChar(0) != ':') aResult += ':';
  return aResult + aRest;
}

}  // namespace

String MessageComposeRules::SubjectForAnswer(const String& rSubject, uint16_t nRequest) {
  String aSubject = rSubject;
  aSubject.EraseLeadingChars(' ');
  if (nRequest == OPEN_MESSAGE_FORWARD) return String("[Fwd: ") + aSubject + String("]");
  String aResult;
  if (aSubject.Copy(0, 2).EqualsIgnoreCase(String("re"))) {
    String aAfter = aSubject.Copy(2);
    const char c1 = aAfter.GetChar(0);
    const char c2 = aAfter.Len() > 1 ? aAfter.GetChar(1) : '\0';
    if (c1 == ':' && (c2 == '[' || c2 == '(')) {
      // RaisedCount expects the bracket first, so "Re:[2] S" is passed on as "[2] S" and answers
      // as "Re[3]: S".
      aAfter.Erase(0, 1);
      aResult = RaisedCount(aAfter);
    } else if (c1 == ':') {
      // The blank after the colon stays: "Re: T" answers as "Re[2]:  T".
      aResult = String("Re[2]: ") + aAfter.Copy(1);
    } else if (c1 == '[' || c1 == '(') {
      aResult = RaisedCount(aAfter);
    }
  }
  // Words such as "Report" end here too, as does "Re[x]: S", which becomes "Re: Re[x]: S".
  if (aResult.IsEmpty()) aResult = String("Re: ") + aSubject;
  return aResult;
}

void MessageComposeRules::StripAddressPrefixes(String& rText, bool bMail) {
  const String aPrefix(bMail ? "mailto://" : "news://");
  String aResult;
  bool bFirst = true;
  for (uint16_t nIndex = 0; nIndex != STRING_NOTFOUND; bFirst = false) {
    String aToken = rText.GetToken(0, ',', nIndex);
    if (aToken.Copy(0, aPrefix.Len()).EqualsIgnoreCase(aPrefix)) {
      const uint16_t nSlash = aToken.Search('/', aPrefix.Len());
      if (nSlash != STRING_NOTFOUND) aToken.Erase(0, static_cast<uint16_t>(nSlash + 1));
    }
    if (!bFirst) aResult += ',';
    aResult += aToken;
  }
  aResult.EraseTrailingChars(',');
  rText = aResult;
}
