// The message cache without servers: item sets and their requests, the stored message file
// that the message-document writer makes and the stored reference that reads it back, the
// folder index, the message list's fifteen operations, the folder chains, the cache parts and
// the mail service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kotlib/boolitem.h"
#include "kotlib/listener.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "kutils/memorystream.h"
#include "mailfixture.h"
#include "pelmessage.h"
#include "tavfrm/configstore.h"
#include "tavfrm/datetimeitem.h"
#include "tavfrm/idhint.h"
#include "tavfrm/messagecachepart.h"
#include "tavfrm/messagedocumentwriter.h"
#include "tavfrm/messagefactory.h"
#include "tavfrm/messagefiles.h"
#include "tavfrm/messagefolderindex.h"
#include "tavfrm/messageitem.h"
#include "tavfrm/messageitemhint.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messagemanager.h"
#include "tavfrm/messagerequestitem.h"
#include "tavfrm/messagestorecontext.h"
#include "tavfrm/messageurl.h"
#include "tavfrm/storedmessagereference.h"
#include "tavfrm/voiditem.h"

namespace {

using MessageCacheTest = MailTest;

// What a listener heard: "item N" or "hint N".
class HintRecorder : public Listener {
 public:
  // Hints of other types leave no entry, so the exact lists that the tests compare cover item
  // hints and id hints alone, in the order they arrived.
  void Notify(Broadcaster&, const Hint& rHint) override {
    if (rHint.IsA(MessageItemHint::StaticType()))
      aHeard.push_back("item " + std::to_string(static_cast<const MessageItemHint&>(rHint).GetWhich()));
    else if (rHint.IsA(IdHint::StaticType()))
      aHeard.push_back("hint " + std::to_string(static_cast<const IdHint&>(rHint).GetId()));
  }
  std::vector<std::string> aHeard;
};

// Copies from the start of the buffer up to its end, wherever the stream's position stands, so it
// can be called straight after writing without a seek.
std::vector<uint8_t> Bytes(const MemoryStream& r) {
  return std::vector<uint8_t>(r.GetBuffer(), r.GetBuffer() + r.GetEnd());
}

TEST_F(MessageCacheTest, AnItemSetTellsItsListenersAndTheOutboxAnswersItsRequest) {
  CountedRef<MessageCacheEntry> pOutbox = Manager().GetEntry(".cache:out:///~");
  ASSERT_TRUE(pOutbox);
  EXPECT_EQ(pOutbox->GetKind(), MessageEntryKind::Outbox);
  EXPECT_EQ(Manager().GetEntry("out:///~").Get(), pOutbox.Get()) << "one entry per location";

  // A request travels as an item: it is put into the outbox's item set, and Put returns the
  // answer, which carries the new entry as its result and still holds the arguments. A null return
  // means that nobody answered.
  MessageRequestItem aRequest(MESSAGE_ITEM_NEW_MESSAGE);
  ASSERT_TRUE(aRequest.AddArgument(UInt16Item(MESSAGE_ITEM_NEW_KIND, 0)));
  const auto* pAnswer =
      dynamic_cast<const MessageRequestItem*>(pOutbox->GetItemSet().Put(aRequest));
  ASSERT_NE(pAnswer, nullptr);
  // Holding the result in a counted reference keeps the new message usable for the rest of the
  // test, after the answer item is no longer looked at.
  CountedRef<MessageCacheEntry> pEntry(pAnswer->GetResult());
  ASSERT_TRUE(pEntry);
  EXPECT_EQ(pEntry->GetKind(), MessageEntryKind::OutboxMessage);
  EXPECT_NE(pAnswer->GetArgument(MESSAGE_ITEM_NEW_KIND), nullptr);
  EXPECT_FALSE(pOutbox->GetItemSet().HasItem(MESSAGE_ITEM_NEW_MESSAGE)) << "answered, not kept";

  HintRecorder aListener;
  MessageItemSet& rItems = pEntry->GetItemSet();
  ASSERT_TRUE(aListener.StartListening(rItems));
  const PoolItem* pPut = rItems.Put(StringItem(MESSAGE_ITEM_SUBJECT, "Hi"));
  ASSERT_NE(pPut, nullptr);
  EXPECT_EQ(rItems.GetText(MESSAGE_ITEM_SUBJECT), String("Hi"));
  EXPECT_TRUE(rItems.ClearItem(MESSAGE_ITEM_SUBJECT));
  EXPECT_FALSE(rItems.ClearItem(MESSAGE_ITEM_SUBJECT));
  // An id the set does not take gives null and tells the listener nothing, as the list of heard
  // hints below confirms.
  EXPECT_EQ(rItems.Put(StringItem(700, "outside")), nullptr);
  EXPECT_TRUE(pEntry->Fetch()) << "an outbox message not committed yet has nothing to read";
  // The two "item 526" entries come from the Put and the first ClearItem of the subject. The
  // second ClearItem and the refused id 700 changed nothing and so sent nothing, and "hint 11"
  // comes from Fetch.
  EXPECT_EQ(aListener.aHeard, (std::vector<std::string>{"item 526", "item 526", "hint 11"}));

  // Requests go to the entry that answers them: none of these does.
  EXPECT_EQ(pOutbox->GetItemSet().Put(VoidItem(MESSAGE_ITEM_SEND)), nullptr);
  EXPECT_EQ(rItems.Put(aRequest), nullptr);
  // An entry from NewEntry has no location in the cache. Its Commit still reports 0, so a result
  // of 0 alone does not prove that something was stored.
  CountedRef<MessageCacheEntry> pLoose = Manager().NewEntry();
  ASSERT_TRUE(pLoose);
  EXPECT_EQ(pLoose->GetItemSet().Commit(), 0u) << "a loose entry keeps nothing";
  EXPECT_EQ(pLoose->GetItemSet().Put(aRequest), nullptr);
}

TEST_F(MessageCacheTest, TheDocumentWriterAndTheStoredReferenceReadBackTheirOwnOutput) {
  CountedRef<MessageCacheEntry> pEntry = NewOutboxMessage();
  ASSERT_TRUE(pEntry);
  Fill(*pEntry, {{MESSAGE_ITEM_FROM, "Bob <bob@example.com>"},
                 {MESSAGE_ITEM_TO, "you@example.org"},
                 {MESSAGE_ITEM_SUBJECT, "M\xFCller"}},
       "body \xE4\r\n");
  MessageItemSet& rItems = pEntry->GetItemSet();
  ASSERT_NE(rItems.Put(BoolItem(MESSAGE_ITEM_KEPT, true)), nullptr);
  ASSERT_NE(rItems.Put(BoolItem(MESSAGE_ITEM_IN_USE, true)), nullptr);
  // A leap day with seconds that are neither zero nor a round number shows a loss in the day, the
  // month or the time when the value is read back.
  ASSERT_NE(rItems.Put(DateTimeItem(MESSAGE_ITEM_DATE, Date(29, 2, 2000), Time(23, 59, 58))), nullptr);

  MemoryStream aFile;
  ASSERT_EQ(MessageDocumentWriter::Write(aFile, rItems), 0u);
  // The head as the message document reads it: the tag, the 32-bit value, the stream text.
  const std::vector<uint8_t> aHead = {'a', 'n', 'c', 'h', 1, 0, 0, 0, 6, 0, 'M', 0xFC, 'l', 'l', 'e', 'r'};
  const std::vector<uint8_t> aAll = Bytes(aFile);
  // Guards the iterator arithmetic below, which needs at least 16 bytes: four for the tag, four
  // for the value, two for the length 6 and six for the text.
  ASSERT_GT(aAll.size(), aHead.size());
  EXPECT_EQ(std::vector<uint8_t>(aAll.begin(), aAll.begin() + 16), aHead);

  // ReadInto starts at the stream's current position, so the 16 bytes of the head must be skipped
  // first. The subject is still found afterwards, because the reference carries its own copy of
  // it.
  aFile.Seek(16);
  CountedRef<MessageCacheEntry> pRead = Manager().NewEntry();
  ASSERT_TRUE(pRead);
  ASSERT_TRUE(StoredMessageReference::ReadInto(aFile, pRead->GetItemSet()));
  const MessageItemSet& rBack = pRead->GetItemSet();
  EXPECT_EQ(rBack.GetText(MESSAGE_ITEM_SUBJECT), String("M\xFCller"));
  EXPECT_EQ(rBack.GetText(MESSAGE_ITEM_FROM), String("Bob <bob@example.com>"));
  EXPECT_EQ(rBack.GetText(MESSAGE_ITEM_LOCATION), pEntry->GetUrl());
  EXPECT_TRUE(rBack.GetBool(MESSAGE_ITEM_KEPT));
  EXPECT_TRUE(rBack.GetBool(MESSAGE_ITEM_IN_USE));
  EXPECT_EQ(rBack.GetItemOf<DateTimeItem>(MESSAGE_ITEM_DATE)->GetValue(),
            (DateTime{Date(29, 2, 2000), Time(23, 59, 58)}));
  PelMessage* pMessage = rBack.GetMessage();
  ASSERT_NE(pMessage, nullptr);
  Stream* pBody = pMessage->GetBodyStream();
  ASSERT_NE(pBody, nullptr);
  // The body stream may stand anywhere when it is handed out, so it is set to its start before
  // reading.
  pBody->Seek(0);
  char aText[16] = {};
  // At most 15 of the 16 zeroed bytes are filled, which leaves a terminator for the string
  // comparison. The body itself takes 8: "body ", the byte 0xE4, and the line end.
  pBody->Read(aText, sizeof aText - 1);
  EXPECT_STREQ(aText, "body \xE4\r\n");

  // Written again from what was read, the file is the same but for the body's MIME bytes,
  // which the message library writes anew; the head and the items before it agree.
  MemoryStream aAgain;
  ASSERT_EQ(MessageDocumentWriter::Write(aAgain, rBack), 0u);
  EXPECT_EQ(std::vector<uint8_t>(aAgain.GetBuffer(), aAgain.GetBuffer() + 16), aHead);

  // The store context keeps the outbox message in the outbox and writes the reference.
  MemoryStream aTarget;
  // Zero means success here. The message gets number 1 in the outbox, and the same number must
  // turn up in the record's file name, in the location written to the target and in the recorded
  // "Store" event.
  EXPECT_EQ(MessageStoreContext(aTarget, *pEntry).Commit(), 0u);
  EXPECT_TRUE(DosFileExists(MessageFiles::NumberedPath(Manager().GetOutboxDirectory(), 1, MessageFiles::kRecord)));
  // The store context writes the same 16-byte head before the reference. With this subject its
  // length is unchanged; a longer subject would move the start of the reference.
  aTarget.Seek(16);
  StoredMessageReference aReference;
  ASSERT_TRUE(aReference.Read(aTarget));
  EXPECT_EQ(aReference.aLocation, String("out:///1"));
  EXPECT_EQ(Recorded("Store"), std::vector<std::string>{"Store out:///1 0"});
}

// A reference that is short, of an unknown version, with too many targets or with items that
// do not read is refused whole; every cut of a good one is refused.
TEST_F(MessageCacheTest, TheStoredReferenceRefusesWhatItCannotRead) {
  StoredMessageReference aGood;
  aGood.aLocation = "out:///7";
  aGood.aSentTo = {"smtp:work"};
  CountedRef<MessageItemSet> pSet(MessageItemSet::Create());
  ASSERT_NE(pSet->Put(StringItem(MESSAGE_ITEM_SUBJECT, "kept")), nullptr);
  ASSERT_TRUE(aGood.SetItems(pSet->GetItemSet()));
  MemoryStream aBytes;
  ASSERT_TRUE(aGood.Write(aBytes));
  const std::vector<uint8_t> aWhole = Bytes(aBytes);

  // The cuts run from the empty stream up to one byte short of the whole, so even the last byte is
  // needed. The full length is left out because it is the good case, read at the end of the test.
  for (size_t nCut = 0; nCut < aWhole.size(); ++nCut) {
    MemoryStream aShort(aWhole.data(), static_cast<uint32_t>(nCut));
    StoredMessageReference aRead;
    EXPECT_FALSE(aRead.Read(aShort)) << nCut;
    // A refusal shows twice, in the return value and in the stream's error, so a caller that
    // checks only the stream still notices it.
    EXPECT_TRUE(aShort.HasError()) << nCut;
  }
  struct Case {
    const char* pWhat;
    size_t nAt;
    uint8_t nByte;
  };
  // Offset 14 is the low byte of the target count: 2 for the version, 10 for the location (a
  // length of 2 and 8 characters) and 2 for the state come before it. The last row's offset and
  // byte are not used, since its branch works out its own place.
  const Case aCases[] = {{"version 2", 0, 2}, {"65 targets", 14, 65}, {"an item outside", 0, 0}};
  for (const Case& c : aCases) {
    // Each case starts from a fresh copy of the good bytes, so that one change alone causes the
    // refusal.
    std::vector<uint8_t> aBad = aWhole;
    if (std::string(c.pWhat) == "an item outside") {
      // The first item's which id (after version, location, state, one target, the set's head).
      const size_t nWhich = 2 + 10 + 2 + 2 + 11 + 6;
      // The offset comes to 33, where the 11 bytes of the target are a length of 2 and the 9
      // characters of "smtp:work". Ids are stored low byte first, so 0x2C and then 0x03 make
      // 0x032C. A longer location or target in aGood would shift this place.
      aBad[nWhich] = 0x2C;  // 556 + 256 = 812, outside the stored items
      aBad[nWhich + 1] = 0x03;
    } else {
      aBad[c.nAt] = c.nByte;
    }
    MemoryStream aIn(aBad.data(), static_cast<uint32_t>(aBad.size()));
    StoredMessageReference aRead;
    EXPECT_FALSE(aRead.Read(aIn)) << c.pWhat;
    EXPECT_EQ(aIn.GetError(), ERRCODE_IO_WRONGFORMAT) << c.pWhat;
  }
  // Reading the unchanged bytes shows that the cases above failed because of their changes and not
  // because the reference was bad from the start.
  MemoryStream aIn(aWhole.data(), static_cast<uint32_t>(aWhole.size()));
  StoredMessageReference aRead;
  ASSERT_TRUE(aRead.Read(aIn));
  EXPECT_EQ(aRead.aSentTo, std::vector<String>{"smtp:work"});
  EXPECT_EQ(aRead.GetItems().Count(), 1);
}

class MessageListTest : public MailTest {
 protected:
  // A mailbox folder of the messages (subject, id, references), kept as a folder of the cache
  // that a fill would have made, read by a manager of its own.
  void MakeMailbox(const std::vector<std::vector<const char*>>& rMessages) {
    AddAccount("home", MailProtocol::Pop3, 1, "bob");
    const String aUrl("pop3://bob@127.0.0.1/");
    String aDirectory;
    {
      // The entry is fetched just to learn which directory the location maps to. The braces drop
      // the reference before the files are written into that directory.
      CountedRef<MessageCacheEntry> pMade = Manager().GetEntry(aUrl);
      ASSERT_TRUE(pMade);
      aDirectory = pMade->GetDirectory();
    }
    ASSERT_TRUE(MessageManager::MakeDirectories(aDirectory));
    MessageFolderIndex aIndex;
    aIndex.aLocation = aUrl;
    for (const std::vector<const char*>& r : rMessages) {
      FolderIndexRecord aRecord;
      // Taking the number and raising the counter in one step keeps the numbers unique and leaves
      // nNextNumber one past the last one used. The index relies on both, since two records with
      // one number would share a file.
      aRecord.nNumber = aIndex.nNextNumber++;
      aRecord.pItems = MessageFolderIndex::NewItems();
      ASSERT_TRUE(aRecord.pItems->Put(StringItem(MESSAGE_ITEM_SUBJECT, r[0])));
      ASSERT_TRUE(aRecord.pItems->Put(StringItem(MESSAGE_ITEM_ID, r[1])));
      ASSERT_TRUE(aRecord.pItems->Put(StringItem(MESSAGE_ITEM_REFERENCES, r[2])));
      // The smallest message that will do: one header line, the empty line that ends the head, and
      // a body of one line.
      const std::string aBytes = std::string("Subject: ") + r[0] + "\r\n\r\nx\r\n";
      ASSERT_EQ(MessageFiles::WriteAll(MessageFiles::NumberedPath(aDirectory, aRecord.nNumber,
                                                                  MessageFiles::kReceived),
                                       aBytes),
                0u);
      aIndex.aRecords.push_back(std::move(aRecord));
    }
    // The index is written after the message files, so it names no file that is not there yet.
    ASSERT_EQ(MessageFiles::Replace(MessageFiles::IndexPath(aDirectory),
                                    [&](Stream& s) { return aIndex.Write(s); }),
              0u);
    // The fixture's manager may still know this location from the call above, and a manager keeps
    // one entry per location. A second manager on the same cache folder has to build its entry
    // from the index just written.
    pOther.Reset(new MessageManager(Manager().GetCacheFolder(), &Config()));
    pFolder = pOther->GetEntry(aUrl);
    ASSERT_TRUE(pFolder);
    ASSERT_EQ(pFolder->GetMessageCount(), rMessages.size());
    List().SetFolder(pFolder.Get());
    // Listening starts after SetFolder, so choosing the folder leaves no hint in aHints and the
    // tests compare only what their own calls caused.
    ASSERT_TRUE(aHints.StartListening(List()));
  }
  // Valid only after MakeMailbox, which creates pOther; before that the reference is empty.
  MessageList& List() { return pOther->GetMessageList(); }
  String Current() {
    CountedRef<MessageCacheEntry> p = List().GetCurrent();
    return p ? p->GetItemSet().GetText(MESSAGE_ITEM_SUBJECT) : String("none");
  }

  // Members are destroyed in reverse order: the listener goes first, then the folder's reference
  // and the manager's last. Keep this order when adding members.
  CountedRef<MessageManager> pOther;
  CountedRef<MessageCacheEntry> pFolder;
  HintRecorder aHints;
};

TEST_F(MessageListTest, TheFifteenOperationsWalkFlagAndDeleteAFolder) {
  // The third text of each message lists the ids it answers. That joins b and d to a, while c
  // stands alone. The flag checks below use the positions 0 to 3 in this order.
  MakeMailbox({{"a", "<a@x>", ""},
               {"b", "<b@x>", "<a@x>"},
               {"c", "<c@x>", ""},
               {"d", "<d@x>", "<a@x> <b@x>"}});
  MessageList& r = List();
  EXPECT_TRUE(r.IsAvailable());
  EXPECT_EQ(Current(), String("a"));
  EXPECT_TRUE(r.HasNext());
  EXPECT_FALSE(r.HasPrevious());
  EXPECT_TRUE(r.IsCurrentDeletable());
  EXPECT_TRUE(r.IsCurrentFlaggable());
  EXPECT_TRUE(r.CurrentHasThread()) << "b and d answer a";

  // Flags: one message, then a thread (a, b, d).
  r.SetCurrentMarked(true);
  EXPECT_TRUE(r.IsCurrentMarked());
  r.SetCurrentRead(true);
  EXPECT_TRUE(r.IsCurrentRead());
  // The flag is cleared again so that the read flag expected on a comes from MarkThreadRead and
  // not from the call before.
  r.SetCurrentRead(false);
  r.MarkThreadRead();
  EXPECT_EQ(pFolder->GetMessageFlags(0) & FOLDER_MESSAGE_READ, FOLDER_MESSAGE_READ);
  EXPECT_EQ(pFolder->GetMessageFlags(1) & FOLDER_MESSAGE_READ, FOLDER_MESSAGE_READ);
  EXPECT_EQ(pFolder->GetMessageFlags(2) & FOLDER_MESSAGE_READ, 0);
  EXPECT_EQ(pFolder->GetMessageFlags(3) & FOLDER_MESSAGE_READ, FOLDER_MESSAGE_READ);

  // Moving.
  ASSERT_TRUE(r.GoToNext());
  ASSERT_TRUE(r.GoToNext());
  EXPECT_EQ(Current(), String("c"));
  EXPECT_FALSE(r.CurrentHasThread()) << "c begins a thread of its own";
  // Had this reached beyond c, the flag checked on b at position 1, set earlier with a's thread,
  // would be gone.
  r.MarkThreadUnread();  // c alone
  EXPECT_EQ(pFolder->GetMessageFlags(1) & FOLDER_MESSAGE_READ, FOLDER_MESSAGE_READ);
  ASSERT_TRUE(r.GoToPrevious());
  EXPECT_EQ(Current(), String("b"));

  // Deleting: forward takes the next one, backward the previous one, the last the other way.
  ASSERT_TRUE(r.DeleteCurrentAndMove(true));
  EXPECT_EQ(Current(), String("c"));
  // The deletions run as follows: from a, b, c, d with b current, forward removes b and lands on
  // c; backward removes c and lands on a; backward again finds nothing before a and lands on d;
  // the last one empties the folder.
  EXPECT_EQ(pFolder->GetMessageCount(), 3u);
  ASSERT_TRUE(r.DeleteCurrentAndMove(false));
  EXPECT_EQ(Current(), String("a"));
  ASSERT_TRUE(r.DeleteCurrentAndMove(false));
  EXPECT_EQ(Current(), String("d"));
  ASSERT_TRUE(r.DeleteCurrentAndMove(true));
  // Deleting the last message still succeeds. It is the calls after it that return false, because
  // there is no current message left.
  EXPECT_FALSE(r.IsAvailable());
  EXPECT_EQ(Current(), String("none"));
  EXPECT_FALSE(r.GoToNext());
  EXPECT_FALSE(r.DeleteCurrentAndMove(true));
  // Three moves and four deletions succeeded, yet six hints are expected, so not every successful
  // call sends one. The failed calls at the end add nothing.
  EXPECT_EQ(aHints.aHeard, (std::vector<std::string>{"hint 12", "hint 12", "hint 12", "hint 12",
                                                     "hint 12", "hint 12"}));
  // The kept bytes went with the messages; a new manager finds the folder empty.
  EXPECT_FALSE(DosFileExists(MessageFiles::NumberedPath(pFolder->GetDirectory(), 2, MessageFiles::kReceived)));
  // The folder and the list let go first. The count of 0 then comes from a manager that knows only
  // the files, which shows that the deletions reached the stored index and not just memory.
  pFolder.Reset();
  r.SetFolder(nullptr);
  CountedRef<MessageManager> pThird(new MessageManager(Manager().GetCacheFolder(), &Config()));
  EXPECT_EQ(pThird->GetEntry("pop3://bob@127.0.0.1/")->GetMessageCount(), 0u);
}

TEST_F(MessageListTest, AListWithoutAFolderIsNotAvailableAndDoesNothing) {
  MessageList& r = Manager().GetMessageList();
  EXPECT_FALSE(r.IsAvailable());
  // Every operand must be false for the whole to be false, so no call is skipped by the
  // short-circuit and all seven queries are run.
  EXPECT_FALSE(r.HasNext() || r.HasPrevious() || r.IsCurrentDeletable() ||
               r.IsCurrentFlaggable() || r.CurrentHasThread() || r.IsCurrentMarked() ||
               r.IsCurrentRead());
  r.SetCurrentMarked(true);
  r.SetCurrentRead(true);
  r.MarkThreadRead();
  r.MarkThreadUnread();
  EXPECT_FALSE(r.DeleteCurrentAndMove(true) || r.GoToNext() || r.GoToPrevious());
  EXPECT_FALSE(r.GetCurrent());
  // An outbox is no folder of a list.
  r.SetFolder(Manager().GetEntry("out:///~").Get());
  // The outbox is turned down without an error: the list simply stays without a folder, so callers
  // have to ask GetFolder to find out.
  EXPECT_EQ(r.GetFolder(), nullptr);
}

// A folder's index in the directory its location hashes to belongs to another folder: the
// folder takes the next directory and leaves the other alone.
TEST_F(MessageListTest, AFolderLeavesAnotherFoldersDirectoryAlone) {
  MakeMailbox({{"mine", "<m@x>", ""}});
  const String aTaken = pFolder->GetDirectory();
  MessageFolderIndex aForeign;
  aForeign.aLocation = "pop3://eve@127.0.0.1/";
  // Overwrites the index in bob's directory with one that names eve's location. The location
  // inside the index decides whose directory it is, not the directory's name.
  ASSERT_EQ(MessageFiles::Replace(MessageFiles::IndexPath(aTaken),
                                  [&](Stream& s) { return aForeign.Write(s); }),
            0u);
  // The list and the test release the folder before the fresh manager looks at the directories.
  List().SetFolder(nullptr);
  pFolder.Reset();
  CountedRef<MessageManager> pFresh(new MessageManager(Manager().GetCacheFolder(), &Config()));
  CountedRef<MessageCacheEntry> pMine = pFresh->GetEntry("pop3://bob@127.0.0.1/");
  ASSERT_TRUE(pMine);
  EXPECT_NE(pMine->GetDirectory(), aTaken);
  // The message "mine" is not found again, because the folder now begins in a different directory
  // that has no index of its own yet.
  EXPECT_EQ(pMine->GetMessageCount(), 0u);
}

TEST_F(MessageCacheTest, TheFolderIndexReadsBackAndRefusesTwoRecordsOfOneFile) {
  MessageFolderIndex aIndex;
  aIndex.aLocation = "news://news.example/comp.test";
  aIndex.nHighWater = 41;
  for (uint32_t n : {3u, 5u}) {
    FolderIndexRecord aRecord;
    aRecord.nNumber = n;
    aRecord.nFlags = FOLDER_MESSAGE_MARKED;
    // The key differs from the number, 43 for record 3 and 45 for record 5, so mixing up the two
    // fields would show when reading back.
    aRecord.aKey = String(n + 40);
    aRecord.pItems = MessageFolderIndex::NewItems();
    ASSERT_TRUE(aRecord.pItems->Put(StringItem(MESSAGE_ITEM_SUBJECT, "s")));
    aIndex.aRecords.push_back(std::move(aRecord));
  }
  // Set by hand, as the numbers were not drawn from the counter: 6 is one past the highest number,
  // 5.
  aIndex.nNextNumber = 6;
  MemoryStream aBytes;
  ASSERT_TRUE(aIndex.Write(aBytes));
  std::vector<uint8_t> aWhole = Bytes(aBytes);
  MessageFolderIndex aBack;
  MemoryStream aIn(aWhole.data(), static_cast<uint32_t>(aWhole.size()));
  ASSERT_TRUE(aBack.Read(aIn));
  EXPECT_EQ(aBack.aLocation, aIndex.aLocation);
  EXPECT_EQ(aBack.nNextNumber, 6u);
  EXPECT_EQ(aBack.nHighWater, 41u);
  ASSERT_EQ(aBack.aRecords.size(), 2u);
  EXPECT_EQ(aBack.aRecords[1].nNumber, 5u);
  EXPECT_EQ(aBack.aRecords[1].aKey, String("45"));
  EXPECT_EQ(aBack.aRecords[1].nFlags, FOLDER_MESSAGE_MARKED);

  // The second record's number made the first's: refused, the index as it was.
  // Head, then the first record: number, flags, key "43", an item set of one text item.
  const size_t nItem = 2 + 2 + 4 + 2 + 1;
  // Worked through: 8 bytes, the location's 29 characters and 12 more make a head of 49. The first
  // record takes 4 + 2 + 4 + 6 + 11 = 27, so the second one starts at byte 76.
  const size_t nSecond = 4 + 2 + 2 + aIndex.aLocation.Len() + 12 + (4 + 2 + 4 + 6 + nItem);
  // Checks the computed place before changing it. If the layout or the location changes, the test
  // stops here instead of spoiling some other byte and passing for the wrong reason.
  ASSERT_EQ(aWhole[nSecond], 5);
  aWhole[nSecond] = 3;
  MemoryStream aBad(aWhole.data(), static_cast<uint32_t>(aWhole.size()));
  // aBack already holds the two good records from the first read. A failed read must leave them as
  // they are, so a caller can keep using its old index.
  EXPECT_FALSE(aBack.Read(aBad));
  EXPECT_EQ(aBad.GetError(), ERRCODE_IO_WRONGFORMAT);
  EXPECT_EQ(aBack.aRecords.size(), 2u);
}

TEST_F(MessageCacheTest, FoldersCarryTheirAccountsItemsAndTheMailServiceTheUsersAddress) {
  MailAccount aAccount;
  aAccount.aName = "home";
  aAccount.eProtocol = MailProtocol::Pop3;
  aAccount.aHost = "mail.example";
  aAccount.aUser = "bob";
  aAccount.aSender = "Bob <bob@example.com>";
  aAccount.aMailAccount = "work";
  aAccount.aNewsAccount = "usenet";
  aAccount.aFurther = "signature";
  ASSERT_TRUE(Manager().GetAccounts().Store(aAccount));
  // A colon is not allowed in an account's name. In the default server's entry a colon separates
  // the host from the port.
  aAccount.aName = "bad:name";
  EXPECT_FALSE(Manager().GetAccounts().Store(aAccount));

  // The cache prefix is dropped and the host is put into small letters, so this spelling and the
  // plain one lead to the same folder and to the account stored for mail.example.
  CountedRef<MessageCacheEntry> pFolder = Manager().GetEntry(".cache:pop3://bob@MAIL.example/");
  ASSERT_TRUE(pFolder);
  EXPECT_EQ(pFolder->GetUrl(), String("pop3://bob@mail.example/"));
  const FolderChain aChain = pFolder->GetFolderChain();
  ASSERT_EQ(aChain.Count(), 1);
  struct Want {
    uint16_t nWhich;
    const char* pText;
  };
  // The mail and the news account each appear under two ids, the account's own and the object's,
  // so a change to either has to keep both in step.
  for (const Want& w : {Want{FOLDER_ITEM_ACCOUNT, "home"}, Want{FOLDER_ITEM_MAIL_ACCOUNT, "work"},
                        Want{FOLDER_ITEM_NEWS_ACCOUNT, "usenet"},
                        Want{FOLDER_ITEM_SENDER, "Bob <bob@example.com>"},
                        Want{FOLDER_ITEM_FURTHER, "signature"},
                        Want{FOLDER_ITEM_OBJECT_MAIL_ACCOUNT, "work"},
                        Want{FOLDER_ITEM_OBJECT_NEWS_ACCOUNT, "usenet"}})
    EXPECT_EQ(aChain.GetLastText(w.nWhich), String(w.pText)) << w.nWhich;
  // The outbox belongs to no single account, so it has no chain to take account items from.
  EXPECT_TRUE(Manager().GetEntry("out:///~")->GetFolderChain().IsEmpty());

  MailService& rService = Manager().GetMailService();
  // Storing the account did not set this: its sender is not used as the user's address. Until an
  // address is set, the sender is empty and the address text falls back to "localhost".
  EXPECT_EQ(rService.GetSenderAddress(), String());
  EXPECT_EQ(rService.GetAddressText(), String("localhost"));
  Manager().GetAccounts().SetUserAddress("Bob Bauer <bob@bauer.example>");
  EXPECT_EQ(rService.GetSenderAddress(), String("Bob Bauer <bob@bauer.example>"));
  // Only the host is kept: the text after the at sign, without the closing angle bracket.
  EXPECT_EQ(rService.GetAddressText(), String("bauer.example"));
  CountedRef<MessageFactory> pFactory(rService.CreateFactory());
  ASSERT_TRUE(pFactory);
  EXPECT_NE(pFactory->CreateMessage(), nullptr);
}

TEST_F(MessageCacheTest, ACachePartIsOpenedByItsLocationWhileItLives) {
  MemoryStream aBody;
  aBody.Write("picture", 7);
  // A position other than the start is set so that the end of the test can tell whether opening
  // the part moved this stream.
  aBody.Seek(3);
  {
    // The last argument says whether the part owns its stream. With false, aBody stays with the
    // test and is used again after this part has gone.
    MessageCachePart aPart(Manager(), "cid:pic.1@example.com", "image/gif", &aBody, false);
    auto* pOwn = new MemoryStream;
    pOwn->Write("newer", 5);
    // With true, the part takes over pOwn, which is why the test does not delete it. Both parts
    // have the same location, and the lookup finds the one registered last.
    MessageCachePart aNewer(Manager(), "cid:pic.1@example.com", "image/png", pOwn, true);
    EXPECT_EQ(Manager().FindPart("cid:pic.1@example.com"), &aNewer);
    EXPECT_EQ(Manager().FindPart("cid:other"), nullptr);
  }
  MessageCachePart aPart(Manager(), "private:msgid/a@x/part1.gif", "image/gif", &aBody, false);
  std::unique_ptr<Stream> pStream = Manager().OpenPart("private:msgid/a@x/part1.gif");
  ASSERT_NE(pStream, nullptr);
  char a[8] = {};
  // All seven bytes arrive although aBody stands at 3, so an opened part reads from the start with
  // a position of its own. The eighth byte stays zero and ends the text.
  EXPECT_EQ(pStream->Read(a, 7), 7u);
  EXPECT_STREQ(a, "picture");
  EXPECT_EQ(aBody.Tell(), 3u) << "the part's own stream keeps its place";
  // Both parts of this location ended with the block above, and a part takes itself out of the
  // manager when it is destroyed.
  EXPECT_EQ(Manager().OpenPart("cid:pic.1@example.com"), nullptr) << "gone with its part";
}

TEST_F(MessageCacheTest, EntriesOutlivingTheirManagerKeepTheirItemsAndReachNothing) {
  CountedRef<MessageManager> pOwn(new MessageManager(Manager().GetCacheFolder(), &Config()));
  CountedRef<MessageCacheEntry> pEntry = pOwn->GetEntry("out:///~");
  ASSERT_TRUE(pEntry);
  // The entry's reference does not keep its manager alive. After this the entry still holds items,
  // but whatever needs the manager gives null or false, so code that keeps an entry must check
  // GetManager before using it.
  pOwn.Reset();
  EXPECT_EQ(pEntry->GetManager(), nullptr);
  EXPECT_NE(pEntry->GetItemSet().Put(StringItem(MESSAGE_ITEM_SUBJECT, "still")), nullptr);
  EXPECT_EQ(pEntry->GetItemSet().Commit(), 0u);
  EXPECT_FALSE(pEntry->Fetch());
  // A request needs a manager behind the entry to be answered, whereas the plain subject item
  // above was simply stored.
  EXPECT_EQ(pEntry->GetItemSet().Put(VoidItem(MESSAGE_ITEM_SEND)), nullptr);
}

// Works on text alone, so it needs no fixture. With "//" the text up to the next slash gives user,
// host and port, and the rest is the path, quotes and commas included. Without it, as in
// "news:comp.test", the whole rest is the path.
TEST(MessageUrl, ThePartsOfTheCachesLocations) {
  struct Case {
    const char* pText;
    MessageUrlKind eKind;
    const char* pUser;
    const char* pHost;
    const char* pPort;
    const char* pPath;
  };
  const Case aCases[] = {
      {".cache:out:///~", MESSAGE_URL_OUT, "", "", "", "~"},
      {"POP3://bob@mail.example/7", MESSAGE_URL_POP3, "bob", "mail.example", "", "7"},
      {"mailto://work:smtp/\"Doe, J\" <j@x>", MESSAGE_URL_MAILTO, "", "work", "smtp", "\"Doe, J\" <j@x>"},
      {"news://news.example:nntp/comp.test/12", MESSAGE_URL_NEWS, "", "news.example", "nntp", "comp.test/12"},
      {"news:comp.test", MESSAGE_URL_NEWS, "", "", "", "comp.test"},
      {"mailto:bob@example.org", MESSAGE_URL_MAILTO, "", "", "", "bob@example.org"},
      {"http://example.org/", MESSAGE_URL_NONE, "", "", "", ""},
      {"no scheme", MESSAGE_URL_NONE, "", "", "", ""},
  };
  for (const Case& c : aCases) {
    const MessageUrl aUrl(c.pText);
    // An unknown scheme leaves every part empty, even where the text has a host as in the http
    // row, so the kind has to be checked before the parts are used.
    EXPECT_EQ(aUrl.GetKind(), c.eKind) << c.pText;
    EXPECT_EQ(aUrl.GetUser(), String(c.pUser)) << c.pText;
    EXPECT_EQ(aUrl.GetHost(), String(c.pHost)) << c.pText;
    EXPECT_EQ(aUrl.GetPort(), String(c.pPort)) << c.pText;
    EXPECT_EQ(aUrl.GetPath(), String(c.pPath)) << c.pText;
  }
}

}  // namespace

TEST_F(MessageCacheTest, TheDefaultServersEntryNamesAnAccountOrAServerItself) {
  MailAccount aStored;
  aStored.aName = "office";
  aStored.eProtocol = MailProtocol::Smtp;
  aStored.aHost = "smtp.example";
  ASSERT_TRUE(Manager().GetAccounts().Store(aStored));
  struct Case {
    const char* pEntry;
    bool bFound;
    const char* pHost;
    uint16_t nPort;
  };
  // An entry is either the name of a stored account or a host with a port from 1 to 65535. A bare
  // unknown name is not taken as a host. 70000 must be refused and not cut to 16 bits, where it
  // would become 4464.
  const Case aCases[] = {{"office", true, "smtp.example", 0}, {"127.0.0.1:8025", true, "127.0.0.1", 8025},
                         {"nobody", false, "", 0},            {":25", false, "", 0},
                         {"host:0", false, "", 0},            {"host:70000", false, "", 0},
                         {"host:25x", false, "", 0},          {"host:", false, "", 0}};
  for (const Case& c : aCases) {
    // The key is rewritten while the same manager lives, so the entry has to be read at each
    // lookup and not kept from the first one.
    App().GetConfigManager()->WriteKey(CONFIG_MAIL_SERVER, String(c.pEntry));
    MailAccount aFound;
    ASSERT_EQ(Manager().GetAccounts().FindDefault(MailProtocol::Smtp, aFound), c.bFound) << c.pEntry;
    if (!c.bFound) continue;
    EXPECT_EQ(aFound.aHost, String(c.pHost)) << c.pEntry;
    EXPECT_EQ(aFound.nPort, c.nPort) << c.pEntry;
    EXPECT_EQ(aFound.eProtocol, MailProtocol::Smtp);
  }
  // The news entry never takes the mail account.
  App().GetConfigManager()->WriteKey(CONFIG_NEWS_SERVER, String("office"));
  // "office" exists but is an Smtp account. The lookup matches the protocol as well as the name,
  // so it fails for Nntp.
  MailAccount aNews;
  EXPECT_FALSE(Manager().GetAccounts().FindDefault(MailProtocol::Nntp, aNews));
}
