// MailAccounts: the mail and news accounts of the application's configuration, the servers
// the cache's transport may talk to: no other host is ever contacted. Each account has a
// transport (SMTP to send mail, POP3 to fill a mailbox, NNTP to read and post news), a server,
// a user and, for a login, a password kept only sealed with the machine's key (as the database
// engine seals the passwords it saves), opened for the login alone and never logged or shown.
// An account that fills a folder also names what answers from that folder use: the sender
// address, the mail and news accounts and the further account text.
//
// In the configuration: the group "MailAccounts" holds one key per account, its name, whose
// value is the transport ("smtp", "pop3", "nntp"); the group "MailAccount.NAME" holds the
// keys Host, Port, User, Password (the sealed text), Timeout (milliseconds), Sender,
// MailAccount, NewsAccount and Further. Entry 100 names the SMTP account of mail whose
// recipients name none, entry 113 the NNTP account of such news; the value "MailAddress" of
// the common group is the user's own address.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kutils/string.h"
#include "peltransport.h"

class ConfigManager;

constexpr uint16_t CONFIG_MAIL_SERVER = 100;
constexpr uint16_t CONFIG_NEWS_SERVER = 113;

enum class MailProtocol : uint8_t { None, Smtp, Pop3, Nntp };

struct MailAccount {
  String aName;
  MailProtocol eProtocol = MailProtocol::None;
  String aHost;
  uint16_t nPort = 0;  // 0: the transport's own (25, 110, 119)
  String aUser;
  uint32_t nTimeoutMs = 30000;
  String aSender;
  String aMailAccount;
  String aNewsAccount;
  String aFurther;

  PelServer GetServer() const;
};

class MailAccounts {
 public:
  // Null: no configuration, and so no account.
  explicit MailAccounts(ConfigManager* pConfig) : pConfiguration(pConfig) {}

  std::vector<String> GetNames();
  [[nodiscard]] bool Find(const String& rName, MailAccount& rAccount);
  // The POP3 account of that user on that host.
  [[nodiscard]] bool FindMailbox(const String& rUser, const String& rHost, MailAccount& rAccount);
  // The NNTP account of that name, else the first whose host it is.
  [[nodiscard]] bool FindNewsServer(const String& rServer, MailAccount& rAccount);
  // The account of entry 100 (SMTP) or 113 (NNTP); an entry "HOST:PORT" names the server
  // itself (an account without a user, named as the entry).
  [[nodiscard]] bool FindDefault(MailProtocol eProtocol, MailAccount& rAccount);

  // Writes the account (not its password); false for a name that cannot be one (empty,
  // longer than 64 characters, or holding a control character or one of "[]=;:/@") or
  // without a configuration.
  [[nodiscard]] bool Store(const MailAccount& rAccount);
  // Seals the password with the machine's key and keeps the sealed text alone; false, with a
  // message, when the account is not there or the key cannot be had.
  [[nodiscard]] bool SetPassword(const String& rName, std::string_view aPlain, std::string& rError);
  // The password for a login; false (and nothing) when none is kept or it does not open.
  [[nodiscard]] bool OpenPassword(const String& rName, std::string& rPlain);

  String GetUserAddress();
  void SetUserAddress(const String& rAddress);

  static bool IsAccountName(const String& rName);

 private:
  ConfigManager* pConfiguration;
};
