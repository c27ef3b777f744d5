// MessageUrl: the parts of a location the message cache deals in. The kinds keep the utility
// library's URL numbers (3 file, 4 mail address, 6 news, 14 a POP3 mailbox); the outbox's
// "out:" locations are the cache's own.
//
//   [.cache:]SCHEME://[USER@]HOST[:PORT]/PATH   "pop3://bob@mail.example/7",
//                                               "mailto://work:smtp/bob@example.org",
//                                               "news://news.example/comp.test/12", "out:///~"
//   SCHEME:PATH                                 "mailto:bob@example.org", "news:comp.test"
//
// The port part is a name where the cache's own locations use one ("smtp", "nntp": the
// transport of an account). Nothing is decoded: the cache's locations hold no escapes.
#pragma once

#include <cstdint>

#include "kutils/string.h"

enum MessageUrlKind : uint16_t {
  MESSAGE_URL_NONE = 0,
  MESSAGE_URL_FILE = 3,
  MESSAGE_URL_MAILTO = 4,
  MESSAGE_URL_NEWS = 6,
  MESSAGE_URL_POP3 = 14,
  MESSAGE_URL_OUT = 0x8000,  // the cache's outbox
};

class MessageUrl {
 public:
  explicit MessageUrl(const String& rText);

  MessageUrlKind GetKind() const { return eKind; }
  bool IsValid() const { return eKind != MESSAGE_URL_NONE; }
  const String& GetUser() const { return aUser; }
  const String& GetHost() const { return aHost; }
  const String& GetPort() const { return aPort; }
  // Without the "/" that follows the host.
  const String& GetPath() const { return aPath; }
  bool HasAuthority() const { return bAuthority; }

  // The text without a leading ".cache:".
  static String StripCachePrefix(const String& rText);

 private:
  MessageUrlKind eKind = MESSAGE_URL_NONE;
  String aUser;
  String aHost;
  String aPort;
  String aPath;
  bool bAuthority = false;
};
