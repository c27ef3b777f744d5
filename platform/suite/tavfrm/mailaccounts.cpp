/*
 * Reads and writes mail accounts as configuration groups, and seals or opens their passwords. An
 * account exists when the account list maps its name to a known transport and its own group gives
 * a host. The other lookups go through Find, which fills the caller's account, so that account
 * means something only when the call returns true. Passwords travel apart from the account data,
 * through SetPassword and OpenPassword.
 */
#include "tavfrm/mailaccounts.h"

#include <algorithm>

#include "engine/secrets.h"
#include "kotlib/configgroup.h"
#include "kotlib/configmanager.h"

namespace {

constexpr const char* kList = "MailAccounts";
constexpr const char* kGroupPrefix = "MailAccount.";
constexpr const char* kUserAddress = "MailAddress";
constexpr uint16_t kMaxName = 64;
constexpr size_t kMaxPassword = 1024;

// One table serves both directions: names read from the configuration become protocols, and
// protocols give the name to write and the default port.
struct ProtocolName {
  MailProtocol eProtocol;
  const char* pName;
  uint16_t nPort;
};
constexpr ProtocolName kProtocols[] = {{MailProtocol::Smtp, "smtp", 25},
                                       {MailProtocol::Pop3, "pop3", 110},
                                       {MailProtocol::Nntp, "nntp", 119}};

MailProtocol ProtocolOf(const String& rName) {
  for (const ProtocolName& r : kProtocols)
    if (rName.EqualsIgnoreCase(r.pName)) return r.eProtocol;
  return MailProtocol::None;
}

const ProtocolName* InfoOf(MailProtocol e) {
  for (const ProtocolName& r : kProtocols)
    if (r.eProtocol == e) return &r;
  return nullptr;
}

// The account "office" has its settings in the group "MailAccount.office".
String GroupOf(const String& rName) { return String(kGroupPrefix) + rName; }

std::string Std(const String& r) { return std::string(r.GetStr(), r.Len()); }

}  // namespace

PelServer MailAccount::GetServer() const {
  PelServer aServer;
  aServer.aHost = Std(aHost);
  const ProtocolName* pInfo = InfoOf(eProtocol);
  // An explicit port wins; a POP3 account with port 0 gets 110, and an account without a protocol
  // keeps 0.
  aServer.nPort = nPort != 0 ? nPort : pInfo ? pInfo->nPort : 0;
  aServer.nTimeoutMs = nTimeoutMs;
  return aServer;
}

bool MailAccounts::IsAccountName(const String& rName) {
  if (rName.IsEmpty() || rName.Len() > kMaxName) return false;
  for (uint16_t n = 0; n < rName.Len(); ++n) {
    // Taken as unsigned, because a byte above 127 could otherwise be negative and fail the control
    // character test; byte 228 passes here.
    const auto c = static_cast<unsigned char>(rName.GetChar(n));
    if (c < 32 || c == 127 || String("[]=;:/@").Search(static_cast<char>(c)) != STRING_NOTFOUND)
      return false;
  }
  return true;
}

std::vector<String> MailAccounts::GetNames() {
  std::vector<String> aNames;
  if (pConfiguration == nullptr) return aNames;
  ConfigGroup aList(*pConfiguration, kList, false, true);
  const uint16_t nCount = aList.GetKeyCount();
  for (uint16_t n = 0; n < nCount; ++n) {
    const String aName = aList.GetKeyName(n);
    // Keys that could not be account names are left out, since Find would refuse them anyway.
    if (IsAccountName(aName)) aNames.push_back(aName);
  }
  return aNames;
}

bool MailAccounts::Find(const String& rName, MailAccount& rAccount) {
  rAccount = MailAccount();
  if (pConfiguration == nullptr || !IsAccountName(rName)) return false;
  ConfigGroup aList(*pConfiguration, kList, false, true);
  const MailProtocol eProtocol = ProtocolOf(aList.ReadKey(rName));
  // An unlisted name and an unknown transport word both end here, with the account still at its
  // defaults.
  if (eProtocol == MailProtocol::None) return false;
  ConfigGroup aGroup(*pConfiguration, GroupOf(rName), false, true);
  rAccount.aName = rName;
  rAccount.eProtocol = eProtocol;
  rAccount.aHost = aGroup.ReadKey("Host");
  // The cap is applied in 32 bits before narrowing: 70000 becomes 65535, where a bare cast would
  // give 4464.
  rAccount.nPort =
      static_cast<uint16_t>(std::min<uint32_t>(aGroup.ReadKey("Port").ToUInt32(), 65535));
  rAccount.aUser = aGroup.ReadKey("User");
  const uint32_t nTimeout = aGroup.ReadKey("Timeout").ToUInt32();
  // A timeout of zero keeps the default of 30000 milliseconds.
  if (nTimeout != 0) rAccount.nTimeoutMs = nTimeout;
  rAccount.aSender = aGroup.ReadKey("Sender");
  rAccount.aMailAccount = aGroup.ReadKey("MailAccount");
  rAccount.aNewsAccount = aGroup.ReadKey("NewsAccount");
  rAccount.aFurther = aGroup.ReadKey("Further");
  // Without a host the answer is false although the other fields are already filled, which is why
  // callers must test the result.
  return !rAccount.aHost.IsEmpty();
}

bool MailAccounts::FindMailbox(const String& rUser, const String& rHost, MailAccount& rAccount) {
  for (const String& rName : GetNames()) {
    // The user must match exactly, while the host is compared without regard to letter case.
    if (Find(rName, rAccount) && rAccount.eProtocol == MailProtocol::Pop3 &&
        rAccount.aUser == rUser && rAccount.aHost.EqualsIgnoreCase(rHost))
      return true;
  }
  // Find has left the last account it tried in here, so it is wiped before reporting that none
  // matched.
  rAccount = MailAccount();
  return false;
}

bool MailAccounts::FindNewsServer(const String& rServer, MailAccount& rAccount) {
  // An account name takes precedence over a host name; the hosts are searched only when the name
  // gives no NNTP account.
  if (Find(rServer, rAccount) && rAccount.eProtocol == MailProtocol::Nntp) return true;
  for (const String& rName : GetNames()) {
    if (Find(rName, rAccount) && rAccount.eProtocol == MailProtocol::Nntp &&
        rAccount.aHost.EqualsIgnoreCase(rServer))
      return true;
  }
  rAccount = MailAccount();
  return false;
}

bool MailAccounts::FindDefault(MailProtocol eProtocol, MailAccount& rAccount) {
  rAccount = MailAccount();
  if (pConfiguration == nullptr) return false;
  // Only SMTP and NNTP have a default entry; for POP3 the key stays 0 and the lookup fails.
  const uint16_t nKey = eProtocol == MailProtocol::Smtp   ? CONFIG_MAIL_SERVER
                        : eProtocol == MailProtocol::Nntp ? CONFIG_NEWS_SERVER
                                                          : 0;
  if (nKey == 0) return false;
  const String aValue = pConfiguration->ReadKey(nKey);
  const uint16_t nColon = aValue.Search(':');
  if (nColon == STRING_NOTFOUND)
    return Find(aValue, rAccount) && rAccount.eProtocol == eProtocol;
  // "HOST:PORT": no account name holds a colon; the server is the configured one itself.
  const String aPort = aValue.Copy(static_cast<uint16_t>(nColon + 1));
  const int32_t nPort = aPort.ToInt32();
  // Writing the number back and comparing rejects ports not in plain decimal form: "119" passes,
  // but "0119" comes back as "119" and fails.
  if (nColon == 0 || nPort <= 0 || nPort > 0xFFFF || String(static_cast<uint32_t>(nPort)) != aPort)
    return false;
  rAccount.aName = aValue;
  rAccount.eProtocol = eProtocol;
  // For "news:119" the colon is at 4, so the host is "news" and the port 119; user and timeout
  // keep their defaults.
  rAccount.aHost = aValue.Copy(0, nColon);
  rAccount.nPort = static_cast<uint16_t>(nPort);
  return true;
}

bool MailAccounts::Store(const MailAccount& rAccount) {
  const ProtocolName* pInfo = InfoOf(rAccount.eProtocol);
  if (pConfiguration == nullptr || pInfo == nullptr || !IsAccountName(rAccount.aName)) return false;
  ConfigGroup aList(*pConfiguration, kList, false, false);
  ConfigGroup aGroup(*pConfiguration, GroupOf(rAccount.aName), false, false);
  // The chain stops at the first key that cannot be written. The password key is not among them,
  // so storing an account again does not replace its sealed password.
  return aList.WriteKey(rAccount.aName, pInfo->pName) && aGroup.WriteKey("Host", rAccount.aHost) &&
         aGroup.WriteKey("Port", String(static_cast<uint32_t>(rAccount.nPort))) &&
         aGroup.WriteKey("User", rAccount.aUser) &&
         aGroup.WriteKey("Timeout", String(rAccount.nTimeoutMs)) &&
         aGroup.WriteKey("Sender", rAccount.aSender) &&
         aGroup.WriteKey("MailAccount", rAccount.aMailAccount) &&
         aGroup.WriteKey("NewsAccount", rAccount.aNewsAccount) &&
         aGroup.WriteKey("Further", rAccount.aFurther);
}

bool MailAccounts::SetPassword(const String& rName, std::string_view aPlain, std::string& rError) {
  MailAccount aAccount;
  // Success also proves that there is a configuration and that the name is valid, which the group
  // opened below relies on.
  if (!Find(rName, aAccount)) {
    rError = "there is no such account";
    return false;
  }
  if (aPlain.size() > kMaxPassword) {
    rError = "the password is too long";
    return false;
  }
  std::string aSealed;
  if (!tbe::SealSecret(aPlain, aSealed, rError)) return false;
  ConfigGroup aGroup(*pConfiguration, GroupOf(rName), false, false);
  return aGroup.WriteKey("Password",
                         String(aSealed.c_str(), static_cast<uint16_t>(aSealed.size())));
}

bool MailAccounts::OpenPassword(const String& rName, std::string& rPlain) {
  // Cleared before the checks, so an early return cannot leave the caller an older password.
  rPlain.clear();
  if (pConfiguration == nullptr || !IsAccountName(rName)) return false;
  ConfigGroup aGroup(*pConfiguration, GroupOf(rName), false, true);
  const String aSealed = aGroup.ReadKey("Password");
  return !aSealed.IsEmpty() && tbe::OpenSecret(Std(aSealed), rPlain);
}

String MailAccounts::GetUserAddress() {
  return pConfiguration ? pConfiguration->ReadValue(kUserAddress) : String();
}

void MailAccounts::SetUserAddress(const String& rAddress) {
  if (pConfiguration) pConfiguration->WriteValue(kUserAddress, rAddress);
}
