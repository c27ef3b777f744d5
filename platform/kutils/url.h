// Url: a location as the suite names its documents and objects: a protocol, a path and a mark
// (the part after "#"), each kept as it was given.
//
// Text form: the protocol's name, ":", the path and, when there is a mark, "#" and the mark.
// The file protocol writes its DOS path as "file:///C:/DIR/NAME.EXT". In path and mark, "%",
// "#", the control characters, DEL and the characters above 127 (and "/" in a DOS path) are
// written as "%" and two hexadecimal digits, so that any path and mark read back exactly: a
// mark may hold a whole SQL statement with tabs. Reading takes "%" with two hexadecimal digits
// as that character and any other "%" as itself; the first "#" that stands as it is starts the
// mark.
//
// The mail and news protocols ("mailto:", "news:", "pop3:") may name a server after "//": up
// to the next "/", with a user before its last "@" ("pop3://user@host/id"); their path is what
// follows, from that "/" on. In user and server "/" and "@" are escaped too.
#pragma once

#include <cstdint>

#include "kutils/string.h"

enum UrlProtocol : uint16_t {
  URL_PROTOCOL_NOT_VALID = 0,
  URL_PROTOCOL_HTTP = 2,  // the web ("http://www.example.com/")
  URL_PROTOCOL_FILE = 3,
  URL_PROTOCOL_MAILTO = 4,   // "mailto:a@example.invalid"
  URL_PROTOCOL_NEWS = 6,     // "news://server/group", "news:group"
  URL_PROTOCOL_PRIVATE = 7,  // the suite's own objects ("private:explorer/database/...")
  URL_PROTOCOL_POP3 = 14,    // a message of a mail server ("pop3://user@host/id")
};

class Url {
 public:
  // Not valid.
  Url() = default;
  Url(UrlProtocol eNewProtocol, const String& rNewPath, const String& rNewMark = String())
      : eProtocol(eNewProtocol), aPath(rNewPath), aMark(rNewMark) {}
  // Reads a text; a protocol the object does not know, or a file URL naming another host,
  // gives an object that is not valid.
  explicit Url(const String& rText);

  UrlProtocol GetProtocol() const { return eProtocol; }
  bool IsValid() const { return eProtocol != URL_PROTOCOL_NOT_VALID; }
  const String& GetPath() const { return aPath; }
  void SetPath(const String& rNewPath) { aPath = rNewPath; }
  const String& GetMark() const { return aMark; }
  void SetMark(const String& rNewMark) { aMark = rNewMark; }
  bool HasMark() const { return !aMark.IsEmpty(); }
  // The server and its user of the mail and news protocols; empty for the others.
  const String& GetHost() const { return aHost; }
  void SetHost(const String& rNewHost) { aHost = rNewHost; }
  const String& GetUser() const { return aUser; }
  void SetUser(const String& rNewUser) { aUser = rNewUser; }

  // The text form; empty for an object that is not valid.
  String GetText() const;

  // Protocol, path and mark alike, letter case counting.
  friend bool operator==(const Url& a, const Url& b) {
    return a.eProtocol == b.eProtocol && a.aPath == b.aPath && a.aMark == b.aMark &&
           a.aHost == b.aHost && a.aUser == b.aUser;
  }
  friend bool operator!=(const Url& a, const Url& b) { return !(a == b); }

  // The name of a protocol in the text form; null for one the object does not know.
  static const char* GetProtocolName(UrlProtocol eProtocol);

 private:
  UrlProtocol eProtocol = URL_PROTOCOL_NOT_VALID;
  String aPath;
  String aMark;
  String aHost;
  String aUser;
};
