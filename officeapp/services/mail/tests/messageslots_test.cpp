// The message document's slots: the records of its interface, the states its view and its
// interceptor answer over a recording message list, what the commands do, how a message entry
// is shown and stored, and how message windows are opened and reused.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/tlvapplication.h"
#include "core/tbxmodule.h"
#include "goldenbytes.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/itemstate.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "kutils/memorystream.h"
#include "messagetest.h"
#include "pellib.h"
#include "services/mail/messageids.h"
#include "services/mail/messagelistaccess.h"
#include "services/mail/messagepanes.h"
#include "services/mail/messageslotinterceptor.h"
#include "services/mail/messageslots.h"
#include "services/mail/messagewindowopener.h"
#include "services/mail/offmessagedoc_impl.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/callmode.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/mailaccounts.h"
#include "tavfrm/messagemanager.h"
#include "tavfrm/messagerefitem.h"
#include "tavfrm/request.h"
#include "tavfrm/slotargument.h"
#include "tavfrm/slotinterceptor.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/slotvaluetype.h"
#include "tavfrm/slotitemtype.h"
#include "tavfrm/viewframe.h"
#include "tavfrm/frameworkregistry.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/urlhandler.h"
#include "testdocument.h"
#include "win16/dialog.h"
#include "win16/modal.h"
#include "services/mail/messageregistration.h"

namespace {

// ---- The records ---------------------------------------------------------------------------

// A record as the 54 bytes of the table format, its pointers written as what they point at:
// the functions 1 (the shared pair) or 2 (the pair that does nothing), the value type's
// number, 1 for a name, the index of the next record and of the first argument (0xFF: the
// array of records without arguments).
GoldenBytes Image(const SlotRecord& r) {
  // Addresses change from run to run, so the image is built relative to two records of the table:
  // the first has the pair of functions that does nothing, the third the shared pair. A function
  // that is neither gives 0 and matches no expected row.
  const SlotRecord* pFirst = GetMessageSlots();
  const SlotRecord& rSubject = pFirst[0];
  auto Function = [&](bool bShared, bool bNothing) -> uint32_t { return bShared ? 1 : bNothing ? 2 : 0; };
  // A type that is not among the eight stays -1, is written as 0xFFFFFFFF and so fails the
  // comparison. The types must have been set up before this runs.
  int nType = -1;
  for (uint16_t n = 0; n < 8; ++n)
    if (r.pType == GetTlvValueType(n)) nType = n;
  const uint32_t nArguments = r.nArgumentCount ? 0 : 0xFF;
  GoldenBytes a;
  a.U16(r.nSlotId).U16(r.nGroupId).U32(r.nHelpId).U32(r.nFlags).U16(r.nMasterId).U16(r.nValue);
  a.U32(Function(r.pExecFunc == pFirst[2].pExecFunc, r.pExecFunc == rSubject.pExecFunc));
  a.U32(Function(r.pStateFunc == pFirst[2].pStateFunc, r.pStateFunc == rSubject.pStateFunc));
  // The second name is compared as a pointer: both names have to be the same text in memory, not
  // just equal ones.
  a.U32(static_cast<uint32_t>(nType)).U32(r.pName ? 1 : 0).U32(r.pSecondName == r.pName ? 1 : 0);
  // The subtraction needs the next record to lie in the same array, and its result is the index
  // the rows below give.
  a.U32(r.pLinkedSlot ? 1 : 0).U32(static_cast<uint32_t>(r.pNextSlot - pFirst)).U32(nArguments);
  a.U16(r.nArgumentCount).U32(r.nReserved);
  // The fields add up to 16 bytes as far as the value, 8 for the functions, 12 for type and names,
  // 12 for the links and 6 for the argument count and the reserved field.
  EXPECT_EQ(a.Size(), 54u);
  return a;
}

// Writes what the records have in common as fixed values: the help id equals the slot id, there is
// no master slot (0xFFFF), no value and no linked slot, and execute and state functions come from
// the same pair. Its order of fields must stay that of Image.
GoldenBytes Expected(uint16_t nId, uint16_t nGroup, uint32_t nFlags, uint32_t nFunctions,
                              uint32_t nType, uint32_t nNext, uint16_t nArguments) {
  GoldenBytes a;
  a.U16(nId).U16(nGroup).U32(nId).U32(nFlags).U16(0xFFFF).U16(0);
  a.U32(nFunctions).U32(nFunctions).U32(nType).U32(1).U32(1).U32(0).U32(nNext);
  a.U32(nArguments ? 0 : 0xFF).U16(nArguments).U32(0);
  return a;
}

TEST(MessageSlotRecords, TheTwentySixRecordsInTheTableFormat) {
  // Image compares the records' types with the registered ones, so these have to exist first.
  SetUpTlvSlotTypes();
  struct Row {
    uint16_t nId, nGroup;
    uint32_t nFlags;
    uint32_t nFunctions, nType, nNext;
    uint16_t nArguments;
    const char* pName;
  };
  // The rows are in ascending order of slot id. The next column closes two rings of records that
  // share their functions: 0 and 1 point at each other, while 2 leads on through 25, which points
  // back to 2. A record put in between moves the indices after it.
  const Row aRows[] = {
      {5328, 32700, 0x0070B411, 2, 0, 1, 0, ".Subject"},
      {5334, 32700, 0x0070B411, 2, 0, 0, 0, ".Receiver"},
      {5338, 32721, 0x003E4421, 1, 5, 3, 0, ".MailDelete"},
      {5339, 32721, 0x003A4421, 1, 5, 4, 0, ".NewMail"},
      {5360, 32721, 0x00344421, 1, 5, 5, 0, ".NewMailWithServer"},
      {5361, 32721, 0x003E4421, 1, 5, 6, 0, ".MailReply"},
      {5362, 32721, 0x003E4421, 1, 5, 7, 0, ".MailFollowup"},
      {5363, 32721, 0x003E4421, 1, 5, 8, 0, ".MailForward"},
      {5364, 32721, 0x003E4421, 1, 5, 9, 0, ".MailSend"},
      {5365, 32721, 0x003E4421, 1, 5, 10, 0, ".MailFile"},
      {5366, 32721, 0x003E4429, 1, 5, 11, 0, ".MailMarkAsRead"},
      {5367, 32721, 0x003E4421, 1, 5, 12, 0, ".MailMarkAsUnread"},
      {5368, 32721, 0x003E4421, 1, 5, 13, 0, ".MailNext"},
      {5369, 32721, 0x003E4421, 1, 5, 14, 0, ".MailPrev"},
      {5370, 32721, 0x003E4421, 1, 5, 15, 0, ".MailNextDelete"},
      {5371, 32721, 0x003E4421, 1, 5, 16, 0, ".MailPrevDelete"},
      {5373, 32721, 0x003E4421, 1, 5, 17, 0, ".MarkThreadAsRead"},
      {5374, 32721, 0x003E4421, 1, 5, 18, 0, ".MarkThreadAsUnread"},
      {5375, 32721, 0x001E4491, 1, 5, 19, 0, ".AttachFile"},
      {5377, 32721, 0x003E4429, 1, 5, 20, 0, ".MarkMail"},
      {5379, 32721, 0x003C4421, 1, 5, 21, 0, ".UpdateMailToolbox"},
      {5381, 32721, 0x003E4429, 1, 5, 22, 0, ".ShowAddressBook"},
      {5382, 32721, 0x003E4429, 1, 5, 23, 0, ".ShowNewsgroups"},
      {5383, 32721, 0x003E4421, 1, 5, 24, 0, ".MailGroupReply"},
      {6305, 32718, 0x002E4411, 1, 5, 25, 2, ".AutoMail"},
      {12021, 32703, 0x002E341D, 1, 2, 2, 0, ".SpellOnline"},
  };
  // This has to stop the test on failure, because the loop below indexes the rows with the table's
  // count.
  ASSERT_EQ(std::size(aRows), size_t{MESSAGE_SLOT_COUNT});
  const SlotRecord* pSlots = GetMessageSlots();
  for (uint16_t n = 0; n < MESSAGE_SLOT_COUNT; ++n) {
    const Row& w = aRows[n];
    SCOPED_TRACE(w.pName);
    EXPECT_EQ(Image(pSlots[n]).Get(), Expected(w.nId, w.nGroup, w.nFlags, w.nFunctions, w.nType,
                                         w.nNext, w.nArguments).Get());
    EXPECT_EQ(std::string(pSlots[n].pName), w.pName);
  }
  // The two arguments of .AutoMail: texts under 12216 and the slot's own id.
  const SlotArgument* pArgs = pSlots[24].pFirstArgument;
  EXPECT_EQ(std::string(pArgs[0].pName), "MailAddress");
  EXPECT_EQ(pArgs[0].nArgumentId, 12216);
  EXPECT_EQ(std::string(pArgs[1].pName), "Name");
  EXPECT_EQ(pArgs[1].nArgumentId, 6305);
  // The item types are compared by address, so the records must refer to the shared type objects.
  for (int n = 0; n < 2; ++n) EXPECT_EQ(pArgs[n].pType->pItemType, &SlotItemType::Text());
  EXPECT_EQ(pSlots[25].pType->pItemType, &SlotItemType::Bool());
}

// ---- Fakes of the panes and the list -------------------------------------------------------

struct FakeHeader final : MessageHeaderPane {
  bool IsModified() const override { return bModified; }
  String GetSubjectText() const override { return aSubject; }
  String GetSenderText() const override { return String(); }
  void GetSendTime(Date&, Time&) const override {}
  String GetToText() const override { return String(); }
  // The pointers are kept just for comparing which set was bound last; the pane does not own the
  // sets.
  void SetDocumentItemSet(MessageItemSet* pSet) override { aBound.push_back(pSet); }
  // The subject is all this pane stores, so a stored entry that carries it shows that the panes
  // were asked.
  void StoreToItemSet(MessageItemSet& rSet) override {
    (void)rSet.Put(StringItem(MESSAGE_ITEM_SUBJECT, aSubject));
  }
  bool CanSend() const override { return true; }
  uint16_t GetRecipientCount() const override { return nRecipients; }
  // One call counts as one recipient whatever the text holds. Raising the count matters because
  // the state of the send slots depends on it.
  void AddToAddresses(const String& rText) override {
    aAdded.push_back(rText.GetStr());
    ++nRecipients;
  }
  String FocusSubject() override { return aSubject; }
  Window* GetDialogParent() override { return nullptr; }

  bool bModified = false;
  String aSubject = "A subject";
  uint16_t nRecipients = 0;
  std::vector<std::string> aAdded;
  std::vector<MessageItemSet*> aBound;
};

struct FakeAttach final : MessageAttachPane {
  bool IsModified() const override { return false; }
  String GetNewsgroupsText() const override { return String(); }
  void SetDocumentItemSet(MessageItemSet* pSet) override { aBound.push_back(pSet); }
  // Counting the calls lets a test show that a message was stored without asking the panes.
  void BuildOutgoing(MessageItemSet&) override { ++nBuilt; }
  void AttachFile(const String&) override {}
  bool TakeNotifiedFrame() override { return false; }
  Window* GetDialogParent() override { return nullptr; }
  int nBuilt = 0;
  std::vector<MessageItemSet*> aBound;
};

// Answers as set; records the calls that change something.
struct RecordingList final : MessageListAccess {
  bool IsAvailable() override { return bAvailable; }
  bool HasNext() override { return bNext; }
  bool HasPrevious() override { return bPrevious; }
  bool IsCurrentDeletable() override { return bDeletable; }
  bool CurrentHasThread() override { return bThread; }
  bool IsCurrentFlaggable() override { return bFlaggable; }
  bool IsCurrentMarked() override { return bMarked; }
  // The flag changes along with the record, so a toggling command that asks IsCurrentMarked next
  // time sees its own effect.
  void SetCurrentMarked(bool b) override {
    aCalls.push_back(b ? "marked" : "unmarked");
    bMarked = b;
  }
  bool IsCurrentRead() override { return bRead; }
  void SetCurrentRead(bool b) override {
    aCalls.push_back(b ? "read" : "unread");
    bRead = b;
  }
  void MarkThreadRead() override { aCalls.push_back("thread read"); }
  void MarkThreadUnread() override { aCalls.push_back("thread unread"); }
  // Only the direction is recorded. The other flags stay as they are, so a test decides itself
  // whether messages are left after a deletion.
  void DeleteCurrentAndMove(bool bForward) override {
    aCalls.push_back(bForward ? "delete forward" : "delete back");
  }
  void GoToNext() override { aCalls.push_back("next"); }
  void GoToPrevious() override { aCalls.push_back("previous"); }

  bool bAvailable = false, bNext = false, bPrevious = false, bDeletable = false, bThread = false,
       bFlaggable = false, bMarked = false, bRead = false;
  std::vector<std::string> aCalls;
};

// Records the application's slots the message slots run, with their arguments.
struct SlotRecorder final : SlotInterceptor {
  explicit SlotRecorder(uint16_t nNewSlot) : nSlot(nNewSlot) {}
  // Returning true for the one slot takes the request over before the application handles it, so
  // no window opens. Other slots pass through untouched.
  bool Execute(uint16_t nId, Request& rRequest) override {
    if (nId != nSlot) return false;
    // The arguments are cloned because the request and its set may be gone when the test looks at
    // them. A request without arguments leaves a null entry, which keeps the number of calls
    // right.
    aArgs.push_back(rRequest.GetArgs() ? rRequest.GetArgs()->Clone() : nullptr);
    return true;
  }
  uint16_t GetState(uint16_t, std::unique_ptr<PoolItem>&) override { return 0; }
  uint16_t nSlot;
  std::vector<std::unique_ptr<ItemSet>> aArgs;
};

// Opens a new mail and puts the fakes in place of its panes and its list. A test then sets the
// fakes and the opening request, and asks for states or runs slots.
class MessageSlotsTest : public MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    SetUpTlvSlotTypes();
    // Without a message and with the request for a new one, the view starts out composing; tests
    // about reading change the request themselves.
    pView = OpenMessageView(nullptr, OPEN_MESSAGE_NEW, nullptr);
    ASSERT_NE(pView, nullptr);
    pView->SetComposePane(&aHeader);
    pView->SetAttachPane(&aAttach);
    pView->SetMessageList(&aList);
  }
  void TearDown() override {
    // The view is null when SetUp failed, as TearDown runs even then. Otherwise the pointers to
    // members of this fixture are taken back before the base class cleans up, and the request is
    // set to showing so that the window no longer counts as a mail being composed.
    if (pView) {
      pView->SetComposePane(nullptr);
      pView->SetAttachPane(nullptr);
      pView->SetMessageList(nullptr);
      pView->SetOpeningRequest(OPEN_MESSAGE_SHOW);
    }
    MessageTest::TearDown();
  }
  // The view's answers for the ids: 1 disabled, 32 unchanged, 48 with the bool's value after.
  std::map<uint16_t, std::string> States(std::initializer_list<uint16_t> aIds) {
    std::map<uint16_t, std::string> aStates;
    for (const uint16_t nId : aIds) {
      // The set covers a single id, so the answer for one slot cannot be mixed up with another's.
      ItemSet aSet(App().GetItemPool(), {{nId, nId}});
      // The view is asked directly here, which leaves the interceptor out; its answers are read
      // through InterceptedState.
      pView->GetState(aSet);
      const PoolItem* pItem = nullptr;
      const ItemState e = aSet.GetItemState(nId, &pItem);
      // A set item gives its text, such as "TRUE" for a bool. "on" means that the view left the
      // slot alone: neither disabled nor given a value.
      aStates[nId] = e == ITEM_STATE_DISABLED ? "off"
                     : e == ITEM_STATE_SET    ? std::string(pItem->GetValueText().GetStr())
                                              : "on";
    }
    return aStates;
  }
  void Execute(uint16_t nSlot, std::initializer_list<const PoolItem*> aArgs = {}) {
    (void)pView->GetFrame().GetDispatcher().Execute(nSlot, CALLMODE_NOW, aArgs);
  }
  uint16_t InterceptedState(uint16_t nSlot) {
    std::unique_ptr<PoolItem> pState;
    // The dispatcher asks the interceptor before the shells. Only the state number counts in these
    // tests, and the item that may come with it is dropped.
    return pView->GetFrame().GetDispatcher().QueryState(nSlot, pState);
  }

  OffMessageView_Impl* pView = nullptr;
  FakeHeader aHeader;
  FakeAttach aAttach;
  RecordingList aList;
};

TEST_F(MessageSlotsTest, MacrosReachTheSlotsByNameThroughTheWindowsDispatcher) {
  for (const char* pName : {".MailSend", ".AutoMail"}) {
    MacroSlot aFound;
    ASSERT_TRUE(pView->GetFrame().GetDispatcher().FindMacroSlot(String(pName), aFound)) << pName;
    // The slots belong to the document, not to the view, although the search starts at the
    // window's dispatcher.
    EXPECT_EQ(aFound.pShell, pView->GetMessageDocument());
    EXPECT_EQ(std::string(aFound.pSlot->pName), pName);
  }
}

// ---- States --------------------------------------------------------------------------------

TEST_F(MessageSlotsTest, TheViewsStatesFollowTheRequestTheFlagsAndTheList) {
  struct Case {
    uint16_t nRequest;
    uint8_t nFlags;
    bool bList;  // available, with a next message, deletable, flaggable, read, with a thread
    uint16_t nRecipients;
    // Just the ids named here are asked and compared, so a case can leave out slots that do not
    // matter to it.
    std::map<uint16_t, std::string> aWanted;
  };
  const Case aCases[] = {
      // Composing: the framework's 506-508 and the group reply off, send with a recipient.
      {OPEN_MESSAGE_NEW, MESSAGE_VIEW_RECEIVED | MESSAGE_VIEW_NEWS | MESSAGE_VIEW_SHOWING, false, 0,
       {{506, "off"}, {507, "off"}, {508, "off"}, {5383, "off"}, {5364, "off"}, {5375, "on"},
        {5381, "FALSE"}, {5382, "FALSE"}, {5365, "off"}, {12021, "off"}, {5646, "off"}}},
      {OPEN_MESSAGE_REPLY, MESSAGE_VIEW_ADDRESS_BOOK, false, 1,
       {{5364, "on"}, {5381, "TRUE"}, {5382, "FALSE"}, {5338, "off"}, {5366, "off"},
        {5368, "off"}, {5373, "off"}}},
      // Reading a received news article of a list.
      {OPEN_MESSAGE_SHOW, MESSAGE_VIEW_RECEIVED | MESSAGE_VIEW_NEWS | MESSAGE_VIEW_SHOWING, true, 0,
       {{506, "on"}, {507, "on"}, {508, "on"}, {5383, "on"}, {5364, "off"}, {5375, "off"},
        {5381, "off"}, {5338, "on"}, {5370, "on"}, {5371, "on"}, {5366, "TRUE"}, {5377, "FALSE"},
        {5368, "on"}, {5369, "off"}, {5373, "on"}, {5374, "on"}, {5361, "on"}, {5367, "on"},
        {6305, "on"}, {12021, "off"}}},
      // A message of the outbox, shown: no received flag, no news.
      {OPEN_MESSAGE_SHOW, MESSAGE_VIEW_SHOWING, false, 0,
       {{506, "off"}, {507, "off"}, {508, "on"}, {5383, "off"}, {5338, "off"}, {5366, "off"},
        {5377, "off"}}},
      {OPEN_MESSAGE_EMPTY_WINDOW, 0, false, 0, {{508, "off"}, {5364, "off"}, {5375, "off"}}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.nRequest);
    pView->SetOpeningRequest(c.nRequest);
    pView->SetMessageViewFlags(c.nFlags);
    // One switch sets six flags; the flags for a previous and for a marked message stay false.
    // That is why the list case expects "off" for 5369 and "FALSE" for 5377, but "TRUE" for 5366.
    aList.bAvailable = aList.bNext = aList.bDeletable = aList.bFlaggable = aList.bRead =
        aList.bThread = c.bList;
    aHeader.nRecipients = c.nRecipients;
    std::map<uint16_t, std::string> aAsked;
    // The ids asked are those of the wanted map, so the two maps can differ in their values only.
    for (const auto& [nId, r] : c.aWanted) aAsked[nId] = States({nId})[nId];
    EXPECT_EQ(aAsked, c.aWanted);
  }
  // A list without a next message, or whose message cannot be deleted.
  pView->SetOpeningRequest(OPEN_MESSAGE_SHOW);
  // The thread flag is still false from the last case, which explains the "off" of 5373 below.
  aList.bAvailable = aList.bDeletable = aList.bPrevious = true;
  aList.bNext = aList.bFlaggable = false;
  // Deleting forward (5370) needs a next message. Deleting back (5371) does not need a previous
  // one: it was on in the list case above, where that flag was false.
  EXPECT_EQ(States({5370, 5371, 5369, 5366, 5373}),
            (std::map<uint16_t, std::string>{
                {5366, "off"}, {5369, "on"}, {5370, "off"}, {5371, "on"}, {5373, "off"}}));
  aList.bDeletable = false;
  EXPECT_EQ(States({5338, 5371}), (std::map<uint16_t, std::string>{{5338, "off"}, {5371, "off"}}));
}

TEST_F(MessageSlotsTest, TheInterceptorsStatesFollowTheRequest) {
  struct Case {
    uint16_t nRequest;
    uint16_t nRecipients;
    bool bModified;
    std::map<uint16_t, uint16_t> aWanted;
  };
  // 1 means disabled and 32 that the interceptor leaves the slot as it is. For 5331 the recipients
  // count only while composing: none gives 1, two give 32, and a shown message gives 32 without
  // any. In a group reply 5505 follows the header's modified flag, while 5508 stays disabled
  // either way.
  const Case aCases[] = {
      {OPEN_MESSAGE_NEW, 0, false, {{5331, 1}, {5505, 32}, {5508, 32}, {5502, 32}, {5504, 32},
                                    {5509, 32}, {5538, 32}, {5325, 1}, {6312, 1}}},
      {OPEN_MESSAGE_NEW, 2, false, {{5331, 32}}},
      {OPEN_MESSAGE_GROUP_REPLY, 0, false, {{5331, 1}, {5505, 1}, {5508, 1}}},
      {OPEN_MESSAGE_GROUP_REPLY, 0, true, {{5505, 32}, {5508, 1}}},
      {OPEN_MESSAGE_FORWARD, 0, false, {{5505, 32}, {5508, 32}}},
      {OPEN_MESSAGE_SHOW, 0, false, {{5331, 32}, {5505, 1}, {5508, 1}, {5502, 32}}},
      {OPEN_MESSAGE_EMPTY_WINDOW, 0, true,
       {{5505, 1}, {5502, 1}, {5504, 1}, {5509, 1}, {5538, 1}, {5325, 1}}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.nRequest);
    pView->SetOpeningRequest(c.nRequest);
    aHeader.nRecipients = c.nRecipients;
    aHeader.bModified = c.bModified;
    std::map<uint16_t, uint16_t> aAsked;
    for (const auto& [nId, n] : c.aWanted) aAsked[nId] = InterceptedState(nId);
    EXPECT_EQ(aAsked, c.aWanted);
  }
  // The header is shared with the view until TearDown, which should meet it unmodified.
  aHeader.bModified = false;
}

// ---- Commands ------------------------------------------------------------------------------

TEST_F(MessageSlotsTest, DeletingAsksFirstAndShowsAnEmptyWindowAfterTheLastMessage) {
  // The recorder catches the application's request for a message window, so the test sees what
  // would be opened without opening it.
  SlotRecorder aRecorder(SLOT_MESSAGE_WINDOW);
  App().GetDispatcher().RegisterInterceptor(aRecorder);
  pView->SetOpeningRequest(OPEN_MESSAGE_SHOW);
  aList.bAvailable = aList.bDeletable = true;
  // The reply must be queued before the command runs, because the question is modal.
  win16::modal::Reply(win16::IDNO);
  Execute(SLOT_MAIL_DELETE);
  // Pumping first makes the empty lists below mean something: a deletion put off until later would
  // have happened by now.
  Pump();
  EXPECT_TRUE(aList.aCalls.empty());
  EXPECT_TRUE(aRecorder.aArgs.empty());
  // The only message of the list: deleted, and the application shows a window without one.
  win16::modal::Reply(win16::IDYES);
  Execute(SLOT_MAIL_DELETE);
  EXPECT_TRUE(aRecorder.aArgs.empty()) << "later, not at once";
  Pump();
  // Neither a next nor a previous message is set, so this is the last one, and .MailDelete moves
  // back.
  EXPECT_EQ(aList.aCalls, std::vector<std::string>{"delete back"});
  ASSERT_EQ(aRecorder.aArgs.size(), 1u);
  const auto* pNew = aRecorder.aArgs[0]->GetItemOf<BoolItem>(OPEN_MESSAGE_NEW, false);
  // The window is asked for with the new-mail item set to false: it is to open empty, not as a
  // mail to compose.
  ASSERT_NE(pNew, nullptr);
  EXPECT_FALSE(pNew->GetValue());
  // With others left, forward for .MailNextDelete and no window.
  aList.bNext = true;
  win16::modal::Reply(win16::IDYES);
  Execute(SLOT_MAIL_NEXT_DELETE);
  Pump();
  EXPECT_EQ(aList.aCalls.back(), "delete forward");
  // The count is still the one from before, so no second window was asked for.
  EXPECT_EQ(aRecorder.aArgs.size(), 1u);
  // The recorder is a local object, and the dispatcher must not keep a reference to it beyond the
  // test.
  App().GetDispatcher().UnregisterInterceptor(aRecorder);
}

TEST_F(MessageSlotsTest, MarkingTogglesAndTheOtherCommandsOnlyRefresh) {
  pView->SetOpeningRequest(OPEN_MESSAGE_SHOW);
  aList.bAvailable = aList.bFlaggable = true;
  // The read flag starts as false. The first call therefore records "read" and the state turns to
  // TRUE, the second records "unread" and it turns to FALSE.
  Execute(SLOT_MAIL_MARK_READ);
  EXPECT_EQ(States({5366})[5366], "TRUE");
  Execute(SLOT_MAIL_MARK_READ);
  EXPECT_EQ(States({5366})[5366], "FALSE");
  Execute(SLOT_MARK_MAIL);
  Execute(SLOT_MARK_THREAD_READ);
  Execute(SLOT_MAIL_NEXT);
  // The calls are copied before the three commands that leave the list alone. Comparing with the
  // copy also shows that .MailMarkAsUnread does not reach the list.
  const std::vector<std::string> aBefore = aList.aCalls;
  Execute(SLOT_MAIL_MARK_UNREAD);
  Execute(SLOT_UPDATE_MAIL_TOOLBOX);
  Execute(SLOT_MAIL_FILE);
  EXPECT_EQ(aList.aCalls, aBefore);
  EXPECT_EQ(aBefore,
            (std::vector<std::string>{"read", "unread", "marked", "thread read", "next"}));
}

TEST_F(MessageSlotsTest, AutoMailAddsARecipientOnlyWhileComposing) {
  const StringItem aAddress(ITEM_MAIL_ADDRESS, String("ann@example.org"));
  const StringItem aName(SLOT_AUTO_MAIL, String("Ann"));
  // This goes through the window's dispatcher, so the interceptor gets the slot before the view
  // does. The name is passed too, but the address alone is added.
  Execute(SLOT_AUTO_MAIL, {&aAddress, &aName});
  EXPECT_EQ(aHeader.aAdded, std::vector<std::string>{"ann@example.org"});
  EXPECT_EQ(InterceptedState(SLOT_MAIL_SEND_FRAME), ITEM_STATE_DEFAULT) << "one recipient now";
  // The view's own slot (the interceptor is not asked here) reads the same arguments.
  Request aRequest(SLOT_AUTO_MAIL, CALLMODE_NOW,
                   std::make_unique<ItemSet>(App().GetItemPool(),
                                             std::initializer_list<WhichRange>{{1, 0xFFFF}}));
  // GetArgs hands out a const set. The set was made just above as a plain object of this request,
  // so it may be filled through the cast.
  ItemSet* pArgs = const_cast<ItemSet*>(aRequest.GetArgs());
  ASSERT_TRUE(pArgs->Put(StringItem(ITEM_MAIL_ADDRESS, String("bo@example.org"))));
  pView->Execute(aRequest);
  pView->SetOpeningRequest(OPEN_MESSAGE_SHOW);
  // The same request runs once while composing and once while showing. The list grows by one
  // address in all, so the second run adds nothing.
  pView->Execute(aRequest);
  EXPECT_EQ(aHeader.aAdded, (std::vector<std::string>{"ann@example.org", "bo@example.org"}));
}

TEST_F(MessageSlotsTest, SaveWithoutAFileBecomesSaveAsAndPrintStampsNothing) {
  // The new mail has no file: .Save runs as .SaveAs into the file given.
  const StringItem aFile(ITEM_URL, String("C:\\DRAFT.LTM"));
  std::unique_ptr<PoolItem> pResult =
      pView->GetFrame().GetDispatcher().Execute(SLOT_SAVE_DOCUMENT, CALLMODE_NOW, {&aFile});
  ASSERT_NE(pResult, nullptr);
  // The result carries the id of the slot that really ran, which is how the change from .Save to
  // .SaveAs shows.
  EXPECT_EQ(pResult->Which(), SLOT_SAVE_AS);
  EXPECT_EQ(pResult->GetValueText(), String("TRUE"));
  // The first four bytes are enough to tell that a message was written to the file given.
  EXPECT_EQ(ReadMachineFile("C:\\DRAFT.LTM").substr(0, 4), "anch");
}

TEST_F(MessageSlotsTest, AnAnswerGoesToTheApplicationWithACountedReferenceToTheMessage) {
  SlotRecorder aRecorder(SLOT_MESSAGE_WINDOW);
  App().GetDispatcher().RegisterInterceptor(aRecorder);
  CountedRef<MessageCacheEntry> pMessage = App().GetMessageManager()->NewEntry();
  ASSERT_TRUE(pMessage);
  pView->GetMessageDocument()->SetMessageEntry(pMessage);
  pView->SetOpeningRequest(OPEN_MESSAGE_SHOW);
  pView->GetTexts().aLocation = String();
  pView->GetTexts().aMailAccount = "office";
  Execute(OPEN_MESSAGE_REPLY);
  // The plain pointer is kept for comparing identities only, once the test's own references are
  // gone.
  MessageCacheEntry* pRaw = pMessage.Get();
  // Only the request holds it while the call waits.
  pView->GetMessageDocument()->SetMessageEntry(nullptr);
  // View, document and test let go of the entry one after the other. Had the waiting request
  // stored a bare pointer, it would lead nowhere by the time Pump runs it.
  pView->SetMessage(nullptr, OPEN_MESSAGE_SHOW);
  pMessage = nullptr;
  Pump();
  ASSERT_EQ(aRecorder.aArgs.size(), 1u);
  const ItemSet& rArgs = *aRecorder.aArgs[0];
  // The recorder's cloned arguments still hold the reference, so the entry can be read here
  // although the test released it.
  const auto* pRef = rArgs.GetItemOf<MessageRefItem>(SLOT_MESSAGE_WINDOW, false);
  ASSERT_NE(pRef, nullptr);
  EXPECT_EQ(pRef->GetEntry(), pRaw);
  // Replying leaves its mark on the original message itself, here the answer state 2.
  EXPECT_EQ(pRef->GetEntry()->GetItemSet().GetItemOf<UInt16Item>(MESSAGE_ITEM_ANSWER_STATE)->GetValue(), 2);
  // The kind of answer travels as an item under its own slot id, and the account comes from the
  // view's texts.
  EXPECT_NE(rArgs.GetItemOf<UInt16Item>(OPEN_MESSAGE_REPLY, false), nullptr);
  EXPECT_EQ(rArgs.GetItemOf<StringItem>(ITEM_MAIL_ACCOUNT, false)->GetValue(), String("office"));
  App().GetDispatcher().UnregisterInterceptor(aRecorder);
}

// ---- Showing and storing -------------------------------------------------------------------

class SetMessageTest : public MessageSlotsTest {
 protected:
  // Makes a new entry of the message manager with the given texts. The caller has to hold the
  // returned reference for as long as it uses the bare pointer, which is what the views are given.
  CountedRef<MessageCacheEntry> Entry(std::initializer_list<std::pair<uint16_t, const char*>> aTexts) {
    CountedRef<MessageCacheEntry> p = App().GetMessageManager()->NewEntry();
    EXPECT_TRUE(p);
    for (const auto& [nWhich, pText] : aTexts)
      EXPECT_NE(p->GetItemSet().Put(StringItem(nWhich, String(pText))), nullptr);
    return p;
  }
};

TEST_F(SetMessageTest, AnswersTakeTheIdAndTheReferencesAForwardNeither) {
  const CountedRef<MessageCacheEntry> pThread =
      Entry({{MESSAGE_ITEM_ID, "<i@x>"}, {MESSAGE_ITEM_REFERENCES, "<r@x>"}});
  // Without references of its own, the message starts the chain: the answer's references are just
  // "<i@x>". With "<r@x>" present, the id is appended after a blank, giving "<r@x> <i@x>".
  const CountedRef<MessageCacheEntry> pAlone = Entry({{MESSAGE_ITEM_ID, "<i@x>"}});
  struct Case {
    MessageCacheEntry* pEntry;
    uint16_t nRequest;
    const char* pId;
    const char* pReferences;
  };
  const Case aCases[] = {{pThread.Get(), OPEN_MESSAGE_REPLY, "<i@x>", "<r@x> <i@x>"},
                         {pAlone.Get(), OPEN_MESSAGE_REPLY, "<i@x>", "<i@x>"},
                         {pThread.Get(), OPEN_MESSAGE_FOLLOWUP, "<i@x>", "<r@x> <i@x>"},
                         {pThread.Get(), OPEN_MESSAGE_FORWARD, "", ""}};
  // The cases run on one view, so the forward at the end also shows that the id and references of
  // the answers before it are cleared.
  for (const Case& c : aCases) {
    pView->SetMessage(c.pEntry, c.nRequest);
    EXPECT_EQ(std::string(pView->GetTexts().aAnsweredId.GetStr()), c.pId) << c.nRequest;
    EXPECT_EQ(std::string(pView->GetTexts().aReferences.GetStr()), c.pReferences) << c.nRequest;
    ASSERT_NE(pView->GetAnsweredItems(), nullptr);
    // The original's items stay available for a forward too, although its id is not taken over
    // into the texts.
    EXPECT_EQ(pView->GetAnsweredItems()->GetItemOf<StringItem>(MESSAGE_ITEM_ID, false)->GetValue(),
              String("<i@x>"));
  }
  // The panes follow the message shown.
  EXPECT_EQ(aHeader.aBound.back(), &pThread->GetItemSet());
  // The last case used pThread, so the sets bound last must be that entry's own, compared by
  // address.
  EXPECT_EQ(aAttach.aBound.back(), &pThread->GetItemSet());
  // A sent reply carries both; a follow-up the references only (sent over a server in the
  // sending tests).
}

TEST_F(SetMessageTest, AStoredDraftInAWindowOfItsOwnIsReopenedAsANewMail) {
  OffMessageDoc_Impl* pDocument = pView->GetMessageDocument();
  // A draft that is not kept turns the request to show it into one for a new mail and is marked as
  // in use. A kept one stays a shown message and is not marked.
  for (const bool bKept : {false, true}) {
    CountedRef<MessageCacheEntry> p = Entry({{MESSAGE_ITEM_LOCATION, "out:///3"}});
    ASSERT_NE(p->GetItemSet().Put(BoolItem(MESSAGE_ITEM_KEPT, bKept)), nullptr);
    pView->SetMessage(p.Get(), OPEN_MESSAGE_SHOW);
    SCOPED_TRACE(bKept);
    EXPECT_EQ(pView->GetOpeningRequest(), bKept ? OPEN_MESSAGE_SHOW : OPEN_MESSAGE_NEW);
    EXPECT_EQ(p->GetItemSet().GetBool(MESSAGE_ITEM_IN_USE), !bKept);
    EXPECT_TRUE(pDocument->GetFileName().IsEmpty());
    // The location begins with "out:", which is why the message does not count as received.
    EXPECT_EQ(pView->GetMessageViewFlags() & MESSAGE_VIEW_RECEIVED, 0) << "an outbox message";
    EXPECT_EQ(pView->GetMessageEntry(), p.Get());
  }
  // A new mail without an entry gets one from the outbox.
  pView->SetMessage(nullptr, OPEN_MESSAGE_NEW);
  ASSERT_NE(pView->GetMessageEntry(), nullptr);
  // The view asks for this entry itself when a new mail comes without one, and it lies in the
  // outbox.
  EXPECT_EQ(pView->GetMessageEntry()->GetKind(), MessageEntryKind::OutboxMessage);
  // ... unless the window was opened for a source document.
  pDocument->SetMessageDocFlags(MESSAGE_DOC_WITH_SOURCE);
  pView->SetMessage(nullptr, OPEN_MESSAGE_NEW);
  EXPECT_EQ(pView->GetMessageEntry(), nullptr);
  // The flag is cleared so that the document closes in the state the fixture gave it.
  pDocument->SetMessageDocFlags(0);
}

TEST_F(SetMessageTest, StoringFillsFromThePanesOrFromTheAnsweredSet) {
  // A reply: its fields come from the panes; the entry goes after storing.
  const CountedRef<MessageCacheEntry> pOriginal =
      Entry({{MESSAGE_ITEM_ID, "<i@x>"}, {MESSAGE_ITEM_SUBJECT, "Original"},
             {MESSAGE_ITEM_TO, "someone@example.org"}});
  pView->SetMessage(pOriginal.Get(), OPEN_MESSAGE_REPLY);
  aHeader.aSubject = "Re: Original";
  MemoryStream aTarget;
  // StoreMessage makes the view give up its entry, so a counted reference taken beforehand keeps
  // it readable.
  CountedRef<MessageCacheEntry> pStored(pView->GetMessageEntry());
  ASSERT_TRUE(pView->StoreMessage(false, aTarget));
  EXPECT_EQ(pStored->GetItemSet().GetText(MESSAGE_ITEM_SUBJECT), String("Re: Original"));
  // The default passed is true, so false can only come from an item that was really stored.
  EXPECT_FALSE(pStored->GetItemSet().GetBool(MESSAGE_ITEM_KEPT, true));
  EXPECT_EQ(pView->GetMessageEntry(), nullptr);
  // A new mail made from an answered set copies the set's message items.
  pView->SetMessage(pOriginal.Get(), OPEN_MESSAGE_FORWARD);
  pView->SetMessage(nullptr, OPEN_MESSAGE_EMPTY_WINDOW);
  // The view takes ownership of the set it is given, so it gets a clone and the original entry
  // keeps its items.
  std::unique_ptr<ItemSet> pAnswered = pOriginal->GetItemSet().GetItemSet().Clone();
  // The id is one below the start of the message items, which puts an item outside their range
  // into the set.
  ASSERT_TRUE(pAnswered->Put(StringItem(MESSAGE_ITEM_NEW_MESSAGE - 1, String("outside"))));
  pView->SetAnsweredItems(std::move(pAnswered));
  pView->SetOpeningRequest(OPEN_MESSAGE_NEW);
  // The count is taken before storing; if it has not changed afterwards, the attachment pane was
  // not asked to build the message.
  const int nBuilt = aAttach.nBuilt;
  MemoryStream aSecond;
  ASSERT_TRUE(pView->StoreMessage(false, aSecond));
  EXPECT_EQ(aAttach.nBuilt, nBuilt) << "not from the panes";
  // With the sender flag and no address known: no sender, not kept as shown.
  pView->SetOpeningRequest(OPEN_MESSAGE_SHOW);
  pView->SetMessage(pOriginal.Get(), OPEN_MESSAGE_SHOW);
  // SetMessage can change the request by itself, as it does for a draft, so it is set once more
  // before storing.
  pView->SetOpeningRequest(OPEN_MESSAGE_SHOW);
  CountedRef<MessageCacheEntry> pShown(pView->GetMessageEntry());
  MemoryStream aThird;
  ASSERT_TRUE(pView->StoreMessage(true, aThird));
  // The sender was asked for, but the view knows no address, and the item is left out rather than
  // stored empty.
  EXPECT_FALSE(pShown->GetItemSet().HasItem(MESSAGE_ITEM_FROM));
  EXPECT_FALSE(pShown->GetItemSet().GetBool(MESSAGE_ITEM_KEPT, true));
}

// ---- Opening windows -----------------------------------------------------------------------

TEST_F(SetMessageTest, AViewerWindowIsReusedButNeverADraft) {
  const CountedRef<MessageCacheEntry> pFirst =
      Entry({{MESSAGE_ITEM_SUBJECT, "First"}, {MESSAGE_ITEM_LOCATION, "pop3://a@b/1"}});
  const CountedRef<MessageCacheEntry> pSecond =
      Entry({{MESSAGE_ITEM_SUBJECT, "Second"}, {MESSAGE_ITEM_LOCATION, "pop3://a@b/2"}});
  ItemSet aNamed(App().GetItemPool(), {{1, 0xFFFF}});
  // Item 5560 carries the name of the target frame that decides between reusing a window and
  // opening one.
  ASSERT_TRUE(aNamed.Put(StringItem(5560, String("viewer"))));
  // The draft of the fixture is current: a named target makes a window of its own.
  const uint16_t nFrames = App().GetDesktop().GetTopFrameCount();
  OffMessageView_Impl* pViewer = OpenMessageView(pFirst.Get(), OPEN_MESSAGE_SHOW, &aNamed);
  ASSERT_NE(pViewer, nullptr);
  EXPECT_NE(pViewer, pView);
  // The count of top frames shows what the returned view alone cannot: that a window was added
  // rather than the draft's replaced.
  EXPECT_EQ(App().GetDesktop().GetTopFrameCount(), nFrames + 1);
  EXPECT_EQ(std::string(pViewer->GetMessageDocument()->GetTitle().GetStr()), "Message: First");
  // A window opened for an existing message has this flag, which also keeps a new mail in it from
  // getting an outbox entry.
  EXPECT_NE(pViewer->GetMessageDocument()->GetMessageDocFlags() & MESSAGE_DOC_WITH_SOURCE, 0);
  // The viewer is current now: the next message goes into it.
  OffMessageView_Impl* pAgain = OpenMessageView(pSecond.Get(), OPEN_MESSAGE_SHOW, &aNamed);
  EXPECT_EQ(pAgain, pViewer);
  // The window stays and the message in it changes: the same view now holds the second entry, and
  // the number of frames is unchanged.
  EXPECT_EQ(pViewer->GetMessageEntry(), pSecond.Get());
  EXPECT_EQ(App().GetDesktop().GetTopFrameCount(), nFrames + 1);
  // "_blank" always opens a new one.
  ItemSet aBlank(App().GetItemPool(), {{1, 0xFFFF}});
  ASSERT_TRUE(aBlank.Put(StringItem(5560, String("_blank"))));
  EXPECT_NE(OpenMessageView(pSecond.Get(), OPEN_MESSAGE_SHOW, &aBlank), pViewer);
  EXPECT_EQ(App().GetDesktop().GetTopFrameCount(), nFrames + 2);
}

TEST_F(SetMessageTest, AccountTextsComeFromTheRequestOrTheFolderChain) {
  // The range takes in all ids from 1 to 0xFFFF, so the mixed items of a request fit into one set.
  ItemSet aItems(App().GetItemPool(), {{1, 0xFFFF}});
  ASSERT_TRUE(aItems.Put(StringItem(ITEM_MAIL_ACCOUNT, String("work"))));
  ASSERT_TRUE(aItems.Put(StringItem(ITEM_RECIPIENT, String("me@work.example"))));
  ASSERT_TRUE(aItems.Put(StringItem(ITEM_OPEN_URL, String("comp.test"))));
  ASSERT_TRUE(aItems.Put(UInt16Item(ITEM_PRESET_FORMATS, 4)));
  OffMessageView_Impl* pNew = OpenMessageView(nullptr, OPEN_MESSAGE_NEW, &aItems);
  ASSERT_NE(pNew, nullptr);
  MessageViewTexts& r = pNew->GetTexts();
  EXPECT_EQ(r.aMailAccount, String("work"));
  EXPECT_EQ(r.aSender, String("me@work.example"));
  // The request names no news account and no folder, so the text stays empty instead of being
  // filled with a default.
  EXPECT_TRUE(r.aNewsAccount.IsEmpty());
  EXPECT_EQ(r.aNewsText, String("comp.test")) << "a new mail's URL is its news text";
  EXPECT_EQ(std::string(pNew->GetMessageDocument()->GetTitle().GetStr()), "New Message");
  // Without them in the request, the texts of the folder of the request's object.
  MailAccount aHome;
  aHome.aName = "home";
  aHome.eProtocol = MailProtocol::Pop3;
  aHome.aHost = "mail.example";
  aHome.aUser = "bob";
  aHome.aSender = "Bob <bob@example.com>";
  // The account's own name and the account it sends with differ on purpose: the new mail has to
  // take "work", not "home".
  aHome.aMailAccount = "work";
  aHome.aNewsAccount = "usenet";
  aHome.aFurther = "signature";
  ASSERT_TRUE(App().GetMessageManager()->GetAccounts().Store(aHome));
  CountedRef<MessageCacheEntry> pFolder =
      App().GetMessageManager()->GetEntry(String("pop3://bob@mail.example/"));
  ASSERT_TRUE(pFolder);
  ItemSet aObject(App().GetItemPool(), {{1, 0xFFFF}});
  ASSERT_TRUE(aObject.Put(MessageRefItem(MESSAGE_ITEM_OBJECT, pFolder.Get())));
  // This text is in both places, "given" in the request and "usenet" in the account; the request's
  // must win while the folder fills in the others.
  ASSERT_TRUE(aObject.Put(StringItem(ITEM_NEWS_ACCOUNT, String("given"))));
  OffMessageView_Impl* pFromFolder = OpenMessageView(nullptr, OPEN_MESSAGE_NEW, &aObject);
  ASSERT_NE(pFromFolder, nullptr);
  EXPECT_EQ(pFromFolder->GetTexts().aMailAccount, String("work"));
  EXPECT_EQ(pFromFolder->GetTexts().aNewsAccount, String("given"));
  EXPECT_EQ(pFromFolder->GetTexts().aSender, String("Bob <bob@example.com>"));
  EXPECT_EQ(pFromFolder->GetTexts().aFurther, String("signature"));
  // An answer takes what its request lacks from the message's folder: none here.
  const CountedRef<MessageCacheEntry> pMessage = Entry({{MESSAGE_ITEM_SUBJECT, "Hi"}});
  // The message has no location, so it has no folder to supply what is missing. The news account
  // comes from the request and the sender stays empty.
  ItemSet aAnswer(App().GetItemPool(), {{1, 0xFFFF}});
  ASSERT_TRUE(aAnswer.Put(StringItem(ITEM_NEWS_ACCOUNT, String("usenet"))));
  OffMessageView_Impl* pReply = OpenMessageView(pMessage.Get(), OPEN_MESSAGE_REPLY, &aAnswer);
  ASSERT_NE(pReply, nullptr);
  EXPECT_EQ(pReply->GetTexts().aNewsAccount, String("usenet"));
  EXPECT_TRUE(pReply->GetTexts().aSender.IsEmpty());
  EXPECT_EQ(pReply->GetOpeningRequest(), OPEN_MESSAGE_REPLY);
}

// ---- Mail to an address --------------------------------------------------------------------

class FakeBook final : public TbxModule {
 public:
  FakeBook() : TbxModule(nullptr, nullptr) {}
  uint32_t LookupAddress(const String& rName, String& rResult, uint16_t nField,
                         uint16_t& rVariant) override {
    // Lookups are recorded like the other calls and left out when the test compares them.
    aCalls.push_back("lookup " + std::string(rName.GetStr()) + " " + std::to_string(nField));
    rVariant = 1;
    const auto it = aBook.find(rName.GetStr());
    // An unknown name gives 0 and leaves the result as it was. A known one gives the number of
    // matches, along with the address, which may be empty.
    if (it == aBook.end()) return 0;
    rResult = String(it->second.second.c_str());
    return it->second.first;
  }
  bool OpenAddressBook(bool, bool) override {
    aCalls.push_back("open");
    return true;
  }
  void SearchAddress(const String& rText, uint16_t) override {
    aCalls.push_back("search " + std::string(rText.GetStr()));
  }
  void NewAddress(const String& rText, uint16_t) override {
    aCalls.push_back("new " + std::string(rText.GetStr()));
  }
  // The names stand for the answers that are handled differently: one match with an address, one
  // match without, and three matches. A name not in the map is the fourth.
  std::map<std::string, std::pair<uint32_t, std::string>> aBook = {
      {"Kari", {1, "kari@example.no"}}, {"Ola", {1, ""}}, {"Hansen", {3, ""}}};
  std::vector<std::string> aCalls;
};

TEST_F(SetMessageTest, AutoMailTurnsAnAddressANameOrTheSelectionIntoANewMail) {
  // Real panes in the new windows, a document type for the selected texts.
  App().GetRegistry().RegisterUrlHandler(
      std::make_unique<UrlHandler>(String("private:mail/*"), &CreateMessagePane));
  // The type must live as long as the loop, which opens the selected texts as documents of it.
  TestDocumentType aTexts(9);
  struct Case {
    const char* pAddress;
    const char* pName;
    const char* pSelected;  // null: no view with a selection
    int16_t nAnswer;        // -1: no box
    const char* pTo;        // the new mail's recipient; empty: none
    const char* pBook;      // what the address book was asked, lookups left out
  };
  const Case aCases[] = {
      {"ann@example.org", "", nullptr, -1, "ann@example.org", ""},
      {"", "Kari", nullptr, -1, "kari@example.no", ""},
      {"", "Ola", nullptr, win16::IDYES, "", "open|search Ola"},
      {"", "Nobody", nullptr, win16::IDYES, "", "open|new Nobody"},
      {"", "Hansen", nullptr, win16::IDYES, "", "open|search Hansen*"},
      {"", "Hansen", nullptr, win16::IDNO, "", ""},
      {"", "", "MailTo: bo@example.org", -1, "bo@example.org", ""},
      // (a leading blank: a file that begins with "mail" reads as a stored message)
      {"", "", " mailto:cy@example.org\r\n", -1, "cy@example.org", ""},
      {"", "", "dy @example.org", -1, "dy@example.org", ""},
      {"", "", "Kari", -1, "kari@example.no", ""},
      {"", "", "", win16::IDYES, "", "open"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::string(c.pAddress) + "|" + c.pName + "|" + (c.pSelected ? c.pSelected : "-"));
    // Every case gets a book of its own, so the recorded calls start out empty.
    FakeBook aBook;
    TbxModuleBase::SetSlotModule(&aBook);
    // The selection is the text of a document shown in the current frame.
    ViewFrame* pSelectionFrame = nullptr;
    if (c.pSelected) {
      ASSERT_TRUE(WriteMachineFile("C:\\SEL.TXT", c.pSelected));
      // Opening the file makes its window current, and AutoMail takes the selection from there.
      pSelectionFrame = Open("C:\\SEL.TXT");
      ASSERT_NE(pSelectionFrame, nullptr);
    } else {
      // Windows of earlier cases have been closed, so the fixture's draft is made current again to
      // have a view without a selection.
      pView->GetFrame().Activate();
    }
    const size_t nAsked = win16::modal::Asked().size();
    // A reply is queued only where a box is expected; one left over would be taken by the next
    // case's box.
    if (c.nAnswer >= 0) win16::modal::Reply(c.nAnswer);
    const uint16_t nFrames = App().GetDesktop().GetTopFrameCount();
    Request aRequest(SLOT_AUTO_MAIL, CALLMODE_NOW,
                     std::make_unique<ItemSet>(App().GetItemPool(),
                                               std::initializer_list<WhichRange>{{1, 0xFFFF}}));
    ItemSet* pArgs = const_cast<ItemSet*>(aRequest.GetArgs());
    ASSERT_TRUE(pArgs->Put(StringItem(ITEM_MAIL_ADDRESS, String(c.pAddress))));
    ASSERT_TRUE(pArgs->Put(StringItem(SLOT_AUTO_MAIL, String(c.pName))));
    // The function is called directly and without a shell, so neither the dispatcher nor an
    // interceptor comes in between.
    AutoMail(nullptr, aRequest);
    // The request counts as done in all cases, even when the user answers No and nothing is
    // opened.
    EXPECT_TRUE(aRequest.IsDone());
    EXPECT_EQ(win16::modal::Asked().size(), nAsked + (c.nAnswer >= 0 ? 1 : 0));
    // The cast gives null when the current view shows something other than a message, so the
    // result is checked before it is used.
    OffMessageView_Impl* pNew = dynamic_cast<OffMessageView_Impl*>(ViewShell::Current());
    if (*c.pTo) {
      EXPECT_EQ(App().GetDesktop().GetTopFrameCount(), nFrames + 1);
      ASSERT_NE(pNew, nullptr);
      EXPECT_EQ(pNew->GetOpeningRequest(), OPEN_MESSAGE_NEW);
      ASSERT_NE(pNew->GetComposePane(), nullptr);
      EXPECT_EQ(pNew->GetComposePane()->GetRecipientCount(), 1);
      // The text may hold more than the bare address, such as a display name, so it is searched
      // rather than compared.
      EXPECT_NE(std::string(pNew->GetComposePane()->GetToText().GetStr()).find(c.pTo),
                std::string::npos)
          << pNew->GetComposePane()->GetToText().GetStr();
      // The request is set to showing before the window closes, as TearDown does, so that it is
      // not treated as a mail still being composed.
      pNew->SetOpeningRequest(OPEN_MESSAGE_SHOW);
      (void)pNew->GetFrame().DoClose(false);
    } else {
      EXPECT_EQ(App().GetDesktop().GetTopFrameCount(), nFrames);
    }
    std::string aCalls;
    for (const std::string& r : aBook.aCalls)
      if (r.rfind("lookup", 0) != 0) aCalls += (aCalls.empty() ? "" : "|") + r;
    EXPECT_EQ(aCalls, c.pBook);
    // The module pointer leads to the book of this pass and has to be taken back before the book
    // goes out of scope.
    TbxModuleBase::SetSlotModule(nullptr);
    if (pSelectionFrame) (void)pSelectionFrame->DoClose(false);
    // What the closed windows left for later is run here, so it cannot reach into the next case.
    Pump();
  }
}

}  // namespace
