// Documents: loading from and saving into their medium (a storage's title, a plain file's
// content), the framework's document slots, the events of saving and closing, and what the
// URL handlers and URL patterns open.
#include <memory>
#include <string>
#include <vector>

#include "app/window.h"
#include "frameworkfixture.h"
#include "jolib.h"
#include "kotlib/boolitem.h"
#include "kotlib/listener.h"
#include "kotlib/stringitem.h"
#include "tavfrm/callmode.h"
#include "tavfrm/eventhint.h"
#include "tavfrm/explorer/explorerentry.h"
#include "tavfrm/frameitem.h"
#include "tavfrm/idhint.h"
#include "tavfrm/medium.h"
#include "tavfrm/urlhandler.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"
#include "testdocument.h"

namespace {

// Notes the ids of event hints and id hints in one list, in the order they arrive, and drops hints
// of other kinds. One recorder per broadcaster shows who was told what.
struct HintRecorder final : Listener {
  std::vector<uint16_t> aIds;
  void Notify(Broadcaster&, const Hint& rHint) override {
    if (rHint.IsA(EventHint::StaticType()))
      aIds.push_back(static_cast<const EventHint&>(rHint).GetEventId());
    else if (rHint.IsA(IdHint::StaticType()))
      aIds.push_back(static_cast<const IdHint&>(rHint).GetId());
  }
};

class DocumentShellTest : public FrameworkTest {
 protected:
  // The order matters: first the frames with their documents go, then the document type, then the
  // base. Without the reset the type would live until the fixture is destroyed, after the base has
  // already been torn down.
  void TearDown() override {
    App().GetDesktop().CloseAll();
    pType.reset();
    FrameworkTest::TearDown();
  }
  // Opens the URL in a new frame and returns null on failure; the error code is dropped. TearDown
  // closes the frames that a test leaves open.
  ViewFrame* Open(const char* pUrl, bool bReadOnly = false) {
    UrlOpener::OpenRequest aOpen;
    aOpen.aUrl = pUrl;
    aOpen.aTarget = "_blank";
    aOpen.bReadOnly = bReadOnly;
    uint32_t nError = 0;
    return UrlOpener::Open(aOpen, nError);
  }
  std::unique_ptr<TestDocumentType> pType = std::make_unique<TestDocumentType>();
};

TEST_F(DocumentShellTest, APlainFileIsSavedThroughTheSlotAndTheApplicationHearsIt) {
  ASSERT_TRUE(WriteMachineFile("C:\\NOTE.TXT", "old"));
  ViewFrame* pFrame = Open("file:///C:/NOTE.TXT");
  ASSERT_NE(pFrame, nullptr);
  auto& rDocument = static_cast<TestDocument&>(*pFrame->GetDocument());
  HintRecorder aApp, aDocument;
  // Listening starts after the document is open, so hints from loading are not in the lists.
  aApp.StartListening(App());
  aDocument.StartListening(rDocument);
  // The text is a plain member, so writing to it marks nothing; SetModified has to be called as
  // well.
  rDocument.aText = "new";
  rDocument.SetModified();
  // The frame shows the file name without its path, and no mark for the unsaved change.
  EXPECT_EQ(pFrame->GetWindow()->GetText(), String("NOTE.TXT"));
  std::unique_ptr<PoolItem> pState;
  EXPECT_EQ(App().GetDispatcher().QueryState(SLOT_READ_ONLY, pState), 48);
  EXPECT_FALSE(static_cast<BoolItem&>(*pState).GetValue());
  std::unique_ptr<PoolItem> pResult =
      App().GetDispatcher().Execute(SLOT_SAVE_DOCUMENT, CALLMODE_NOW);
  // Checks the type and the pointer once, because the next line casts without a check.
  ASSERT_NE(dynamic_cast<BoolItem*>(pResult.get()), nullptr);
  EXPECT_TRUE(static_cast<BoolItem&>(*pResult).GetValue());
  EXPECT_EQ(ReadMachineFile("C:\\NOTE.TXT"), "new");
  EXPECT_FALSE(rDocument.IsModified());
  EXPECT_EQ(aApp.aIds, std::vector<uint16_t>{FRAMEWORK_EVENT_DOC_SAVED});
  // Both title hints came before SetTitle is called below, so they belong to changing and saving
  // the document.
  EXPECT_EQ(aDocument.aIds, (std::vector<uint16_t>{FRAMEWORK_HINT_TITLE_CHANGED,
                                                   FRAMEWORK_HINT_TITLE_CHANGED}));
  rDocument.SetTitle("Notes");
  EXPECT_EQ(pFrame->GetWindow()->GetText(), String("Notes")) << "the frame follows the title";

  // Save as: the document is the new file's from then on.
  const StringItem aTo(ITEM_URL, "file:///C:/COPY.TXT");
  pResult = App().GetDispatcher().Execute(SLOT_SAVE_AS, CALLMODE_NOW, {&aTo});
  EXPECT_TRUE(static_cast<BoolItem&>(*pResult).GetValue());
  EXPECT_EQ(ReadMachineFile("C:\\COPY.TXT"), "new");
  // The document's medium is now the copy, so a later save would go there and leave NOTE.TXT
  // alone.
  EXPECT_EQ(rDocument.GetMedium()->GetName(), String("C:\\COPY.TXT"));
  const StringItem aBadFilter(ITEM_FILTER_NAME, "No Such Filter");
  // An unknown filter name makes the slot answer false. The result is still an item and not null.
  pResult = App().GetDispatcher().Execute(SLOT_SAVE_AS, CALLMODE_NOW, {&aTo, &aBadFilter});
  EXPECT_FALSE(static_cast<BoolItem&>(*pResult).GetValue());
}

TEST_F(DocumentShellTest, AReadOnlyDocumentIsNotSavedAndItsModeCanChange) {
  ASSERT_TRUE(WriteMachineFile("C:\\KEEP.TXT", "kept"));
  ViewFrame* pFrame = Open("file:///C:/KEEP.TXT", true);
  ASSERT_NE(pFrame, nullptr);
  auto& rDocument = static_cast<TestDocument&>(*pFrame->GetDocument());
  EXPECT_TRUE(rDocument.IsReadOnly());
  std::unique_ptr<PoolItem> pState;
  EXPECT_EQ(App().GetDispatcher().QueryState(SLOT_SAVE_DOCUMENT, pState), 1) << "disabled";
  rDocument.aText = "changed";
  // The save is refused and the file stays as it was, but the changed text remains in memory and
  // is written by the save after the mode change.
  EXPECT_FALSE(rDocument.DoSave());
  EXPECT_EQ(ReadMachineFile("C:\\KEEP.TXT"), "kept");
  // Editing mode and back, as the table view switches its document.
  EXPECT_TRUE(rDocument.SetOpenMode(0x0403));
  EXPECT_FALSE(rDocument.IsReadOnly());
  EXPECT_TRUE(rDocument.DoSave());
  EXPECT_EQ(ReadMachineFile("C:\\KEEP.TXT"), "changed");
  // The two modes differ in the bit 0x0002 alone: with it the document can be saved, without it
  // the document is read-only again.
  EXPECT_TRUE(rDocument.SetOpenMode(0x0401));
  EXPECT_TRUE(rDocument.IsReadOnly());
}

TEST_F(DocumentShellTest, AStorageDocumentReadsAndWritesItsTitle) {
  {
    // The block ends the storage before the medium opens the same file.
    JoStorage aStorage("C:\\REPORT.TDC", 0x0803);
    JoDocumentInfo aInfo;
    aInfo.SetTitle("Quarterly");
    ASSERT_TRUE(aInfo.Save(aStorage));
    ASSERT_TRUE(aStorage.Commit());
  }
  Medium aMedium("C:\\REPORT.TDC", 0x0403);
  TestDocument aDocument(0);
  // The document is a local object but counts references. The test holds one of its own, so the
  // count does not fall to zero while others take and release theirs.
  aDocument.AddRef();
  // Sends loading and saving through the storage and not through the plain file content.
  aDocument.bStoreInFile = false;
  ASSERT_TRUE(aDocument.Load(aMedium));
  EXPECT_EQ(aDocument.GetDocumentInfo().GetTitle(), String("Quarterly"));
  EXPECT_NE(aDocument.GetStorage(), nullptr);
  aDocument.GetDocumentInfo().SetTitle("Yearly");
  ASSERT_TRUE(aDocument.Save(aMedium));
  // The document lets go of the storage before the medium closes, and both are done before the
  // file is opened again below.
  aDocument.HandsOff();
  aMedium.Close();
  JoStorage aAgain("C:\\REPORT.TDC", 0x0105);
  JoDocumentInfo aRead;
  // Reads the title through a new storage object, so "Yearly" must have reached the file itself.
  ASSERT_TRUE(aRead.Load(aAgain));
  EXPECT_EQ(aRead.GetTitle(), String("Yearly"));
  // The rest of the information lives with the document.
  DocumentInfo& rInfo = aDocument.GetDocumentInfo();
  rInfo.SetUserKey(2, "Newsgroups");
  rInfo.SetUserValue(2, "comp.lang");
  // Index 3 was given no key, and the value set for it reads back empty.
  rInfo.SetUserValue(3, "ignored");
  EXPECT_EQ(rInfo.GetUserValue(2), String("comp.lang"));
  EXPECT_EQ(rInfo.GetUserValue(3), String());
}

// A URL handler's pane and an explorer entry's preview, each in its frame.
struct CountingPane final : UrlPane {
  // Counts the living panes, so the test can see that a frame deletes its pane when it closes.
  static int nAlive;
  CountingPane() { ++nAlive; }
  ~CountingPane() override { --nAlive; }
};
int CountingPane::nAlive = 0;
// The new pane passes to the frame that shows it. Null means that the handler declines the URL,
// and then no frame opens.
UrlPane* MakePane(ViewFrame*, const String& rUrl) {
  return rUrl.EqualsIgnoreCase("private:pane/none") ? nullptr : new CountingPane;
}

class TestEntry final : public ExplorerEntry {
 public:
  static int nAlive;
  TestEntry() { ++nAlive; }
  bool InitFromUrl(const String& rUrl) override {
    // "private:entry/" is 14 characters long, so "private:entry/tables" leaves the name "tables".
    SetName(rUrl.Copy(14));
    // A URL with a # is refused. The entry exists by then, so whoever made it has to let it go
    // again.
    return rUrl.Search('#') == STRING_NOTFOUND;
  }
  Window* CreatePreview(uint16_t nMode, Window* pParent) override {
    return nMode == 1 ? new Window(pParent, 0) : nullptr;
  }

 protected:
  // The destructor is protected, so outside code can neither delete an entry directly nor make one
  // as a local object.
  ~TestEntry() override { --nAlive; }
};
int TestEntry::nAlive = 0;
ExplorerEntry* MakeEntry() { return new TestEntry; }

TEST_F(DocumentShellTest, HandlersPanesAndEntriesOfPatternsShowInTheirFrames) {
  // Both kinds are registered before the first Open, which looks for a matching pattern.
  App().GetRegistry().RegisterUrlHandler(std::make_unique<UrlHandler>("private:pane/*", &MakePane));
  App().GetRegistry().RegisterUrlPattern(&MakeEntry, "private:entry/*");
  ViewFrame* pPane = Open("private:pane/one");
  ASSERT_NE(pPane, nullptr);
  EXPECT_NE(pPane->GetPane(), nullptr);
  EXPECT_EQ(CountingPane::nAlive, 1);
  EXPECT_EQ(Open("private:pane/none"), nullptr) << "a handler that answers none opens nothing";
  ViewFrame* pEntry = Open("private:entry/tables");
  ASSERT_NE(pEntry, nullptr);
  ASSERT_NE(pEntry->GetEntry(), nullptr);
  EXPECT_EQ(pEntry->GetEntry()->GetName(), String("tables"));
  EXPECT_EQ(TestEntry::nAlive, 1);
  EXPECT_EQ(Open("private:entry/x#mark"), nullptr);
  // The count is 1 for the "tables" entry still on show; the refused entry is already gone without
  // a turn of the message loop.
  EXPECT_EQ(TestEntry::nAlive, 1) << "an entry that cannot take the URL goes at once";
  ASSERT_TRUE(pPane->DoClose());
  ASSERT_TRUE(pEntry->DoClose());
  // The panes and entries are counted only after the message loop has run, so an end put off until
  // then is included.
  Pump();
  EXPECT_EQ(CountingPane::nAlive, 0);
  EXPECT_EQ(TestEntry::nAlive, 0);
}

}  // namespace
