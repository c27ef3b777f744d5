/*
 * Turns locations into cache entries and keeps at most one live entry for each location it
 * resolves. GetEntry first looks among the live entries, then parses the location, checks it
 * against the configured accounts and builds the entry from the outbox record or the folder index.
 * Entries and parts are held here as plain pointers without ownership: Make and AddPart list them,
 * Forget and RemovePart take them off. Callers hold the counted references, and a folder's message
 * holds its folder.
 */
#include "tavfrm/messagemanager.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "kotlib/stringitem.h"
#include "kutils/filesystem.h"
#include "kutils/stream.h"
#include "tavfrm/calllog.h"
#include "tavfrm/messagecachepart.h"
#include "tavfrm/messagefactory.h"
#include "tavfrm/messagefiles.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messageurl.h"

namespace {

constexpr const char* kOutboxUrl = "out:///~";
// How many directories a folder's location may try when others' hashes took its own.
constexpr uint32_t kProbes = 16;
// The longest group name accepted, in characters.
constexpr uint16_t kMaxGroup = 200;

std::string Std(const String& r) { return std::string(r.GetStr(), r.Len()); }

// A decimal number of at most nine digits; 0 for anything else (no file has number 0).
uint32_t NumberOf(const String& rText) {
  // Nine digits reach 999999999 at most, which fits in 32 bits, so the conversion cannot overflow.
  // Leading zeros are accepted: "007" gives 7.
  if (rText.IsEmpty() || rText.Len() > 9) return 0;
  for (uint16_t n = 0; n < rText.Len(); ++n)
    if (rText.GetChar(n) < '0' || rText.GetChar(n) > '9') return 0;
  return rText.ToUInt32();
}

// A slash would be taken for the separator before the article number, and a comma separates groups
// in a news header; blanks, control characters and bytes from 127 up are refused as well.
bool IsGroupName(const String& rName) {
  if (rName.IsEmpty() || rName.Len() > kMaxGroup) return false;
  for (uint16_t n = 0; n < rName.Len(); ++n) {
    const auto c = static_cast<unsigned char>(rName.GetChar(n));
    if (c <= ' ' || c >= 127 || c == '/' || c == ',') return false;
  }
  return true;
}

// Works on a copy, so the caller's text keeps its case.
String Lower(const String& r) {
  String a(r);
  return a.Lower();
}

// The highest file number among the directory's files of that extension.
uint32_t HighestNumber(const String& rDirectory, const char* pExtension) {
  std::vector<DirEntry> aFiles;
  uint32_t nHighest = 0;
  if (!ListDirectory(rDirectory, String("*") + pExtension, aFiles)) return 0;
  for (const DirEntry& r : aFiles) {
    const uint16_t nDot = r.aName.Search('.');
    // A name that is not a plain number counts as 0 and so never raises the result; "12.MSG"
    // counts as 12.
    nHighest = std::max(nHighest, NumberOf(r.aName.Copy(0, nDot)));
  }
  return nHighest;
}

}  // namespace

// Members are built in the order of their declaration, so aService gets this manager before
// aEntries, aParts and aList exist and must not use them while it is being constructed.
MessageManager::MessageManager(const String& rCacheFolder, ConfigManager* pConfig, CallLog* pLog)
    : aFolder(rCacheFolder), aAccounts(pConfig), pCallLog(pLog), aService(*this) {}

MessageManager::~MessageManager() {
  // The list gives up its folder reference first; the loop then detaches the entries still listed,
  // so that they do not point to a manager that is gone.
  aList.SetFolder(nullptr);
  for (MessageCacheEntry* p : aEntries) p->pManager = nullptr;
}

void MessageManager::Record(const char* pStep, const String& rText, uint32_t nValue) const {
  if (pCallLog != nullptr) pCallLog->RecordText(pStep, Std(rText), nValue);
}

// An existing path succeeds only if it is a directory; a file of that name gives false.
bool MessageManager::MakeDirectories(const String& rDirectory) {
  FileStatus aStatus;
  if (GetFileStatus(rDirectory, aStatus)) return aStatus.bDirectory;
  for (uint16_t n = 1; n < rDirectory.Len(); ++n) {
    // For "C:\A\B" the backslash after the colon is skipped, since the root cannot be made; the
    // next one makes "C:\A", and the full path follows after the loop.
    if (rDirectory.GetChar(n) != '\\' || rDirectory.GetChar(n - 1) == ':') continue;
    const String aAbove = rDirectory.Copy(0, n);
    if (!FileExists(aAbove)) MakeDirectory(aAbove);
  }
  MakeDirectory(rDirectory);
  // Results of the single steps are not looked at; what stands on the disk at the end decides.
  return GetFileStatus(rDirectory, aStatus) && aStatus.bDirectory;
}

String MessageManager::GetOutboxDirectory() const { return aFolder + "\\OUTBOX"; }

String MessageManager::GetSentDirectory() const { return aFolder + "\\SENT"; }

// The name is derived from the location alone, so a folder finds its directory again in a later
// run. Changing the hash or the form of the location would send existing folders to other
// directories.
String MessageManager::FolderDirectory(const String& rUrl, uint32_t nProbe) const {
  // This is the 32-bit FNV-1a hash: each byte is mixed in before the multiplication, and overflow
  // wraps as unsigned arithmetic does.
  uint32_t nHash = 2166136261u;
  for (uint16_t n = 0; n < rUrl.Len(); ++n) {
    nHash ^= static_cast<unsigned char>(rUrl.GetChar(n));
    nHash *= 16777619u;
  }
  char a[16];
  // The mask keeps 28 bits, exactly seven hexadecimal digits. Hash 1234567F gives F234567F for
  // probe 0 and F2345680 for probe 1.
  std::snprintf(a, sizeof a, "\\F%07X", (nHash + nProbe) & 0x0FFFFFFFu);
  return aFolder + String(a);
}

MessageCacheEntry* MessageManager::Find(const String& rUrl) const {
  // Loose entries have an empty location; without this check one caller could be handed another's.
  if (rUrl.IsEmpty()) return nullptr;
  for (MessageCacheEntry* p : aEntries)
    if (p->aUrl == rUrl) return p;
  return nullptr;
}

void MessageManager::Forget(const MessageCacheEntry& rEntry) {
  const auto it = std::find(aEntries.begin(), aEntries.end(), &rEntry);
  if (it != aEntries.end()) aEntries.erase(it);
}

// Returns the first reference to the new entry. Each entry is listed, a loose one too, so that the
// destructor can detach it.
CountedRef<MessageCacheEntry> MessageManager::Make(MessageEntryKind eKind, const String& rUrl) {
  MessageItemSet* pItems = MessageItemSet::Create();
  if (pItems == nullptr) return {};
  auto* pEntry = new (std::nothrow) MessageCacheEntry(this, eKind, rUrl, pItems);
  if (pEntry == nullptr) {
    pItems->Release();  // never referenced: this ends it
    return {};
  }
  aEntries.push_back(pEntry);
  return CountedRef<MessageCacheEntry>(pEntry);
}

CountedRef<MessageCacheEntry> MessageManager::NewEntry() {
  return Make(MessageEntryKind::Loose, String());
}

MessageFactory* MessageManager::CreateFactory() const { return new (std::nothrow) MessageFactory; }

// Each kind of location is rebuilt in one fixed form before it is looked up again, so different
// spellings lead to the same entry. A request answered by a live entry under the given text, or by
// a loose entry, returns early and is not recorded.
CountedRef<MessageCacheEntry> MessageManager::GetEntry(const String& rUrl) {
  const String aUrl = MessageUrl::StripCachePrefix(rUrl);
  if (aUrl.IsEmpty()) return NewEntry();
  if (MessageCacheEntry* p = Find(aUrl)) return CountedRef<MessageCacheEntry>(p);
  const MessageUrl aLocation(aUrl);
  CountedRef<MessageCacheEntry> pFound;
  MailAccount aAccount;
  switch (aLocation.GetKind()) {
    case MESSAGE_URL_OUT:
      if (aLocation.GetPath() == "~") {
        pFound = Make(MessageEntryKind::Outbox, kOutboxUrl);
        if (pFound) pFound->aDirectory = GetOutboxDirectory();
      } else if (const uint32_t n = NumberOf(aLocation.GetPath())) {
        pFound = GetOutboxMessage(n, false);
      }
      break;
    case MESSAGE_URL_POP3: {
      if (!aLocation.HasAuthority() ||
          !aAccounts.FindMailbox(aLocation.GetUser(), aLocation.GetHost(), aAccount))
        break;
      // The host is put in lower case because the folder is found, and its directory hashed, by
      // this exact text; the user's case is kept. A port in the request is left out.
      const String aFolderUrl =
          "pop3://" + aLocation.GetUser() + "@" + Lower(aLocation.GetHost()) + "/";
      CountedRef<MessageCacheEntry> pFolder = GetFolder(aFolderUrl, aAccount);
      // No path means the mailbox itself. A path that is not a usable number leaves pFound empty,
      // as does a number the folder does not have.
      if (!pFolder || aLocation.GetPath().IsEmpty()) {
        pFound = pFolder;
      } else if (const uint32_t n = NumberOf(aLocation.GetPath())) {
        pFound = GetFolderMessage(*pFolder, n);
      }
      break;
    }
    case MESSAGE_URL_NEWS: {
      const String aGroup = aLocation.GetPath().GetToken(0, '/');
      // "GROUP" has one token and means the group; "GROUP/12" has two and means article 12. More
      // than two are refused.
      const uint16_t nTokens = aLocation.GetPath().GetTokenCount('/');
      if (!aLocation.HasAuthority() || !IsGroupName(aGroup) || nTokens > 2 ||
          !aAccounts.FindNewsServer(aLocation.GetHost(), aAccount))
        break;
      const String aFolderUrl = "news://" + Lower(aLocation.GetHost()) + "/" + aGroup;
      CountedRef<MessageCacheEntry> pFolder = GetFolder(aFolderUrl, aAccount);
      if (!pFolder || nTokens == 1) {
        pFound = pFolder;
      } else if (const uint32_t n = NumberOf(aLocation.GetPath().GetToken(1, '/'))) {
        pFound = GetFolderMessage(*pFolder, n);
      }
      break;
    }
    default: break;
  }
  Record("Entry", aUrl, pFound ? 1 : 0);
  return pFound;
}

// With bNew the entry starts from nothing but its location and no file is looked for; otherwise
// its record must exist and be readable. On failure the local reference, the only one, is dropped.
CountedRef<MessageCacheEntry> MessageManager::GetOutboxMessage(uint32_t nNumber, bool bNew) {
  const String aUrl = String("out:///") + String(nNumber);
  if (MessageCacheEntry* p = Find(aUrl)) return CountedRef<MessageCacheEntry>(p);
  CountedRef<MessageCacheEntry> pEntry = Make(MessageEntryKind::OutboxMessage, aUrl);
  if (!pEntry) return {};
  pEntry->nNumber = nNumber;
  pEntry->aDirectory = GetOutboxDirectory();
  if (bNew) {
    if (!pEntry->pItems->Put(StringItem(MESSAGE_ITEM_LOCATION, aUrl))) return {};
  } else if (!FileExists(pEntry->GetFilePath(MessageFiles::kRecord)) || !pEntry->ReadRecord()) {
    return {};
  }
  return pEntry;
}

// The directories are scanned on the first call only; later calls count on from there. With 4 the
// highest in the outbox and 9 among the sent copies, the first number is 10.
uint32_t MessageManager::NextNumber() {
  if (nNextOutbox == 0) {
    nNextOutbox = std::max(HighestNumber(GetOutboxDirectory(), MessageFiles::kRecord),
                           HighestNumber(GetSentDirectory(), MessageFiles::kReceived)) +
                  1;
  }
  // A number whose entry is alive (made, not yet committed) is not given twice.
  while (Find(String("out:///") + String(nNextOutbox)) != nullptr) ++nNextOutbox;
  return nNextOutbox++;
}

CountedRef<MessageCacheEntry> MessageManager::NewOutboxMessage() {
  CountedRef<MessageCacheEntry> pEntry = GetOutboxMessage(NextNumber(), true);
  if (pEntry) Record("NewMessage", pEntry->aUrl);
  return pEntry;
}

// The location must already be in its fixed form, since it is both the key of the entry and the
// source of the directory name.
CountedRef<MessageCacheEntry> MessageManager::GetFolder(const String& rUrl,
                                                        const MailAccount& rAccount) {
  if (MessageCacheEntry* p = Find(rUrl)) return CountedRef<MessageCacheEntry>(p);
  CountedRef<MessageCacheEntry> pFolder = Make(MessageEntryKind::Folder, rUrl);
  if (!pFolder) return {};
  pFolder->aAccount = rAccount.aName;
  // Set before the probing, because LoadIndex has to tell this folder's index from another's.
  pFolder->aIndex.aLocation = rUrl;
  // The first directory that holds this folder's index or none; one whose index is another
  // folder's, or cannot be read, is left alone.
  bool bPlaced = false;
  for (uint32_t nProbe = 0; nProbe < kProbes && !bPlaced; ++nProbe) {
    pFolder->aDirectory = FolderDirectory(rUrl, nProbe);
    bPlaced = pFolder->LoadIndex();
  }
  // After 16 refused directories the folder is given up rather than placed over another one's
  // files.
  if (!bPlaced) return {};
  // The texts are held by reference, which is enough because rAccount and rUrl outlive the loop.
  // The mail and news accounts are each stored under two ids.
  const struct {
    uint16_t nWhich;
    const String& rText;
  } aItems[] = {{FOLDER_ITEM_ACCOUNT, rAccount.aName},
                {FOLDER_ITEM_MAIL_ACCOUNT, rAccount.aMailAccount},
                {FOLDER_ITEM_NEWS_ACCOUNT, rAccount.aNewsAccount},
                {FOLDER_ITEM_SENDER, rAccount.aSender},
                {FOLDER_ITEM_FURTHER, rAccount.aFurther},
                {FOLDER_ITEM_OBJECT_MAIL_ACCOUNT, rAccount.aMailAccount},
                {FOLDER_ITEM_OBJECT_NEWS_ACCOUNT, rAccount.aNewsAccount},
                {MESSAGE_ITEM_LOCATION, rUrl}};
  for (const auto& r : aItems)
    if (!pFolder->pItems->Put(StringItem(r.nWhich, r.rText))) return {};
  return pFolder;
}

CountedRef<MessageCacheEntry> MessageManager::GetFolderMessage(MessageCacheEntry& rFolder,
                                                               uint32_t nNumber) {
  const String aUrl =
      rFolder.aUrl + (rFolder.IsMailbox() ? String() : String("/")) + String(nNumber);
  if (MessageCacheEntry* p = Find(aUrl)) return CountedRef<MessageCacheEntry>(p);
  // Points into the folder's records, so these must not change before the items are copied below.
  // If a number occurs twice, the later record is used.
  const FolderIndexRecord* pRecord = nullptr;
  for (const FolderIndexRecord& r : rFolder.aIndex.aRecords)
    if (r.nNumber == nNumber) pRecord = &r;
  if (pRecord == nullptr) return {};
  CountedRef<MessageCacheEntry> pEntry = Make(MessageEntryKind::FolderMessage, aUrl);
  if (!pEntry) return {};
  // The message keeps its folder alive for as long as it holds this reference.
  pEntry->pFolder.Reset(&rFolder);
  pEntry->nNumber = nNumber;
  if (!pEntry->pItems->Replace(*pRecord->pItems)) return {};
  // A message whose bytes cannot be read keeps its header items; its result says why.
  (void)pEntry->FetchMessage();
  return pEntry;
}

// The part is not owned: it has to be removed before it ends, or the list would keep a dangling
// pointer.
void MessageManager::AddPart(MessageCachePart& rPart) { aParts.push_back(&rPart); }

void MessageManager::RemovePart(const MessageCachePart& rPart) {
  const auto it = std::find(aParts.begin(), aParts.end(), &rPart);
  if (it != aParts.end()) aParts.erase(it);
}

const MessageCachePart* MessageManager::FindPart(const String& rUrl) const {
  // Searched from the back, so a newer part hides an older one of the same location, which answers
  // again once the newer is removed.
  for (auto it = aParts.rbegin(); it != aParts.rend(); ++it)
    if ((*it)->GetUrl() == rUrl) return *it;
  return nullptr;
}

std::unique_ptr<Stream> MessageManager::OpenPart(const String& rUrl) const {
  const MessageCachePart* p = FindPart(rUrl);
  return p ? p->OpenStream() : nullptr;
}
