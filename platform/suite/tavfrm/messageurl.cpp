#include "tavfrm/messageurl.h"

namespace {

struct Scheme {
  const char* pName;
  MessageUrlKind eKind;
};
constexpr Scheme kSchemes[] = {{"file", MESSAGE_URL_FILE},
                               {"mailto", MESSAGE_URL_MAILTO},
                               {"news", MESSAGE_URL_NEWS},
                               {"pop3", MESSAGE_URL_POP3},
                               {"out", MESSAGE_URL_OUT}};

constexpr const char* kCachePrefix = ".cache:";

}  // namespace

String MessageUrl::StripCachePrefix(const String& rText) {
  const String aPrefix(kCachePrefix);
  // The prefix is matched in any case and taken off once.
  return rText.CompareIgnoreCase(aPrefix, aPrefix.Len()) == COMPARE_EQUAL
             ? rText.Copy(aPrefix.Len())
             : rText;
}

MessageUrl::MessageUrl(const String& rText) {
  const String aText = StripCachePrefix(rText);
  const uint16_t nColon = aText.Search(':');
  // Returning here or for an unknown scheme leaves the members as they were initialised.
  if (nColon == STRING_NOTFOUND || nColon == 0) return;
  const String aScheme = aText.Copy(0, nColon);
  MessageUrlKind eFound = MESSAGE_URL_NONE;
  for (const Scheme& r : kSchemes)
    if (aScheme.EqualsIgnoreCase(r.pName)) eFound = r.eKind;
  if (eFound == MESSAGE_URL_NONE) return;

  String aRest = aText.Copy(nColon + 1);
  if (aRest.Len() >= 2 && aRest.GetChar(0) == '/' && aRest.GetChar(1) == '/') {
    bAuthority = true;
    aRest.Erase(0, 2);
    const uint16_t nSlash = aRest.Search('/');
    String aAuthority = aRest.Copy(0, nSlash);
    // The path loses its leading slash, so "//HOST" and "//HOST/" both give an empty one.
    aPath = nSlash == STRING_NOTFOUND ? String() : aRest.Copy(nSlash + 1);
    // The last "@" separates, so a user name may itself contain one.
    const uint16_t nAt = aAuthority.SearchBackward('@');
    if (nAt != STRING_NOTFOUND) {
      aUser = aAuthority.Copy(0, nAt);
      aAuthority.Erase(0, nAt + 1);
    }
    const uint16_t nPort = aAuthority.Search(':');
    aHost = aAuthority.Copy(0, nPort);
    if (nPort != STRING_NOTFOUND) aPort = aAuthority.Copy(nPort + 1);
  } else {
    aPath = aRest;
  }
  eKind = eFound;
}
