/*
 * Sends cache entries by SMTP and NNTP and fills folders from POP3 mailboxes and news groups. Send
 * checks the header items, sorts the recipients into targets, builds one message and delivers it
 * to each target not yet served, then keeps a copy. Fill fetches messages, skips those whose key
 * the folder's index already holds, and writes the others to numbered files with an index record.
 * The outcome goes into the entry's result, which both reset at the start. The entry's list of
 * served targets and the index's high water mark let a later attempt continue where an earlier one
 * stopped.
 */
#include "tavfrm/mailtransport.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "kotlib/stringitem.h"
#include "kutils/clock.h"
#include "kutils/date.h"
#include "kutils/filesystem.h"
#include "pelcharset.h"
#include "pelmessage.h"
#include "pelnntpclient.h"
#include "pelpop3client.h"
#include "pelsmtpclient.h"
#include "tavfrm/datetimeitem.h"
#include "tavfrm/mailaccounts.h"
#include "tavfrm/messagecacheentry.h"
#include "tavfrm/messagefiles.h"
#include "tavfrm/messagefolderindex.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messagemanager.h"
#include "tavfrm/messageurl.h"

namespace {

// A group is read this far back at most, whatever the server keeps.
constexpr uint32_t kMaxArticles = 500;

std::string Std(const String& r) { return std::string(r.GetStr(), r.Len()); }

bool HasLineBreak(const String& r) {
  return r.Search('\r') != STRING_NOTFOUND || r.Search('\n') != STRING_NOTFOUND;
}

// The pieces of an address list between its commas, a comma inside double quotes or
// parentheses not counting; each without blanks at its ends, empty ones left out.
std::vector<String> SplitList(const String& rText) {
  // Quotes and parentheses stay in the pieces: the text "A, B" x, y with the first two letters
  // quoted gives two pieces, because the comma inside the quotes does not split.
  std::vector<String> aPieces;
  String aPiece;
  bool bQuoted = false;
  int nDepth = 0;
  auto Flush = [&]() {
    aPiece.EraseLeadingChars(' ').EraseTrailingChars(' ');
    if (!aPiece.IsEmpty()) aPieces.push_back(aPiece);
    aPiece = String();
  };
  for (uint16_t n = 0; n < rText.Len(); ++n) {
    const char c = rText.GetChar(n);
    if (c == '"') bQuoted = !bQuoted;
    if (!bQuoted && c == '(') ++nDepth;
    // A stray closing parenthesis is not counted; a negative depth would keep later commas from
    // splitting.
    if (!bQuoted && c == ')' && nDepth > 0) --nDepth;
    if (c == ',' && !bQuoted && nDepth == 0) {
      Flush();
      continue;
    }
    aPiece += c;
  }
  // The last piece has no comma after it, so it is flushed here.
  Flush();
  return aPieces;
}

String Join(const std::vector<String>& rPieces) {
  String aText;
  for (const String& r : rPieces) {
    if (!aText.IsEmpty()) aText += ", ";
    aText += r;
  }
  return aText;
}

// One target of a send: an account and what goes to it.
struct Target {
  MailAccount aAccount;
  std::vector<String> aGroups;  // news
  // The prefix keeps a mail and a news target apart in the list of served targets: the SMTP
  // account "office" becomes "smtp:office". Send compares these texts with the keys already noted,
  // so changing their form would make served targets look new.
  String GetKey() const {
    return (aAccount.eProtocol == MailProtocol::Smtp ? String("smtp:") : String("nntp:")) +
           aAccount.aName;
  }
};

// MakePlan fills this from the recipient items. A text in aProblem means that the plan must not be
// carried out.
struct Plan {
  std::vector<String> aTo, aCc, aBcc;
  String aMailAccount;  // the account named by the mail recipients; empty: the default
  bool bMailNamed = false;
  std::vector<Target> aTargets;
  std::string aProblem;
};

// A mail recipient: its account (empty when it names none) and its address.
void TakeMailRecipient(const String& rToken, Plan& rPlan, std::vector<String>& rList) {
  // A token without the "mailto:" prefix is taken as the address itself and leaves the account
  // empty, which stands for the default account.
  String aAccount, aAddress = rToken;
  if (rToken.CompareIgnoreCase("mailto:", 7) == COMPARE_EQUAL) {
    const MessageUrl aUrl(rToken);
    aAddress = aUrl.GetPath();
    if (aUrl.HasAuthority()) aAccount = aUrl.GetHost();
    if (!aUrl.GetPort().IsEmpty() && !aUrl.GetPort().EqualsIgnoreCase("smtp"))
      rPlan.aProblem = "a mail recipient names another transport: " + Std(rToken);
  }
  // An empty address is dropped before it can settle the account for the other recipients.
  if (aAddress.IsEmpty()) return;
  // The flag tells "the default account was chosen" from "no recipient seen yet". A plain address
  // followed by one that names an account is therefore a conflict, as both go out through one
  // server.
  if (rPlan.bMailNamed && aAccount != rPlan.aMailAccount)
    rPlan.aProblem = "the mail recipients name two mail servers";
  rPlan.aMailAccount = aAccount;
  rPlan.bMailNamed = true;
  rList.push_back(aAddress);
}

bool TakeNewsRecipient(MailAccounts& rAccounts, const String& rToken, Plan& rPlan) {
  String aServer, aGroup = rToken;
  if (rToken.CompareIgnoreCase("news:", 5) == COMPARE_EQUAL) {
    const MessageUrl aUrl(rToken);
    aGroup = aUrl.GetPath();
    if (aUrl.HasAuthority()) aServer = aUrl.GetHost();
  }
  // A token without a group is skipped and does not fail the plan.
  if (aGroup.IsEmpty()) return true;
  MailAccount aAccount;
  // Only servers found in the configuration are accepted; a group that names no server goes to the
  // default news account.
  const bool bFound = aServer.IsEmpty() ? rAccounts.FindDefault(MailProtocol::Nntp, aAccount)
                                        : rAccounts.FindNewsServer(aServer, aAccount);
  if (!bFound) {
    rPlan.aProblem = "no configured news server for " + Std(rToken);
    return false;
  }
  // Groups on the same account are gathered in one target, so the article is posted once with all
  // of them in its header and not once per group.
  for (Target& r : rPlan.aTargets) {
    if (r.aAccount.eProtocol == MailProtocol::Nntp && r.aAccount.aName == aAccount.aName) {
      r.aGroups.push_back(aGroup);
      return true;
    }
  }
  rPlan.aTargets.push_back(Target{aAccount, {aGroup}});
  return true;
}

bool MakePlan(MailAccounts& rAccounts, const MessageItemSet& rItems, Plan& rPlan) {
  for (const String& r : SplitList(rItems.GetText(MESSAGE_ITEM_TO)))
    TakeMailRecipient(r, rPlan, rPlan.aTo);
  for (const String& r : SplitList(rItems.GetText(MESSAGE_ITEM_CC)))
    TakeMailRecipient(r, rPlan, rPlan.aCc);
  for (const String& r : SplitList(rItems.GetText(MESSAGE_ITEM_BCC)))
    TakeMailRecipient(r, rPlan, rPlan.aBcc);
  // Problems are noted while the mail recipients are read and looked at here, before an account is
  // looked up.
  if (!rPlan.aProblem.empty()) return false;
  if (rPlan.bMailNamed) {
    MailAccount aAccount;
    // The protocol is tested here only for a named account, since FindDefault already makes sure
    // of it.
    const bool bFound = rPlan.aMailAccount.IsEmpty()
                            ? rAccounts.FindDefault(MailProtocol::Smtp, aAccount)
                            : rAccounts.Find(rPlan.aMailAccount, aAccount) &&
                                  aAccount.eProtocol == MailProtocol::Smtp;
    if (!bFound) {
      rPlan.aProblem = "no configured mail server for " + Std(rPlan.aMailAccount);
      return false;
    }
    // To, Cc and Bcc share this single target. It is added before the news targets, so mail is
    // delivered first.
    rPlan.aTargets.push_back(Target{aAccount, {}});
  }
  for (const String& r : SplitList(rItems.GetText(MESSAGE_ITEM_NEWSGROUPS)))
    if (!TakeNewsRecipient(rAccounts, r, rPlan)) return false;
  if (rPlan.aTargets.empty()) rPlan.aProblem = "the message has no recipient";
  return rPlan.aProblem.empty();
}

// RFC 5322's date; the clock knows no zone, which "-0000" says.
String DateText(const DateTime& r) {
  static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const uint16_t nMonth = r.aDate.GetMonth();
  // The month is checked because it indexes the name table: month 3 reads index 2, "Mar". An
  // unusable date gives an empty text.
  if (!r.aDate.IsValid() || nMonth < 1 || nMonth > 12) return String();
  char a[64];
  std::snprintf(a, sizeof a, "%s, %02u %s %04u %02u:%02u:%02u -0000",
                kDays[r.aDate.GetDayOfWeek() % 7], r.aDate.GetDay(), kMonths[nMonth - 1],
                r.aDate.GetYear(), r.aTime.GetHour(), r.aTime.GetMin(), r.aTime.GetSec());
  return String(a);
}

DateTime Now() {
  const ClockReading r = ReadClock();
  return DateTime{Date(r.nDay, r.nMonth, r.nYear), Time(r.nHour, r.nMinute, r.nSecond)};
}

// The outgoing message: the entry's object (or an empty text) with the entry's header values
// and none of the fields a server adds on the way.
std::unique_ptr<PelMessage> BuildMessage(MessageManager& rManager, MessageItemSet& rItems,
                                         uint32_t nNumber, const Plan& rPlan) {
  std::unique_ptr<PelMessage> pMessage;
  if (PelMessage* pObject = rItems.GetMessage()) {
    // A copy is edited, so the header changes below do not touch the entry's own object.
    pMessage = pObject->Copy();
  } else {
    pMessage.reset(new (std::nothrow) PelMessage);
    // An entry without an object still goes out, as a plain text message with an empty body.
    if (pMessage) pMessage->SetField(PEL_CONTENT_TYPE, "text/plain");
  }
  if (!pMessage) return nullptr;
  // Newsgroups is cleared here too because it differs between targets; Deliver sets it for each.
  for (PelField e : {PEL_SENDER, PEL_RETURN_PATH, PEL_PATH, PEL_XREF, PEL_LINES, PEL_NEWSGROUPS})
    pMessage->SetField(e, String());
  String aFrom = rItems.GetText(MESSAGE_ITEM_FROM);
  // An entry without a sender falls back to the user's address from the configuration.
  if (aFrom.IsEmpty()) aFrom = rManager.GetMailService().GetSenderAddress();
  pMessage->SetField(PEL_FROM, aFrom);
  pMessage->SetField(PEL_TO, Join(rPlan.aTo));
  pMessage->SetField(PEL_CC, Join(rPlan.aCc));
  // The blind recipients are set on the message but do not reach the bytes sent, because Deliver
  // writes with bOmitBcc.
  pMessage->SetField(PEL_BCC, Join(rPlan.aBcc));
  pMessage->SetField(PEL_SUBJECT, rItems.GetText(MESSAGE_ITEM_SUBJECT));
  pMessage->SetField(PEL_REFERENCES, rItems.GetText(MESSAGE_ITEM_REFERENCES));
  const String aAnswered = rItems.GetText(MESSAGE_ITEM_ANSWERED_ID);
  pMessage->SetField(PEL_IN_REPLY_TO, aAnswered);

  // The date and the identifier are made once and kept, so that every target and the copy
  // sent carry the same.
  const DateTimeItem* pDate = rItems.GetItemOf<DateTimeItem>(MESSAGE_ITEM_DATE);
  const DateTime aDate = pDate ? pDate->GetValue() : Now();
  // Put back into the entry's items, so a later attempt finds the date and does not take the clock
  // again.
  if (!pDate) (void)rItems.Put(DateTimeItem(MESSAGE_ITEM_DATE, aDate));
  pMessage->SetField(PEL_DATE, DateText(aDate));
  String aId = rItems.GetText(MESSAGE_ITEM_ID);
  if (aId.IsEmpty()) {
    char a[64];
    // The identifier joins the date, the time without its last two digits, the entry's number and
    // the sender's domain. A time value of 9053000 becomes 090530.
    std::snprintf(a, sizeof a, "<%08u.%06d.%u@", aDate.aDate.GetDate(), aDate.aTime.GetTime() / 100,
                  nNumber);
    aId = String(a) + rManager.GetMailService().GetAddressText() + ">";
    (void)rItems.Put(StringItem(MESSAGE_ITEM_ID, aId));
  }
  pMessage->SetField(PEL_MESSAGE_ID, aId);
  return pMessage;
}

void Fail(MailTransferResult& r, PelTransportStatus e, std::string aNote) {
  r.eStatus = e;
  r.aNote = std::move(aNote);
}

bool Deliver(MessageManager& rManager, const Target& rTarget, PelMessage& rMessage,
             std::string& rSent, MailTransferResult& rResult) {
  // Set before anything can fail, so the result names the target concerned.
  rResult.aTarget = rTarget.aAccount.aName;
  PelWriteOptions aOptions;
  aOptions.bOmitBcc = true;
  std::string aBytes;
  PelTransportStatus e = PelTransportStatus::Ok;
  if (rTarget.aAccount.eProtocol == MailProtocol::Smtp) {
    std::string aSender;
    std::vector<std::string> aRecipients;
    // The same message object serves all targets, so each delivery sets this field anew: empty for
    // mail, the target's own groups for news.
    rMessage.SetField(PEL_NEWSGROUPS, String());
    rResult.eMessage = rMessage.GetEnvelope(aSender, aRecipients);
    if (rResult.eMessage == PelStatus::Ok) rResult.eMessage = rMessage.Write(aBytes, aOptions);
    // The message's own fault stays in eMessage, while the status reports it as a bad argument; no
    // connection has been made at this point.
    if (rResult.eMessage != PelStatus::Ok) {
      Fail(rResult, PelTransportStatus::BadArgument, "the message cannot be written");
      return false;
    }
    PelSmtpClient aClient(rTarget.aAccount.GetServer());
    e = aClient.SendBytes(aSender, aRecipients, aBytes);
    rResult.aReply = aClient.GetReply();
  } else {
    std::vector<String> aGroups = rTarget.aGroups;
    rMessage.SetField(PEL_NEWSGROUPS, Join(aGroups));
    rResult.eMessage = rMessage.Write(aBytes, aOptions);
    if (rResult.eMessage != PelStatus::Ok) {
      Fail(rResult, PelTransportStatus::BadArgument, "the article cannot be written");
      return false;
    }
    PelNntpClient aClient(rTarget.aAccount.GetServer());
    e = aClient.Open();
    if (e == PelTransportStatus::Ok) e = aClient.PostBytes(aBytes);
    // Taken before Close, so it is the reply to opening or posting and not to the closing.
    rResult.aReply = aClient.GetReply();
    // After a timeout the connection is not closed in the orderly way, which would mean talking to
    // a server that has stopped answering.
    if (e != PelTransportStatus::TimedOut) (void)aClient.Close();
  }
  rResult.eStatus = e;
  // Attempts that reached the transport are recorded whether they succeeded or not.
  rManager.Record("Send", rTarget.GetKey(), static_cast<uint32_t>(e));
  if (e != PelTransportStatus::Ok) return false;
  // Only the first delivery's bytes become the kept copy. When a message goes to mail and news in
  // one run, that is the mail form, without Newsgroups.
  if (rSent.empty()) rSent = std::move(aBytes);
  return true;
}

// FNV-1a over the bytes, as the key a message of a mailbox is known again by.
String KeyOf(const std::string& rBytes) {
  uint64_t nHash = 14695981039346656037ull;
  for (unsigned char c : rBytes) {
    nHash ^= c;
    nHash *= 1099511628211ull;
  }
  char a[40];
  // The length in hexadecimal stands before the hash: 300 bytes give a key starting "S12c.", and
  // an empty text gives "S0.cbf29ce484222325".
  std::snprintf(a, sizeof a, "S%zx.%016llx", rBytes.size(), static_cast<unsigned long long>(nHash));
  return String(a);
}

// Keeps a received message's bytes and its record; false when the bytes cannot be kept.
bool Keep(MessageFolderIndex& rIndex, const String& rDirectory, const String& rFolderUrl,
          bool bMailbox, const String& rKey, const std::string& rBytes) {
  // The number is used up only once the record is in the index. After a failure the next message
  // takes the same number and so the same path.
  const uint32_t nNumber = rIndex.nNextNumber;
  if (MessageFiles::WriteAll(
          MessageFiles::NumberedPath(rDirectory, nNumber, MessageFiles::kReceived), rBytes) != 0)
    return false;
  FolderIndexRecord aRecord;
  aRecord.nNumber = nNumber;
  aRecord.aKey = rKey;
  aRecord.pItems = MessageFolderIndex::NewItems();
  if (!aRecord.pItems) return false;
  // Number 7 follows a mailbox's URL directly, but a news folder's URL only after a slash.
  const String aLocation = rFolderUrl + (bMailbox ? String() : String("/")) + String(nNumber);
  bool bOk = aRecord.pItems->Put(StringItem(MESSAGE_ITEM_LOCATION, aLocation));
  // The header items, when the bytes read as a message; bytes that do not are kept all the same.
  PelMessage aMessage;
  if (aMessage.ReadBytes(reinterpret_cast<const uint8_t*>(rBytes.data()),
                         static_cast<uint32_t>(rBytes.size())) == PelStatus::Ok) {
    const struct {
      uint16_t nWhich;
      PelField eField;
    } aFields[] = {{MESSAGE_ITEM_SUBJECT, PEL_SUBJECT},
                   {MESSAGE_ITEM_FROM, PEL_FROM},
                   {MESSAGE_ITEM_TO, PEL_TO},
                   {MESSAGE_ITEM_CC, PEL_CC},
                   {MESSAGE_ITEM_NEWSGROUPS, PEL_NEWSGROUPS},
                   {MESSAGE_ITEM_ID, PEL_MESSAGE_ID},
                   {MESSAGE_ITEM_REFERENCES, PEL_REFERENCES}};
    for (const auto& r : aFields) {
      String aText = aMessage.GetField(r.eField);
      // Identifiers are kept as the wire writes them, in angle brackets, as answers quote them.
      if (r.eField == PEL_MESSAGE_ID && !aText.IsEmpty() && aText.GetChar(0) != '<')
        aText = "<" + aText + ">";
      // Empty fields get no item. Once a Put has failed, bOk stays false and the remaining ones
      // are not tried.
      if (!aText.IsEmpty()) bOk = bOk && aRecord.pItems->Put(StringItem(r.nWhich, aText));
    }
    Date aDate(0u);
    Time aTime(0);
    if (aMessage.GetDateTime(aDate, aTime))
      bOk = bOk && aRecord.pItems->Put(DateTimeItem(MESSAGE_ITEM_DATE, aDate, aTime));
  }
  // A record with an item missing is not added, so the index holds only complete ones.
  if (!bOk) return false;
  rIndex.aRecords.push_back(std::move(aRecord));
  rIndex.nNextNumber = nNumber + 1;
  return true;
}

}  // namespace

bool MailTransport::Send(MessageManager& rManager, MessageCacheEntry& rEntry) {
  MailTransferResult& rResult = rEntry.aResult;
  rResult = MailTransferResult();
  // An entry already sent counts as a success, with the fresh result and no further delivery.
  if (rEntry.IsSent()) return true;
  MessageItemSet& rItems = rEntry.GetItemSet();
  // Header values and addresses reach the message only without line breaks.
  for (uint16_t nWhich : {MESSAGE_ITEM_FROM, MESSAGE_ITEM_TO, MESSAGE_ITEM_CC, MESSAGE_ITEM_BCC,
                          MESSAGE_ITEM_NEWSGROUPS, MESSAGE_ITEM_SUBJECT, MESSAGE_ITEM_ID,
                          MESSAGE_ITEM_ANSWERED_ID, MESSAGE_ITEM_REFERENCES}) {
    // A break inside a value would end its header line and let the rest be read as a field of its
    // own.
    if (HasLineBreak(rItems.GetText(nWhich))) {
      rResult.eMessage = PelStatus::BadHeader;
      Fail(rResult, PelTransportStatus::BadArgument,
           "a line break in item " + std::to_string(nWhich));
      rManager.Record("Send", rEntry.GetUrl(), static_cast<uint32_t>(rResult.eStatus));
      return false;
    }
  }
  Plan aPlan;
  // The whole plan is settled before any delivery, so an unknown server or a missing recipient
  // stops the send before part of it has gone out.
  if (!MakePlan(rManager.GetAccounts(), rItems, aPlan)) {
    Fail(rResult, PelTransportStatus::BadArgument, aPlan.aProblem);
    rManager.Record("Send", rEntry.GetUrl(), static_cast<uint32_t>(rResult.eStatus));
    return false;
  }
  std::unique_ptr<PelMessage> pMessage = BuildMessage(rManager, rItems, rEntry.nNumber, aPlan);
  if (!pMessage) {
    Fail(rResult, PelTransportStatus::BadArgument, "no memory for the message");
    return false;
  }

  std::string aSent;
  for (const Target& r : aPlan.aTargets) {
    const String aKey = r.GetKey();
    // Targets served in an earlier attempt are passed over. If mail went out and the news post
    // failed, the next Send only posts.
    if (std::find(rEntry.aSentTo.begin(), rEntry.aSentTo.end(), aKey) != rEntry.aSentTo.end())
      continue;
    // The first failure ends the send; the targets after it wait for the next attempt.
    if (!Deliver(rManager, r, *pMessage, aSent, rResult)) {
      // What was handed over stays noted, so that no target gets the message twice.
      if (rEntry.GetKind() == MessageEntryKind::OutboxMessage) (void)rEntry.StoreRecord();
      return false;
    }
    // Noted only after the delivery succeeded, because a key in this list means the target is
    // never tried again.
    rEntry.aSentTo.push_back(aKey);
  }
  // From here on Send returns true; trouble with the copy shows only in bStored and the note.
  rEntry.nState |= MessageCacheEntry::kSent;

  // The copy of what went; the send stands whether or not it can be kept.
  const uint32_t nNumber =
      rEntry.GetKind() == MessageEntryKind::OutboxMessage ? rEntry.nNumber : rManager.NextNumber();
  // An outbox message keeps its number for the copy, other entries take a new one. The file is
  // written only when the directory exists, and WriteAll answers 0 for success.
  const bool bKept =
      MessageManager::MakeDirectories(rManager.GetSentDirectory()) &&
      MessageFiles::WriteAll(
          MessageFiles::NumberedPath(rManager.GetSentDirectory(), nNumber, MessageFiles::kReceived),
          aSent) == 0;
  if (rEntry.GetKind() == MessageEntryKind::OutboxMessage) {
    // Out of the outbox once the copy is kept; else its record keeps it, marked sent.
    const bool bOut = bKept ? rEntry.Remove() : rEntry.StoreRecord() == 0;
    // For an outbox message both steps count: the copy must be kept and the entry must have left
    // the outbox.
    rResult.bStored = bKept && bOut;
  } else {
    rResult.bStored = bKept;
  }
  if (!rResult.bStored) rResult.aNote = "sent, but the copy could not be kept";
  rManager.Record("Sent", rEntry.GetUrl(), rResult.bStored ? 1 : 0);
  return true;
}

bool MailTransport::Fill(MessageManager& rManager, MessageCacheEntry& rFolder) {
  MailTransferResult& rResult = rFolder.aResult;
  rResult = MailTransferResult();
  MailAccounts& rAccounts = rManager.GetAccounts();
  MailAccount aAccount;
  if (!rAccounts.Find(rFolder.aAccount, aAccount)) {
    Fail(rResult, PelTransportStatus::CannotConnect, "the folder's account is not configured");
    return false;
  }
  rResult.aTarget = aAccount.aName;
  if (!MessageManager::MakeDirectories(rFolder.aDirectory)) {
    rResult.bStored = false;
    // The status stays Ok because the transport was not involved; the failure is carried by
    // bStored and the return value.
    Fail(rResult, PelTransportStatus::Ok, "the folder's directory cannot be made");
    return false;
  }
  MessageFolderIndex& rIndex = rFolder.aIndex;
  const bool bMailbox = rFolder.IsMailbox();
  // Remembered so that the number of added messages can be worked out at the end, even when the
  // loop stops early.
  const size_t nBefore = rIndex.aRecords.size();
  PelTransportStatus e = PelTransportStatus::Ok;

  auto Known = [&](const String& rKey) {
    return std::any_of(rIndex.aRecords.begin(), rIndex.aRecords.end(),
                       [&](const FolderIndexRecord& r) { return r.aKey == rKey; });
  };
  // A false answer means the disk or index failed, not the server. It ends the fetching loop while
  // the transport status stays Ok.
  auto Take = [&](const String& rKey, const std::string& rBytes) {
    if (!Keep(rIndex, rFolder.aDirectory, rFolder.GetUrl(), bMailbox, rKey, rBytes)) {
      rResult.bStored = false;
      return false;
    }
    return true;
  };

  // The account's protocol and the kind of folder must agree: POP3 fills only mailboxes, NNTP only
  // the other folders.
  if (aAccount.eProtocol == MailProtocol::Pop3 && bMailbox) {
    std::string aPassword;
    (void)rAccounts.OpenPassword(aAccount.aName, aPassword);
    PelPop3Client aClient(PelAccount{aAccount.GetServer(), Std(aAccount.aUser), aPassword});
    std::fill(aPassword.begin(), aPassword.end(), '\0');
    std::vector<PelPop3Entry> aList;
    e = aClient.Open();
    if (e == PelTransportStatus::Ok) e = aClient.List(aList);
    for (size_t n = 0; e == PelTransportStatus::Ok && n < aList.size(); ++n) {
      std::string aBytes;
      e = aClient.Retrieve(aList[n].nNumber, aBytes);
      if (e != PelTransportStatus::Ok) break;
      // The key comes from the content, so a message must be fetched before it can be recognised.
      // Nothing here deletes from the server, so messages from earlier fills are met again and
      // skipped.
      const String aKey = KeyOf(aBytes);
      if (!Known(aKey) && !Take(aKey, aBytes)) break;
    }
    rResult.aReply = aClient.GetReply();
    if (e != PelTransportStatus::TimedOut) (void)aClient.Close();
  } else if (aAccount.eProtocol == MailProtocol::Nntp && !bMailbox) {
    // The group to read is the path part of the folder's own URL.
    const String aGroup = MessageUrl(rFolder.GetUrl()).GetPath();
    PelNntpClient aClient(aAccount.GetServer());
    PelNntpGroup aInfo;
    e = aClient.Open();
    if (e == PelTransportStatus::Ok) e = aClient.Group(Std(aGroup), aInfo);
    // An empty range, or a last article not above the high water mark, means there is nothing new
    // to fetch.
    if (e == PelTransportStatus::Ok && aInfo.nLast >= aInfo.nFirst &&
        aInfo.nLast > rIndex.nHighWater) {
      // With first 100, mark 250 and last 900 reading would start at 251. That is 650 articles, so
      // the next line moves the start to 401, leaving 401 to 900, exactly 500.
      uint32_t nFrom = std::max(aInfo.nFirst, rIndex.nHighWater + 1);
      if (aInfo.nLast - nFrom >= kMaxArticles) nFrom = aInfo.nLast - kMaxArticles + 1;
      for (uint32_t n = nFrom; n <= aInfo.nLast; ++n) {
        std::string aBytes;
        e = aClient.Article(n, aBytes);
        // An article the server no longer has is passed over.
        if (e == PelTransportStatus::Refused) {
          // The refusal is turned back into Ok so the loop goes on, and the mark moves past the
          // article so the next fill does not ask for it again.
          e = PelTransportStatus::Ok;
          rIndex.nHighWater = n;
          continue;
        }
        if (e != PelTransportStatus::Ok) break;
        // Within a group the article number is the key, so an article already indexed is known by
        // it.
        const String aKey(n);
        if (!Known(aKey) && !Take(aKey, aBytes)) break;
        // Reached only when the article is in the index. After a failed store the mark stays below
        // it, and the next fill asks for it again.
        rIndex.nHighWater = n;
      }
    }
    rResult.aReply = aClient.GetReply();
    if (e != PelTransportStatus::TimedOut) (void)aClient.Close();
  } else {
    Fail(rResult, PelTransportStatus::BadArgument, "the account does not fill such a folder");
    return false;
  }
  rResult.eStatus = e;
  rResult.nAdded = static_cast<uint32_t>(rIndex.aRecords.size() - nBefore);
  // Saved even after a transport failure, so the messages already fetched and the mark are not
  // lost.
  if (rFolder.SaveIndex() != 0) rResult.bStored = false;
  rManager.Record("Fill", rFolder.GetUrl(), rResult.nAdded);
  // Success needs both halves: the server answered to the end, and the messages and the index
  // could be kept.
  return e == PelTransportStatus::Ok && rResult.bStored;
}
