// The message view: its state on a loaded message, its keys, and the window's layout with
// the user's "mail.cfg".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/keyevent.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "messagetest.h"
#include "pellib.h"
#include "services/mail/messageids.h"
#include "services/mail/messagelayout.h"
#include "services/mail/offmessagedoc_impl.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/callmode.h"
#include "tavfrm/framesetdescriptor.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/viewframe.h"
#include "testdocument.h"

namespace {

// The texts point into the descriptors' own strings, so rows may be used only while the frameset
// they were read from is alive and unchanged.
struct FrameRow {
  int32_t nSize;
  uint16_t nKind;
  const char* pUrl;
  const char* pName;
  int32_t nMargin;
};

std::vector<FrameRow> Rows(const FramesetDescriptor& rSet) {
  std::vector<FrameRow> aRows;
  for (uint16_t n = 0; n < rSet.GetFrameCount(); ++n) {
    const FrameDescriptor& r = *rSet.GetFrame(n);
    aRows.push_back({r.nSize, r.nSizeKind, r.aUrl.GetStr(), r.aName.GetStr(), r.nMarginWidth});
  }
  return aRows;
}

// Compares the frames in order and names the failing row by its index. The sizes are asserted
// first so that the loop cannot run past the wanted rows; that assertion leaves only this helper,
// and the calling test goes on.
void ExpectRows(const FramesetDescriptor& rSet, const std::vector<FrameRow>& rWanted) {
  const std::vector<FrameRow> aRows = Rows(rSet);
  ASSERT_EQ(aRows.size(), rWanted.size());
  for (size_t n = 0; n < aRows.size(); ++n) {
    EXPECT_EQ(aRows[n].nSize, rWanted[n].nSize) << n;
    EXPECT_EQ(aRows[n].nKind, rWanted[n].nKind) << n;
    // Wrapped in std::string so that the characters are compared, not the addresses.
    EXPECT_EQ(std::string(aRows[n].pUrl), rWanted[n].pUrl) << n;
    EXPECT_EQ(std::string(aRows[n].pName), rWanted[n].pName) << n;
    EXPECT_EQ(aRows[n].nMargin, rWanted[n].nMargin) << n;
  }
}

// A layout of the outer frames (sizes, kinds) whose first frame nests the URLs given.
std::unique_ptr<FramesetDescriptor> Layout(int32_t nFirst, int32_t nSecond,
                                           const std::vector<const char*>& rNested,
                                           const char* pBodyName = "mail-body") {
  // Layout(90, 1, {"x:one", "x:two"}) gives a first frame of size 90 holding pane0 and pane1, each
  // of size 100, and below it a body named mail-body with a share of 1.
  auto pSet = std::make_unique<FramesetDescriptor>(FRAMESET_ROWS);
  FrameDescriptor* pTop = pSet->AppendNew();
  pTop->nSize = nFirst;
  auto pNested = std::make_unique<FramesetDescriptor>(0);
  int n = 0;
  for (const char* pUrl : rNested) {
    FrameDescriptor* p = pNested->AppendNew();
    p->nSize = 100;
    p->aUrl = pUrl;
    p->aName = String(("pane" + std::to_string(n++)).c_str());
  }
  // With no URLs the first frame gets no nested set at all, rather than an empty one; the test of
  // foreign layouts relies on this.
  if (!rNested.empty()) pTop->SetNested(std::move(pNested));
  FrameDescriptor* pBody = pSet->AppendNew();
  pBody->nSize = nSecond;
  pBody->nSizeKind = FRAME_SIZE_SHARE;
  pBody->aName = pBodyName;
  return pSet;
}

// Gives each test a layout path whose directory exists but whose file has been removed, so that a
// layout is there only when the test, or a view it opened, has written one.
class MessageViewTest : public MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    aPath = MessageLayout::GetFilePath();
    ASSERT_FALSE(aPath.IsEmpty());
    const std::string aFull = aPath.GetStr();
    // The path is cut at its last backslash, which leaves the directory alone to be made.
    ASSERT_TRUE(MakeDirectories(String(aFull.substr(0, aFull.rfind('\\')).c_str())));
    (void)RemoveFile(aPath);
  }
  void WriteLayout(const FramesetDescriptor& rSet) {
    FileStream aFile(aPath, STREAM_WRITE | STREAM_TRUNC);
    ASSERT_TRUE(rSet.Store(aFile));
    aFile.Flush();
  }
  // Loads the file directly instead of through MessageLayout::Read, which would rebind panes or
  // fall back to the default and so hide what was really stored. A failed load is recorded as a
  // test failure, but the set returned is still not null.
  std::unique_ptr<FramesetDescriptor> ReadLayout() {
    FileStream aFile(aPath, STREAM_READ);
    auto pSet = std::make_unique<FramesetDescriptor>();
    EXPECT_TRUE(pSet->Load(aFile));
    return pSet;
  }
  OffMessageView_Impl* OpenMessage() {
    PelMailRecord aRecord;
    aRecord.SetSubject("Shown");
    return OpenMail(aRecord, "V.LTM");
  }
  String aPath;
};

TEST_F(MessageViewTest, TheDefaultLayoutPutsBothPanesEightLinesHighAboveTheBody) {
  // The expected height is derived from the measured font, since it may differ between machines: a
  // line of 16 pixels makes the panes 128 high, one of 20 makes them 160.
  const int32_t nLine = MessageLayout::MeasureTextHeight();
  // 12 points of the built-in font on the machine's 96 dots an inch.
  EXPECT_GE(nLine, 16);
  // 12 points are 12 * 96 / 72 = 16 pixels, which is the lower bound; the upper one leaves room
  // for a taller line.
  EXPECT_LE(nLine, 24);
  std::unique_ptr<FramesetDescriptor> pSet = MessageLayout::Read();
  ASSERT_NE(pSet, nullptr);
  EXPECT_EQ(pSet->nFlag, FRAMESET_ROWS);
  ExpectRows(*pSet, {{8 * nLine, FRAME_SIZE_PIXELS, "", "", 0},
                     {1, FRAME_SIZE_SHARE, "", "mail-body", 20}});
  EXPECT_EQ(pSet->GetFrame(1)->nMarginHeight, 20);
  EXPECT_EQ(pSet->GetFrame(1)->nValue, 0);
  const FramesetDescriptor* pPanes = pSet->GetFrame(0)->GetNested();
  ASSERT_NE(pPanes, nullptr);
  EXPECT_EQ(pPanes->nFlag, 0);
  ExpectRows(*pPanes, {{400, FRAME_SIZE_PIXELS, "private:mail/header", "mail-header", 0},
                       {100, FRAME_SIZE_PIXELS, "private:mail/attach", "mail-attach", 0}});
  // A new message document gets it, and its target frame.
  OffMessageDoc_Impl aDocument;
  ASSERT_TRUE(aDocument.InitNew(nullptr));
  ASSERT_NE(aDocument.GetFrameset(), nullptr);
  // Compares the contents: the document holds a frameset of its own, equal to the one read above.
  EXPECT_TRUE(*aDocument.GetFrameset() == *pSet);
  EXPECT_EQ(aDocument.GetDocumentInfo().GetTargetFrame(), String("_top"));
  EXPECT_FALSE(aDocument.GetTitle().IsEmpty());
}

TEST_F(MessageViewTest, ALoadedLayoutKeepsFurtherPanesAndRebindsTheFirstTwo) {
  // The two x: addresses are placeholders that must be replaced on reading, while the third pane
  // must come through with its own address. The size 90 shows that the file was used and not the
  // default.
  WriteLayout(*Layout(90, 1, {"x:one", "x:two", "private:calendar/week"}));
  std::unique_ptr<FramesetDescriptor> pSet = MessageLayout::Read();
  ASSERT_NE(pSet, nullptr);
  EXPECT_EQ(pSet->GetFrame(0)->nSize, 90);
  const std::vector<FrameRow> aPanes = Rows(*pSet->GetFrame(0)->GetNested());
  ASSERT_EQ(aPanes.size(), 3u);
  EXPECT_EQ(std::string(aPanes[0].pUrl), "private:mail/header");
  EXPECT_EQ(std::string(aPanes[1].pUrl), "private:mail/attach");
  EXPECT_EQ(std::string(aPanes[2].pUrl), "private:calendar/week");
}

TEST_F(MessageViewTest, ADamagedOrForeignLayoutFileGivesTheDefault) {
  // Built from the same measured line height that Read uses, so the two can be compared as equal.
  const std::unique_ptr<FramesetDescriptor> pDefault =
      MessageLayout::MakeDefault(MessageLayout::MeasureTextHeight());
  // The file breaks off after five bytes, so the reader has no complete set to take.
  ASSERT_TRUE(WriteMachineFile(aPath, "KNFS\x01"));
  EXPECT_TRUE(*MessageLayout::Read() == *pDefault);
  // Sets the reader takes, but not a message window's.
  for (const auto& pForeign : {Layout(90, 1, {}), Layout(90, 1, {"x:one"}),
                               Layout(90, 1, {"x:one", "x:two"}, "other-body")}) {
    // The three sets lack, in turn, any nested panes, the second pane, and the expected body name.
    // Each must give the full default, not a partly repaired layout.
    WriteLayout(*pForeign);
    EXPECT_TRUE(*MessageLayout::Read() == *pDefault);
  }
}

TEST_F(MessageViewTest, SavingTheLayoutGivesFramesDraggedShutALineAndKeepsAFileWithoutFrameset) {
  OffMessageView_Impl* pView = OpenMessage();
  ASSERT_NE(pView, nullptr);
  ViewFrame* pFrame = &pView->GetFrame();
  EXPECT_EQ(pView->GetFlags(), MESSAGE_VIEW_FLAGS);
  // A stored message without a location, in a window of its own, is opened to be edited.
  EXPECT_EQ(pView->GetOpeningRequest(), OPEN_MESSAGE_NEW);
  // Masked and compared with the whole constant, so every bit in it must be set, not just one.
  EXPECT_EQ(pView->GetMessageViewFlags() & MESSAGE_VIEW_SHOWING, MESSAGE_VIEW_SHOWING);
  // A view whose frame shows no frameset leaves the user's file as it was.
  ASSERT_TRUE(WriteMachineFile(aPath, "the user's"));
  {
    ViewFrame* pBare = App().GetDesktop().MakeTopFrame(String("bare"));
    ASSERT_NE(pBare, nullptr);
    // The inner block ends this view before the file is read a second time, because a view's end
    // saves the layout as well and must also leave the file alone.
    OffMessageView_Impl aBare(*pBare, nullptr);
    SaveMessageLayout(aBare);
    EXPECT_EQ(ReadMachineFile(aPath), "the user's");
  }
  EXPECT_EQ(ReadMachineFile(aPath), "the user's");
  // The first frame dragged shut comes back a pixel, the second a share.
  ASSERT_TRUE(pFrame->SetFrameset(*Layout(0, 0, {"x:one", "x:two"})));
  SaveMessageLayout(*pView);
  std::unique_ptr<FramesetDescriptor> pSaved = ReadLayout();
  ASSERT_EQ(pSaved->GetFrameCount(), 2);
  EXPECT_EQ(pSaved->GetFrame(0)->nSize, 1);
  EXPECT_EQ(pSaved->GetFrame(0)->nSizeKind, FRAME_SIZE_PIXELS);
  EXPECT_EQ(pSaved->GetFrame(1)->nSize, 1);
  EXPECT_EQ(pSaved->GetFrame(1)->nSizeKind, FRAME_SIZE_SHARE);
  EXPECT_EQ(ReadLayout()->GetFrameCount(), 2);
  // The view's end saves it too, and lets go of the message.
  ASSERT_TRUE(pFrame->SetFrameset(*Layout(77, 5, {"x:one", "x:two"})));
  // Fetched while the view still exists; after the close neither pView nor pFrame is used again.
  MessageCacheEntry* pEntry = pView->GetMessageEntry();
  // The counted reference keeps the entry alive past the view's end, so that its item set can
  // still be read in the last check.
  CountedRef<MessageCacheEntry> pHold(pEntry);
  // Shown as a message, it closes without the send query.
  pView->SetOpeningRequest(OPEN_MESSAGE_SHOW);
  ASSERT_TRUE(pFrame->DoClose(false));
  Pump();
  // 77 differs from the 1 saved earlier, which proves that closing wrote the file again.
  EXPECT_EQ(ReadLayout()->GetFrame(0)->nSize, 77);
  EXPECT_FALSE(pEntry->GetItemSet().GetBool(MESSAGE_ITEM_IN_USE, true));
}

TEST_F(MessageViewTest, CtrlWithDownOrUpMovesThroughTheFolderWhateverElseIsHeld) {
  OffMessageView_Impl* pView = OpenMessage();
  ASSERT_NE(pView, nullptr);
  struct Case {
    uint16_t nCode;
    uint16_t nSlot;  // 0: the key goes to the base view
  };
  // Shift or Alt added to Ctrl changes nothing, whereas an arrow without Ctrl, or Ctrl with
  // another arrow, must not reach the mail slots.
  const Case aCases[] = {
      {KEY_CTRL | KEY_DOWN, SLOT_MAIL_NEXT},
      {KEY_CTRL | KEY_UP, SLOT_MAIL_PREV},
      {KEY_CTRL | KEY_SHIFT | KEY_DOWN, SLOT_MAIL_NEXT},
      {KEY_CTRL | KEY_ALT | KEY_UP, SLOT_MAIL_PREV},
      {KEY_DOWN, 0},
      {KEY_SHIFT | KEY_DOWN, 0},
      {KEY_CTRL | KEY_LEFT, 0},
  };
  for (const Case& c : aCases) {
    // Cleared for each key, so the calls counted below come from this key alone.
    Log().Clear();
    KeyEvent aEvent;
    aEvent.aKeyCode = KeyCode(c.nCode);
    // The return value tells whether the view used the key: true is expected exactly for the rows
    // that name a slot.
    EXPECT_EQ(pView->KeyInput(aEvent), c.nSlot != 0) << c.nCode;
    const std::vector<LoggedCall> aCalls = Log().GetCalls("Execute");
    if (c.nSlot) {
      ASSERT_EQ(aCalls.size(), 1u) << c.nCode;
      EXPECT_EQ(aCalls[0].nId, c.nSlot);
      EXPECT_EQ(aCalls[0].nValue, CALLMODE_KEYBOARD);
    } else {
      EXPECT_TRUE(aCalls.empty()) << c.nCode;
    }
  }
  EXPECT_EQ(pView->GetIconId(), RID_MESSAGE_ICON);
  EXPECT_EQ(pView->GetClassIdText(), String("359757C1-6E9F-11CF-b45a-00a0243d303b"));
}

}  // namespace
