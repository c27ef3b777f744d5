// Documents opened into frames by the open slots: the targets, the views their factories
// make, switching views, closing frames and documents, and the end of the run.
#include <memory>
#include <string>
#include <vector>

#include "frameworkfixture.h"
#include "kotlib/boolitem.h"
#include "kotlib/listener.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "tavfrm/callmode.h"
#include "tavfrm/eventhint.h"
#include "tavfrm/frameitem.h"
#include "tavfrm/macroerror.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"
#include "testdocument.h"
#include "win16.h"

namespace {

// Gives each test two files and a fresh document type. Most of the work goes through Open, which
// runs the open slot as a user's call would and hands back the frame.
class ViewFrameTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // This file is told by its tag "TDOC". The next one has no tag and is told by its wildcard
    // *.txt.
    ASSERT_TRUE(WriteMachineFile("C:\\A.TDC", "TDOC first"));
    ASSERT_TRUE(WriteMachineFile("C:\\B.TXT", "plain second"));
    pType = std::make_unique<TestDocumentType>();
  }
  void TearDown() override {
    // Frames and documents go first, because they were made by the factory that pType holds.
    App().GetDesktop().CloseAll();
    pType.reset();
    FrameworkTest::TearDown();
  }
  TestDocumentRecord& Rec() { return TestDocumentType::Record(); }
  FrameworkDesktop& Desktop() { return App().GetDesktop(); }

  // Slot 5501 at once with the URL and the target; the frame of its result.
  ViewFrame* Open(const char* pUrl, const char* pTarget, uint16_t nSlot = SLOT_OPEN,
                  uint16_t nViewId = 0) {
    // The items live on the stack. That suffices because the call runs at once and is over before
    // they go.
    const StringItem aUrl(ITEM_URL, pUrl);
    const StringItem aTarget(ITEM_TARGET, pTarget);
    // A view id of 0 stands for no wish: a null then takes this item's place in the arguments.
    const UInt16Item aView(ITEM_VIEW_ID, nViewId);
    std::unique_ptr<PoolItem> pResult = App().GetDispatcher().Execute(
        nSlot, CALLMODE_NOW, {&aUrl, &aTarget, nViewId ? &aView : nullptr, nullptr});
    // Gives null both when there is no result and when the result is not a frame item. The result
    // item goes on return; the frame does not belong to it.
    auto* pFrame = dynamic_cast<FrameItem*>(pResult.get());
    return pFrame ? pFrame->GetFrame() : nullptr;
  }

  std::unique_ptr<TestDocumentType> pType;
};

// Collects the ids of the application's events in the order they arrive. Other hints are passed
// over, since the cast holds just for an EventHint.
struct EventCounter final : Listener {
  std::vector<uint16_t> aEvents;
  void Notify(Broadcaster&, const Hint& rHint) override {
    if (rHint.IsA(EventHint::StaticType()))
      aEvents.push_back(static_cast<const EventHint&>(rHint).GetEventId());
  }
};

TEST_F(ViewFrameTest, AFileUrlOpensIntoTheTopFrameInTheFirstViewOfItsFactory) {
  ViewFrame* pFrame = Open("file:///C:/A.TDC", "_top");
  ASSERT_NE(pFrame, nullptr);
  EXPECT_TRUE(pFrame->IsTop());
  EXPECT_EQ(Desktop().GetTopFrameCount(), 1);
  EXPECT_EQ(pFrame->GetCurViewId(), TEST_VIEW_TEXT);
  EXPECT_EQ(Rec().aViewsMade, std::vector<uint16_t>{TEST_VIEW_TEXT});
  // Two view factories are registered, but just the one whose view was made has been set up.
  EXPECT_EQ(Rec().nViewInits, 1);
  auto* pDocument = dynamic_cast<TestDocument*>(pFrame->GetDocument());
  ASSERT_NE(pDocument, nullptr);
  EXPECT_EQ(pDocument->aText, "TDOC first");
  EXPECT_EQ(pDocument->GetName(), String("A.TDC"));
  EXPECT_EQ(pDocument->GetFilter()->GetName(), String("Test Document"));
  EXPECT_EQ(pDocument->GetLoadCode(), DOCUMENT_LOAD_DONE);
  EXPECT_EQ(pFrame->GetWindow()->GetText(), String("A.TDC"));
  EXPECT_EQ(ViewFrame::Current(), pFrame);
  EXPECT_EQ(ViewShell::Current(), pFrame->GetViewShell());
  // The current frame's document and view are on the application's dispatcher.
  EXPECT_EQ(App().GetDispatcher().FindShell(SLOT_SAVE_DOCUMENT), pDocument);
  // The document answers the save slot and the frame answers the switch slot, both through the
  // application's dispatcher.
  EXPECT_EQ(App().GetDispatcher().FindShell(SLOT_SWITCH_VIEW), pFrame);
  EXPECT_EQ(pFrame->GetDispatcher().FindShell(SLOT_SAVE_DOCUMENT), pDocument);
  // A second "_top" reuses the top frame; the first document goes with it.
  ViewFrame* pAgain = Open("file:///C:/B.TXT", "_top");
  EXPECT_EQ(pAgain, pFrame);
  // Two documents were made and one is alive, so the first was destroyed when the second took its
  // frame.
  EXPECT_EQ(Rec().nDocuments, 1);
  EXPECT_EQ(Rec().nDocumentsMade, 2);
  EXPECT_EQ(static_cast<TestDocument*>(pFrame->GetDocument())->aText, "plain second");
  // One entry for each open, both with code 0: the text file is detected too, though it has no
  // tag.
  EXPECT_EQ(Log().GetCalls("Detected"),
            (std::vector<LoggedCall>{{"Detected", 0, 0}, {"Detected", 0, 0}}));
}

TEST_F(ViewFrameTest, ANamedTargetIsTheFrameOfThatNameOrANewOne) {
  ViewFrame* pDocs = Open("file:///C:/A.TDC", "docs");
  ASSERT_NE(pDocs, nullptr);
  EXPECT_EQ(pDocs->GetFrameName(), String("docs"));
  // From another frame the names are found in every tree.
  ViewFrame* pOther = Open("file:///C:/B.TXT", "_blank");
  ASSERT_NE(pOther, nullptr);
  EXPECT_NE(pOther, pDocs);
  // The name was given as "docs", so the search ignores case.
  EXPECT_EQ(Open("file:///C:/B.TXT", "DOCS"), pDocs);
  // The parts of a frame are its document's: a new document there ends them.
  ViewFrame* pChild = pDocs->GetOrMakeChild("inner");
  ASSERT_NE(pChild, nullptr);
  EXPECT_EQ(Open("file:///C:/A.TDC", "inner"), pChild);
  ASSERT_NE(Open("file:///C:/A.TDC", "docs"), nullptr);
  // The new document in "docs" has ended the child, so the old pChild must not be used any more.
  // It is fetched again below.
  EXPECT_EQ(pDocs->GetChildCount(), 0);
  pChild = pDocs->GetOrMakeChild("inner");
  ASSERT_NE(pChild, nullptr);
  EXPECT_EQ(pChild->GetParentFrame(), pDocs);
  EXPECT_EQ(pChild->GetTopFrame(), pDocs);
  // The frames are "docs" and the "_blank" one; the child is not counted among the top frames.
  EXPECT_EQ(Desktop().GetTopFrameCount(), 2);
  std::vector<String> aNames;
  pChild->GetTargetNames(aNames);
  // The fixed targets come first, then the names in the frame's own tree. The unnamed "_blank"
  // frame adds nothing.
  EXPECT_EQ(aNames, (std::vector<String>{"_self", "_top", "_parent", "_blank", "docs", "inner"}));
}

TEST_F(ViewFrameTest, TheTargetsOfTheFramework) {
  // With no frame open yet, "_self" makes a top frame.
  ViewFrame* pTop = Open("file:///C:/A.TDC", "_self");
  ASSERT_NE(pTop, nullptr);
  ViewFrame* pChild = pTop->GetOrMakeChild("part");
  ASSERT_NE(pChild, nullptr);
  bool bNoFrame = false;
  EXPECT_EQ(Desktop().ResolveTarget("_self", pChild, bNoFrame), pChild);
  EXPECT_EQ(Desktop().ResolveTarget("_top", pChild, bNoFrame), pTop);
  EXPECT_EQ(Desktop().ResolveTarget("_parent", pChild, bNoFrame), pTop);
  // A top frame has no parent, so "_parent" stays with the frame itself.
  EXPECT_EQ(Desktop().ResolveTarget("_parent", pTop, bNoFrame), pTop);
  // With no frame to start from, the name is still found inside another frame's tree.
  EXPECT_EQ(Desktop().ResolveTarget("part", nullptr, bNoFrame), pChild);
  ViewFrame* pBrowser = Desktop().ResolveTarget("_browser", pChild, bNoFrame);
  ASSERT_NE(pBrowser, nullptr);
  EXPECT_EQ(pBrowser->GetFrameName(), String("_browser"));
  EXPECT_EQ(Desktop().ResolveTarget("_browser", nullptr, bNoFrame), pBrowser) << "made once";
  ViewFrame* pExplorer = Desktop().ResolveTarget("_explorer", nullptr, bNoFrame);
  EXPECT_NE(pExplorer, pBrowser);
  ViewFrame* pBlank = Desktop().ResolveTarget("_blank", pChild, bNoFrame);
  EXPECT_TRUE(pBlank && pBlank->IsTop() && pBlank != pTop);
  // These are the first frame, the browser, the explorer and the blank one. Asking for "_browser"
  // twice added just one.
  EXPECT_EQ(Desktop().GetTopFrameCount(), 4);
  EXPECT_EQ(Desktop().ResolveTarget("_null", pChild, bNoFrame), nullptr);
  // The flag tells a target that wants no frame from one that could not be found, as both answer
  // null.
  EXPECT_TRUE(bNoFrame);
  // "_null" loads a document that no frame shows.
  EXPECT_EQ(Open("file:///C:/B.TXT", "_null"), nullptr);
  // One document is shown in the top frame, and the second one is loaded without a frame.
  EXPECT_EQ(Rec().nDocuments, 2);
  EXPECT_EQ(Desktop().GetDocumentCount(), 2);
  EXPECT_EQ(Desktop().GetDocument(1)->GetCreateMode(), DOCUMENT_CREATE_INTERNAL);
  EXPECT_EQ(Desktop().GetDocument(1)->GetFirstFrame(), nullptr);
}

TEST_F(ViewFrameTest, SwitchingTheViewThroughTheSlotChangesTheFramesViewId) {
  ViewFrame* pFrame = Open("file:///C:/A.TDC", "_top");
  ASSERT_NE(pFrame, nullptr);
  ViewShell* pFirst = pFrame->GetViewShell();
  // The wanted view travels under the slot's own id, not under ITEM_VIEW_ID as it does when
  // opening.
  const UInt16Item aView(SLOT_SWITCH_VIEW, TEST_VIEW_OTHER);
  (void)App().GetDispatcher().Execute(SLOT_SWITCH_VIEW, CALLMODE_NOW, {&aView});
  EXPECT_EQ(pFrame->GetCurViewId(), TEST_VIEW_OTHER);
  EXPECT_NE(pFrame->GetViewShell(), pFirst);
  // One view alive after the switch shows that the old one was destroyed and not just hidden.
  EXPECT_EQ(Rec().nViews, 1) << "the first view went";
  EXPECT_EQ(Rec().nViewInits, 2) << "each factory sets its class up once";
  // A view id the factory does not know, and a view that refuses to go, change nothing.
  const UInt16Item aUnknown(SLOT_SWITCH_VIEW, 999);
  (void)pFrame->GetDispatcher().Execute(SLOT_SWITCH_VIEW, CALLMODE_NOW, {&aUnknown});
  EXPECT_EQ(pFrame->GetCurViewId(), TEST_VIEW_OTHER);
  Rec().bRefuseViewClose = true;
  // The view shown is asked before it is replaced, so its refusal makes the switch fail.
  EXPECT_FALSE(pFrame->SwitchToView(TEST_VIEW_TEXT));
  Rec().bRefuseViewClose = false;
  // 5596 opens in the view asked for; the frame's state answers the view id.
  ViewFrame* pOther = Open("file:///C:/B.TXT", "_blank", SLOT_OPEN_VIEW, TEST_VIEW_OTHER);
  ASSERT_NE(pOther, nullptr);
  EXPECT_EQ(pOther->GetCurViewId(), TEST_VIEW_OTHER);
  std::unique_ptr<PoolItem> pState;
  EXPECT_EQ(pOther->GetDispatcher().QueryState(SLOT_SWITCH_VIEW, pState), 48);
  // Stops the test here if the state has another type, since the cast below is unchecked.
  ASSERT_NE(dynamic_cast<UInt16Item*>(pState.get()), nullptr);
  EXPECT_EQ(static_cast<UInt16Item&>(*pState).GetValue(), TEST_VIEW_OTHER);
}

TEST_F(ViewFrameTest, ClosingTheFrameClosesTheDocumentOnce) {
  EventCounter aEvents;
  // Listening starts before the document is opened, so the list at the end covers its whole life.
  aEvents.StartListening(App());
  ViewFrame* pFrame = Open("file:///C:/A.TDC", "_top");
  ASSERT_NE(pFrame, nullptr);
  DocumentShell* pDocument = pFrame->GetDocument();
  // A second frame of the same document keeps it open when the first closes.
  ViewFrame* pSecond = Desktop().MakeTopFrame("second");
  ASSERT_NE(pSecond, nullptr);
  // Both frames now show one document, each with its own view.
  ASSERT_TRUE(pSecond->SetDocument(pDocument, TEST_VIEW_OTHER));
  EXPECT_EQ(ViewFrame::GetNext(*ViewFrame::GetFirst(pDocument), pDocument), pSecond);
  // Drops the calls made by opening, so that the counts at the end cover the closing alone.
  Log().Clear();
  EXPECT_TRUE(pFrame->DoClose());
  EXPECT_EQ(Rec().nDocuments, 1);
  EXPECT_TRUE(Rec().aCloseQuestions.empty()) << "not its last frame: the document is not asked";
  // Its last frame asks; a refusal keeps both.
  Rec().bRefuseDocumentClose = true;
  EXPECT_FALSE(pSecond->DoClose());
  // One question, asked with bUI true. The first frame's closing added none.
  EXPECT_EQ(Rec().aCloseQuestions, std::vector<bool>{true});
  EXPECT_FALSE(pSecond->IsClosed());
  Rec().bRefuseDocumentClose = false;
  EXPECT_TRUE(pSecond->DoClose());
  // The closed frame still exists until the loop runs, so it can be asked again here; Pump then
  // lets it go.
  EXPECT_FALSE(pSecond->DoClose()) << "closed once";
  Pump();
  EXPECT_EQ(Rec().nDocuments, 0);
  EXPECT_EQ(Rec().nViews, 0);
  EXPECT_EQ(Desktop().GetTopFrameCount(), 0);
  EXPECT_EQ(Desktop().GetDocumentCount(), 0);
  EXPECT_EQ(ViewFrame::Current(), nullptr);
  // Two frames and one refusal lead to a single closing event: the refused attempt sends none.
  EXPECT_EQ(aEvents.aEvents, std::vector<uint16_t>{FRAMEWORK_EVENT_DOC_CLOSING});
  EXPECT_EQ(Log().GetCalls("CloseDocument").size(), 1u);
  // One document closing stands against two frame closings, one for each frame that showed it.
  EXPECT_EQ(Log().GetCalls("CloseFrame").size(), 2u);
}

TEST_F(ViewFrameTest, ClosingTheFramesWindowAsksAndClosesLater) {
  ViewFrame* pFrame = Open("file:///C:/A.TDC", "_top");
  ASSERT_NE(pFrame, nullptr);
  const win16::HWND hWindow = pFrame->GetWindow()->GetWindowHandle();
  Rec().bRefuseDocumentClose = true;
  // SendMessage returns after the window has handled the message, so the outcome can be checked on
  // the next line.
  win16::SendMessage(hWindow, win16::WM_CLOSE, 0, 0);
  EXPECT_TRUE(pFrame->IsVisible());
  EXPECT_FALSE(pFrame->IsClosed());
  Rec().bRefuseDocumentClose = false;
  win16::SendMessage(hWindow, win16::WM_CLOSE, 0, 0);
  EXPECT_TRUE(pFrame->IsClosed());
  EXPECT_FALSE(pFrame->IsVisible());
  // Checked before Pump: the document is gone already, while the frame still waits for the loop.
  EXPECT_EQ(Rec().nDocuments, 0) << "the document closed at once";
  Pump();  // the frame itself goes from the loop
  EXPECT_EQ(Desktop().GetTopFrameCount(), 0);
}

TEST_F(ViewFrameTest, TheEndOfTheRunClosesEveryFrameAndDocumentWithoutAsking) {
  // The frames are opened inside the run, so that they are still there when the run ends.
  App().aOnInit = [&](TestApplication&) {
    ViewFrame* pFrame = Open("file:///C:/A.TDC", "_top");
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(pFrame->GetOrMakeChild("part"), nullptr);
    EXPECT_EQ(Open("file:///C:/B.TXT", "_null"), nullptr);
    // With both refusals set, an ordinary close would fail. Everything still goes, and no question
    // is recorded, so the end of the run does not ask.
    Rec().bRefuseDocumentClose = true;
    Rec().bRefuseViewClose = true;
    Application::Quit();
  };
  App().Run(0, 0);
  EXPECT_EQ(Rec().nDocuments, 0);
  EXPECT_EQ(Rec().nViews, 0);
  EXPECT_EQ(Desktop().GetTopFrameCount(), 0);
  EXPECT_EQ(Desktop().GetDocumentCount(), 0);
  EXPECT_TRUE(Rec().aCloseQuestions.empty());
  const std::vector<LoggedCall>& rCalls = Log().GetCalls();
  ASSERT_FALSE(rCalls.empty());
  // "RunEnded" is the last entry, so the closings were reported before it.
  EXPECT_EQ(rCalls.back(), (LoggedCall{"RunEnded", 0, 0}));
  // One document was shown in a frame and the other was loaded with "_null"; both are closed.
  EXPECT_EQ(Log().GetCalls("CloseDocument").size(), 2u);
}

TEST_F(ViewFrameTest, WhatDoesNotOpenAnswersItsCode) {
  ASSERT_TRUE(WriteMachineFile("C:\\C.DAT", "TDO!"));
  // Neither a known tag nor the ending .txt fits, so no filter takes the file.
  ASSERT_TRUE(WriteMachineFile("C:\\D.DAT", "nothing known"));
  struct Case {
    const char* pUrl;
    uint32_t nCode;
  };
  // The codes come from different places: a missing file from the medium, "TDO!" from the
  // detection function, and an unknown content or scheme from the search for a filter. An empty
  // URL counts as a file that does not exist.
  const Case aCases[] = {
      {"file:///C:/MISSING.TDC", ERRCODE_IO_NOTEXISTS},
      {"file:///C:/C.DAT", TEST_DETECT_UNREADABLE},
      {"file:///C:/D.DAT", FILTER_WRONG_FORMAT},
      {"private:nothing/here", FILTER_WRONG_FORMAT},
      {"", ERRCODE_IO_NOTEXISTS},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.pUrl);
    EXPECT_EQ(Open(r.pUrl, "_top"), nullptr);
    const std::vector<LoggedCall> aOpened = Log().GetCalls("Opened");
    ASSERT_FALSE(aOpened.empty());
    // The log grows from case to case, so the last entry belongs to the URL just opened.
    EXPECT_EQ(aOpened.back().nValue, r.nCode);
  }
  EXPECT_EQ(Desktop().GetTopFrameCount(), 0) << "no frame is made for nothing";
  // Each case fails before the factory is asked for a document.
  EXPECT_EQ(Rec().nDocumentsMade, 0);
}

TEST_F(ViewFrameTest, MacrosOpenThroughTheFrameworksSlot) {
  MacroSlot aSlot;
  ASSERT_TRUE(App().GetDispatcher().FindMacroSlot(String(".OpenUrl"), aSlot));
  // The macro's arguments carry the id 0 and are told apart by their place: first the URL, then
  // the target.
  const StringItem aUrl(0, "file:///C:/A.TDC");
  const StringItem aTarget(0, "macro");
  const PoolItem* aArgs[] = {&aUrl, &aTarget};
  std::unique_ptr<PoolItem> pResult;
  EXPECT_EQ(App().GetDispatcher().CallMacroSlot(aSlot, aArgs, pResult), MACRO_ERROR_NONE);
  // The frame is looked up by name, which shows that the second argument arrived as the target.
  ViewFrame* pFrame = Desktop().FindFrame("macro");
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(pFrame->GetCurViewId(), TEST_VIEW_TEXT);
  // A frame item of a frame that closed names none.
  const FrameItem aItem(ITEM_FRAME, pFrame);
  EXPECT_EQ(aItem.GetFrame(), pFrame);
  ASSERT_TRUE(pFrame->DoClose());
  // The item does not keep the frame alive. It notices the closing at once, before the loop has
  // run.
  EXPECT_EQ(aItem.GetFrame(), nullptr);
}

TEST_F(ViewFrameTest, RefreshingTheViewsReachesEveryFramesViewAndAsksTheStatesAgain) {
  ASSERT_NE(Open("file:///C:/A.TDC", "_top"), nullptr);
  ViewFrame* pOther = Open("file:///C:/B.TXT", "other");
  ASSERT_NE(pOther, nullptr);
  Pump();
  // Closed without a Pump of its own before the next open, so the refresh below has a closed frame
  // to pass over.
  ASSERT_TRUE(pOther->DoClose());
  ViewFrame* pThird = Open("file:///C:/B.TXT", "third");
  ASSERT_NE(pThird, nullptr);
  Pump();
  (void)pThird->GetBindings().QueryState(SLOT_SAVE_DOCUMENT);
  // Without a cached state to begin with, the check after the refresh would prove nothing.
  ASSERT_TRUE(pThird->GetBindings().IsCached(SLOT_SAVE_DOCUMENT));
  Desktop().RefreshViews();
  // The two are the views of the first and the third frame.
  EXPECT_EQ(Rec().nRefreshes, 2) << "the closed frame is left out";
  EXPECT_FALSE(pThird->GetBindings().IsCached(SLOT_SAVE_DOCUMENT)) << "to be asked again";
}

TEST_F(ViewFrameTest, ReuseBringsTheFrameOfTheUrlToTheFront) {
  ViewFrame* pFrame = Open("file:///C:/A.TDC", "_blank");
  ASSERT_NE(pFrame, nullptr);
  // The second frame takes the front, so the first has to be brought back and is not current by
  // chance.
  ASSERT_NE(Open("file:///C:/B.TXT", "_blank"), nullptr);
  const StringItem aUrl(ITEM_URL, "file:///C:/A.TDC");
  // No target is given: with this flag the frame is found by the URL of its document.
  const BoolItem aReuse(ITEM_REUSE, true);
  const UInt16Item aView(ITEM_VIEW_ID, TEST_VIEW_OTHER);
  std::unique_ptr<PoolItem> pResult =
      App().GetDispatcher().Execute(SLOT_OPEN_VIEW, CALLMODE_NOW, {&aUrl, &aReuse, &aView});
  auto* pItem = dynamic_cast<FrameItem*>(pResult.get());
  ASSERT_NE(pItem, nullptr);
  EXPECT_EQ(pItem->GetFrame(), pFrame);
  // The frame that is reused is also switched to the view asked for.
  EXPECT_EQ(pFrame->GetCurViewId(), TEST_VIEW_OTHER);
  EXPECT_EQ(ViewFrame::Current(), pFrame);
  // Still the two documents from the start, so the file was not loaded again.
  EXPECT_EQ(Rec().nDocumentsMade, 2);
}

}  // namespace
