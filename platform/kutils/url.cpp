/*
 * Reads a Url from text and writes it back, over a fixed table of protocols. Reading takes the
 * scheme before the first colon, cuts the mark off at the first "#", splits user and host from
 * mail and news texts, and unescapes each part only after the cuts. Writing escapes each part
 * before joining them. Separators can thus be told from the same characters inside a part, so the
 * escaping rules and the constructor must change together.
 */
#include "kutils/url.h"

namespace {

struct ProtocolName {
  UrlProtocol eProtocol;
  const char* pName;
};
// Used both ways: by protocol when writing, by name in any letter case when reading. A protocol
// without a row can be neither read nor written.
constexpr ProtocolName kProtocols[] = {
    {URL_PROTOCOL_HTTP, "http"},     {URL_PROTOCOL_FILE, "file"}, {URL_PROTOCOL_PRIVATE, "private"},
    {URL_PROTOCOL_MAILTO, "mailto"}, {URL_PROTOCOL_NEWS, "news"}, {URL_PROTOCOL_POP3, "pop3"},
};

bool HasServer(UrlProtocol eProtocol) {
  return eProtocol == URL_PROTOCOL_MAILTO || eProtocol == URL_PROTOCOL_NEWS ||
         eProtocol == URL_PROTOCOL_POP3;
}

constexpr char kHex[] = "0123456789ABCDEF";

bool MustEscape(unsigned char c, bool bFilePath, bool bServer) {
  return c < 0x20 || c >= 0x7F || c == '%' || c == '#' || (bFilePath && c == '/') ||
         (bServer && (c == '/' || c == '@'));
}

void AppendEscaped(String& rOut, const String& rText, bool bFilePath, bool bServer = false) {
  for (uint16_t n = 0; n < rText.Len(); ++n) {
    // Unsigned, since 0xFC as a negative char would index before the start of kHex; here it gives
    // "%FC".
    const auto c = static_cast<unsigned char>(rText.GetChar(n));
    if (bFilePath && c == '\\') {
      rOut += '/';
    } else if (MustEscape(c, bFilePath, bServer)) {
      rOut += '%';
      rOut += kHex[c >> 4];
      rOut += kHex[c & 0x0F];
    } else {
      rOut += static_cast<char>(c);
    }
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The characters from nStart up to nEnd, with "%XX" taken as the character it writes.
String Unescape(const String& rText, uint16_t nStart, uint16_t nEnd, bool bFilePath) {
  String aOut;
  for (uint16_t n = nStart; n < nEnd; ++n) {
    const char c = rText.GetChar(n);
    // Both digits must lie inside the part, so the "%" that ends "100%" is copied as it is.
    if (c == '%' && nEnd - n >= 3) {
      const int nHigh = HexValue(rText.GetChar(static_cast<uint16_t>(n + 1)));
      const int nLow = HexValue(rText.GetChar(static_cast<uint16_t>(n + 2)));
      if (nHigh >= 0 && nLow >= 0) {
        // Added without the slash conversion below: in a file path "%2F" stays a slash while a
        // bare "/" becomes a backslash.
        aOut += static_cast<char>(nHigh * 16 + nLow);
        // Two steps here and one from the loop pass the whole "%XX".
        n = static_cast<uint16_t>(n + 2);
        continue;
      }
    }
    aOut += bFilePath && c == '/' ? '\\' : c;
  }
  return aOut;
}

}  // namespace

const char* Url::GetProtocolName(UrlProtocol eProtocol) {
  for (const ProtocolName& r : kProtocols)
    if (r.eProtocol == eProtocol) return r.pName;
  return nullptr;
}

Url::Url(const String& rText) {
  const uint16_t nColon = rText.Search(':');
  if (nColon == STRING_NOTFOUND) return;
  const String aScheme = rText.Copy(0, nColon);
  UrlProtocol eFound = URL_PROTOCOL_NOT_VALID;
  for (const ProtocolName& r : kProtocols)
    if (aScheme.EqualsIgnoreCase(r.pName)) eFound = r.eProtocol;
  if (eFound == URL_PROTOCOL_NOT_VALID) return;

  uint16_t nStart = static_cast<uint16_t>(nColon + 1);
  const bool bFile = eFound == URL_PROTOCOL_FILE;
  if (bFile) {
    // "file://" names a host before the next "/": only the machine itself (no name) is one.
    if (rText.Copy(nStart, 2).Equals("//")) {
      nStart = static_cast<uint16_t>(nStart + 2);
      const uint16_t nSlash = rText.Search('/', nStart);
      // A host name puts the slash further on, and a missing slash gives STRING_NOTFOUND; either
      // way the text is refused.
      if (nSlash != nStart) return;
      ++nStart;
    }
  }
  const uint16_t nHash = rText.Search('#', nStart);
  const uint16_t nEnd = nHash == STRING_NOTFOUND ? rText.Len() : nHash;
  if (HasServer(eFound) && nEnd - nStart >= 2 && rText.Copy(nStart, 2).Equals("//")) {
    nStart = static_cast<uint16_t>(nStart + 2);
    uint16_t nSlash = rText.Search('/', nStart);
    if (nSlash == STRING_NOTFOUND || nSlash > nEnd) nSlash = nEnd;
    // Searching back from the slash finds the last "@" of the server part and leaves one in the
    // path alone.
    const uint16_t nAt = rText.SearchBackward('@', static_cast<uint16_t>(nSlash - 1));
    if (nAt != STRING_NOTFOUND && nAt >= nStart) {
      aUser = Unescape(rText, nStart, nAt, false);
      nStart = static_cast<uint16_t>(nAt + 1);
    }
    aHost = Unescape(rText, nStart, nSlash, false);
    nStart = nSlash;
  }
  // Set only now, so that a text refused above leaves the object not valid.
  eProtocol = eFound;
  aPath = Unescape(rText, nStart, nEnd, bFile);
  if (nHash != STRING_NOTFOUND)
    aMark = Unescape(rText, static_cast<uint16_t>(nHash + 1), rText.Len(), false);
}

String Url::GetText() const {
  const char* pName = GetProtocolName(eProtocol);
  if (!pName) return String();
  String aText(pName);
  aText += ':';
  const bool bFile = eProtocol == URL_PROTOCOL_FILE;
  if (bFile) aText += "///";
  if (HasServer(eProtocol) &&
      (!aHost.IsEmpty() || !aUser.IsEmpty() || aPath.Copy(0, 2).Equals("//"))) {
    aText += "//";
    if (!aUser.IsEmpty()) {
      AppendEscaped(aText, aUser, false, true);
      aText += '@';
    }
    AppendEscaped(aText, aHost, false, true);
    // Without this slash the path would run on into the host name.
    if (!aPath.IsEmpty() && aPath.GetChar(0) != '/') aText += '/';
  }
  AppendEscaped(aText, aPath, bFile);
  if (!aMark.IsEmpty()) {
    aText += '#';
    AppendEscaped(aText, aMark, false);
  }
  return aText;
}
