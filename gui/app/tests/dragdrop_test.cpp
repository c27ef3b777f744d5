// Drag and drop: the drag server's items, file drops from the file manager, the library's own
// protocol within a task and across two, and OLE 2 drags through the machine's modules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/dragserver.h"
#include "app/exchangelistener.h"
#include "app/globaldata.h"
#include "app/librarystart.h"
#include "app/olebinding.h"
#include "app/pointer.h"
#include "hostsession.h"
#include "windowfixture.h"

namespace {

using wintest::CallLog;

// A top-level work window that takes drops and logs them: each query with its drag state,
// action and point; each drop with what the drag server holds.
class DropWindow : public wintest::RecordingWindow {
 public:
  // The window is shown at once so that scripted mouse points can hit it. Points are logged
  // relative to its output, which starts one pixel inside the border: with nLeft 200, the screen
  // point 250,50 is logged as 49,49.
  DropWindow(CallLog& rNewLog, const char* pName, int32_t nLeft)
      : RecordingWindow(rNewLog, pName, nullptr, WB_BORDER, WindowType::WorkWindow),
        rLog(rNewLog),
        aName(pName) {
    SetPositionAndSize(Point(nLeft, 0), Size(100, 100));
    Show();
  }
  // Logs before it runs the hook or answers, so a refused query still shows in the log. In the
  // expected logs the drag state is 2 on the first query over a window, 1 when the drag leaves it
  // and 0 for further queries in between.
  bool QueryDrop(void* p) override {
    const auto& r = *static_cast<DropEvent*>(p);
    rLog.push_back(aName + ":Query " + std::to_string(r.nDragState) + " " +
                   std::to_string(r.nAction) + " " + std::to_string(r.nX) + "," +
                   std::to_string(r.nY));
    if (pOnQuery) pOnQuery(r);
    return bAccept;
  }
  // Reads the drag server during the drop itself, because after a file drop or a drop from another
  // task the items are cleared again. Only texts (format 1) and file names (format 5) are logged,
  // so an item with nothing but other formats leaves no trace here.
  bool ExecuteDrop(void* p) override {
    const auto& r = *static_cast<DropEvent*>(p);
    std::string a = aName + ":Drop " + std::to_string(r.nAction) + " " + std::to_string(r.nX) +
                    "," + std::to_string(r.nY);
    for (uint16_t n = 0; n < DragServer::GetItemCount(); ++n) {
      if (DragServer::HasFormat(n, 1))
        a += " text=" + std::string(DragServer::GetString(n).GetStr());
      if (DragServer::HasFormat(n, 5))
        a += " file=" + std::string(DragServer::GetFileName(n).GetStr());
    }
    rLog.push_back(a);
    if (pOnDrop) pOnDrop(r);
    return true;
  }
  // The answer to each query; a test sets it to false to play a window that refuses.
  bool bAccept = true;
  // Plain function pointers, so a lambda given here can't capture and has to reach its test
  // through globals or statics. They run after the log entry is written.
  void (*pOnQuery)(const DropEvent&) = nullptr;
  void (*pOnDrop)(const DropEvent&) = nullptr;

 private:
  CallLog& rLog;
  std::string aName;
};

// Runs a test as one task, or as two once StartSecond was called. Drag server and library state
// belong to the current task, so which task is switched in decides what the same call sees.
class DragDropTest : public wintest::WindowTest {
 protected:
  void TearDown() override {
    // Stays 0 unless StartSecond ran, so single-task tests skip this block.
    if (hSecond) {
      // The second window and its library must go while their own task is current and before that
      // task ends. The switch back lets the fixture's teardown work on the first task.
      Machine().SwitchTask(hSecond);
      pSecondWindow.reset();
      LibraryEnd();
      Machine().EndTask(hSecond);
      Machine().SwitchTask(hFirst);
    }
    wintest::WindowTest::TearDown();
  }

  // A second program on the library, with its own task data and a drop window at x 200.
  void StartSecond() {
    hFirst = Machine().CurrentTask();
    hSecond = Machine().StartTask("OTHER");
    Machine().SwitchTask(hSecond);
    // A failing ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(FillTaskFields(Machine(), HostTask{}));
    ASSERT_TRUE(LibraryStart());
    pSecondWindow = std::make_unique<DropWindow>(aLog, "other", 200);
    pSecondWindow->EnableDrop(true);
    // Back to the first program, so that the source window and items a test makes next belong to
    // it.
    Machine().SwitchTask(hFirst);
  }

  // What the drags carry: a text, then two files.
  static void FillServer() {
    // Clearing first makes the item numbers fixed: the first add opens item 0 without NewItem, and
    // each NewItem opens the next, so the files are items 1 and 2.
    DragServer::Clear();
    DragServer::AddString("dragged text");
    DragServer::NewItem();
    DragServer::AddFileName("C:\\ONE.TXT");
    DragServer::NewItem();
    DragServer::AddFileName("C:\\TWO.TXT");
  }

  // The press on the source that starts a drag.
  void PressAt(int16_t nX, int16_t nY) {
    // The script holds no release: the button stays down, and the script of the drag itself
    // supplies the Up. The log is cleared so that the press doesn't show among the drag's entries.
    win16::input::Script({win16::input::Down(nX, nY)});
    RunScript();
    aLog.clear();
  }

  // Both are set by StartSecond; a non-zero hSecond is also the sign for TearDown that there is a
  // second task to end.
  win16::HTASK hFirst = 0;
  win16::HTASK hSecond = 0;
  std::unique_ptr<DropWindow> pSecondWindow;
};

// Counts the drops whose hook ran to its end. It is global because the captureless hook has to
// reach it.
uint16_t g_nRequests = 0;

// Everything added before NewItem lands in item 0. The second text replaces the first, which
// leaves three records there: text, bitmap and private.
TEST_F(DragDropTest, TheServerKeepsOneRecordPerFormatAndDescribesItsItems) {
  DragServer::AddString("first");
  DragServer::AddString("second");
  int nPrivate = 0;
  DragServer::AddBitmap(Bitmap());
  DragServer::AddPrivate(&nPrivate);
  EXPECT_EQ(DragServer::GetItemCount(), 1);
  EXPECT_EQ(DragServer::GetFormatCount(0), 3) << "the text was replaced, not added";
  EXPECT_EQ(DragServer::GetString(0), String("second"));
  EXPECT_EQ(DragServer::GetPrivate(0), &nPrivate);
  DragServer::NewItem();
  DragServer::AddFileName("C:\\A.TXT");
  const uint8_t aRaw[] = {9, 8, 7};
  DragServer::AddData(aRaw, 3, 0xC123);
  // One line per item with its formats separated by commas, in decimal: 0xC123 appears as 49443.
  EXPECT_EQ(DragServer::DescribeItems(), "1,2,4\n5,49443");

  // Texts copy with their zero inside what was asked; a length of 0 writes nothing.
  EXPECT_EQ(DragServer::GetDataLength(0, 1), 7u);
  char aBuf[8];
  std::memset(aBuf, 'x', sizeof aBuf);
  // With room for 3 bytes the text is cut to "se" and its zero, and the fourth byte keeps its 'x'.
  // The comparison gives the length 4 explicitly, as the zero would otherwise end the expected
  // string.
  EXPECT_TRUE(DragServer::GetData(0, aBuf, 3, 1));
  EXPECT_EQ(std::string(aBuf, 4), std::string("se\0x", 4));
  std::memset(aBuf, 'x', sizeof aBuf);
  // Still reports success, so the return value alone doesn't tell that anything was copied.
  EXPECT_TRUE(DragServer::GetData(0, aBuf, 0, 1));
  EXPECT_EQ(aBuf[0], 'x');
  uint8_t aOut[8] = {};
  EXPECT_TRUE(DragServer::GetData(1, aOut, sizeof aOut, 0xC123));
  EXPECT_EQ(aOut[2], 7);
  EXPECT_EQ(aOut[3], 0);
  EXPECT_FALSE(DragServer::GetData(2, aOut, sizeof aOut, 1)) << "no such item";
  EXPECT_EQ(DragServer::GetString(5), String());

  DragServer::Clear();
  EXPECT_EQ(DragServer::GetItemCount(), 0);
  EXPECT_EQ(DragServer::DescribeItems(), "");
}

// A listener that serves texts and records what it was asked.
class TextListener {
 public:
  // The link holds this object's address, so the listener must stay in place while requests can
  // come.
  TextListener() { aListener.SetRequestHdl(Link::Create<&TextListener::Serve>(this)); }
  // One "item:format" entry per request, in the order they came.
  std::vector<std::string> aAsked;

 private:
  // Runs inside a read of a placeholder. The request's item and format are taken from the drag
  // server, and AddString fills the record that was asked for. For formats other than text nothing
  // is added, and the read that caused the request fails in spite of the returned 1.
  int32_t Serve(DragListener*) {
    aAsked.push_back(std::to_string(DragServer::GetRequestItem()) + ":" +
                     std::to_string(DragServer::GetRequestFormat()));
    EXPECT_FALSE(DragServer::AddFormat(7)) << "no placeholders while a request runs";
    if (DragServer::GetRequestFormat() == 1) DragServer::AddString("served");
    return 1;
  }
  DragListener aListener;
};

TEST_F(DragDropTest, PlaceholdersAreRebuiltFromTheDescriptionAndFetchedOnFirstRead) {
  // Four items: formats 1 and 3, format 5, an item without formats from the empty line, and format
  // 1.
  const char aText[] = "1,3\n5\n\n1";
  DragServer::RebuildFromDescription(aText, sizeof aText);
  ASSERT_EQ(DragServer::GetItemCount(), 4);
  EXPECT_EQ(DragServer::GetFormatCount(0), 2);
  EXPECT_EQ(DragServer::GetFormatCount(2), 0);
  EXPECT_EQ(DragServer::GetString(0), String()) << "no listener: the placeholder stays";
  TextListener aServer;
  // The first read asks the listener and keeps the answer; the second is served from the record,
  // which is why "3:1" appears once below.
  EXPECT_EQ(DragServer::GetString(3), String("served"));
  EXPECT_EQ(DragServer::GetString(3), String("served"));
  GDIMetaFile aMtf;
  EXPECT_FALSE(DragServer::GetGDIMetaFile(0, aMtf)) << "unserved: nothing";
  EXPECT_EQ(aServer.aAsked, (std::vector<std::string>{"3:1", "0:3"})) << "fetched once";
  // A text that ends early or runs past its length ends there.
  DragServer::Clear();
  // The length 3 covers "2,x" only. The parse ends at the x, and the 4 lies beyond the length.
  DragServer::RebuildFromDescription("2,x,4", 3);
  EXPECT_EQ(DragServer::DescribeItems(), "2");
}

TEST_F(DragDropTest, FilesDroppedFromTheFileManagerReachTheDropWindowAsItems) {
  DropWindow aTarget(aLog, "target", 200);
  aTarget.EnableDrop(true);
  EXPECT_TRUE(aTarget.IsDropEnabled());
  // This style bit is what marks a window for file drops, so enabling must set it.
  EXPECT_TRUE(win16::GetWindowLong(aTarget.GetWindowHandle(), win16::GWL_EXSTYLE) &
              win16::WS_EX_ACCEPTFILES);
  // Starts the pointer away from the window, so that the first scripted move enters it.
  win16::SetCursorPos(600, 300);
  win16::input::Script({win16::input::MouseMove(250, 40), win16::input::MouseMove(260, 50),
                        win16::input::Up(260, 50)});
  EXPECT_EQ(win16::shell::FileManagerDrag({"C:\\ONE.TXT", "C:\\TWO.TXT", "C:\\THREE.TXT"}),
            aTarget.GetWindowHandle());
  Pump();
  // One query for entering, one for the move to 260,50 and one more at the same point on release,
  // just before the drop.
  EXPECT_EQ(Only({"target:Query", "target:Drop"}),
            (CallLog{"target:Query 2 1 49,39", "target:Query 0 1 59,49", "target:Query 0 1 59,49",
                     "target:Drop 1 59,49 file=C:\\ONE.TXT file=C:\\TWO.TXT file=C:\\THREE.TXT"}));
  EXPECT_EQ(DragServer::GetItemCount(), 0) << "cleared after the drop";

  // A query that refuses gets no drop.
  aTarget.bAccept = false;
  // Drops the entries of the accepted drag, which would otherwise still match "target:Drop".
  aLog.clear();
  win16::input::Script({win16::input::MouseMove(250, 40), win16::input::Up(250, 40)});
  win16::shell::FileManagerDrag({"C:\\ONE.TXT"});
  Pump();
  EXPECT_TRUE(Only({"target:Drop"}).empty());
}

TEST_F(DragDropTest, AnOwnDragWithinTheTaskLeavesOneWindowBeforeEnteringTheNext) {
  DropWindow aSource(aLog, "source", 0);
  DropWindow aFirst(aLog, "first", 200);
  DropWindow aSecond(aLog, "second", 400);
  aFirst.EnableDrop(true);
  aSecond.EnableDrop(true);
  FillServer();
  PressAt(50, 50);
  win16::input::Script({win16::input::MouseMove(250, 50), win16::input::MouseMove(420, 30),
                        win16::input::Up(420, 30)});
  // Both actions are allowed and no key is held, so the result is a move.
  EXPECT_EQ(aSource.ExecuteDrag(Pointer(), Pointer(), DRAG_MOVEABLE | DRAG_COPYABLE), DROP_MOVE);
  // The leave query carries the new pointer position in the coordinates of the window being left:
  // 420 - 200 - 1 gives 219, well outside its width of 100. Its action is 0.
  EXPECT_EQ(Only({":Query", ":Drop"}),
            (CallLog{"first:Query 2 1 49,49", "first:Query 1 0 219,29", "second:Query 2 1 19,29",
                     "second:Drop 1 19,29 text=dragged text file=C:\\ONE.TXT file=C:\\TWO.TXT"}));
  EXPECT_EQ(DragServer::GetItemCount(), 3) << "within the task the items stay as they were";
  EXPECT_EQ(win16::GetCapture(), 0);
}

TEST_F(DragDropTest, EscapeCancelsAnOwnDragWithoutADrop) {
  DropWindow aSource(aLog, "source", 0);
  DropWindow aTarget(aLog, "target", 200);
  aTarget.EnableDrop(true);
  FillServer();
  PressAt(50, 50);
  // No release is scripted, so Escape alone has to end the drag.
  win16::input::Script({win16::input::MouseMove(250, 50), win16::input::KeyDown(win16::VK_ESCAPE)});
  EXPECT_EQ(aSource.ExecuteDrag(Pointer(), Pointer(), DRAG_MOVEABLE), DROP_NONE);
  EXPECT_EQ(Only({":Query", ":Drop"}),
            (CallLog{"target:Query 2 1 49,49", "target:Query 1 0 49,49"}));
  // Options that allow nothing start no drag.
  EXPECT_EQ(aSource.ExecuteDrag(Pointer(), Pointer(), 0), DROP_NONE);
  // The census of the teardown finds the block freed.
}

TEST_F(DragDropTest, AQuitDuringAnOwnDragEndsItAndIsPostedAgain) {
  DropWindow aSource(aLog, "source", 0);
  DropWindow aTarget(aLog, "target", 200);
  aTarget.EnableDrop(true);
  FillServer();
  PressAt(50, 50);
  win16::input::Script({win16::input::MouseMove(250, 50)});
  // Posted before the drag starts, so it is the drag's own message loop that meets it.
  win16::PostQuitMessage(3);
  EXPECT_EQ(aSource.ExecuteDrag(Pointer(), Pointer(), DRAG_MOVEABLE), DROP_NONE);
  win16::MSG aMsg;
  // The drag took the quit from the queue to end itself, and an outer loop would miss it if it
  // weren't posted again with its code 3. Reading it with PM_REMOVE also keeps it from the loops
  // that run later.
  ASSERT_TRUE(win16::PeekMessage(&aMsg, 0, win16::WM_QUIT, win16::WM_QUIT, win16::PM_REMOVE));
  EXPECT_EQ(aMsg.wParam, 3);
  EXPECT_TRUE(Only({":Drop"}).empty());
}

TEST_F(DragDropTest, AnOwnDragIntoAnotherInstanceFetchesEachFormatFromTheSource) {
  StartSecond();
  DropWindow aSource(aLog, "source", 0);
  FillServer();
  // Item 3 holds a metafile and five raw bytes, neither of which the drop log shows; the hook
  // checks them instead.
  DragServer::NewItem();
  DragServer::AddGDIMetaFile(GDIMetaFile());
  const uint8_t aRaw[] = {1, 2, 3, 4, 5};
  DragServer::AddData(aRaw, 5, 0xC200);
  g_nRequests = 0;
  // Runs with the receiving task current, on items rebuilt there from the description. The
  // metafile is therefore listed as a format although reading it fails, while the raw bytes are
  // fetched from the source.
  pSecondWindow->pOnDrop = [](const DropEvent&) {
    EXPECT_EQ(DragServer::GetItemCount(), 4);
    EXPECT_EQ(DragServer::GetFormat(3, 0), 3u);
    GDIMetaFile aMtf;
    EXPECT_FALSE(DragServer::GetGDIMetaFile(3, aMtf)) << "metafiles do not cross instances";
    uint8_t aOut[8] = {};
    EXPECT_EQ(DragServer::GetDataLength(3, 0xC200), 5u);
    EXPECT_TRUE(DragServer::GetData(3, aOut, sizeof aOut, 0xC200));
    EXPECT_EQ(aOut[4], 5);
    ++g_nRequests;
  };
  PressAt(50, 50);
  win16::input::Script({win16::input::MouseMove(250, 50), win16::input::Up(250, 50)});
  EXPECT_EQ(aSource.ExecuteDrag(Pointer(), Pointer(), DRAG_COPYABLE), DROP_COPY);
  EXPECT_EQ(g_nRequests, 1);
  EXPECT_EQ(Only({":Query", ":Drop"}),
            (CallLog{"other:Query 2 1 49,49",
                     "other:Drop 1 49,49 text=dragged text file=C:\\ONE.TXT file=C:\\TWO.TXT"}))
      << "the receiver takes its action from the keys; the source answers copy, all it allows";
  EXPECT_EQ(DragServer::GetItemCount(), 4) << "the source keeps its items";
  // The same call now asks the receiver's drag server. The switch back is needed before the test
  // ends, as aSource belongs to the first task.
  Machine().SwitchTask(hSecond);
  EXPECT_EQ(DragServer::GetItemCount(), 0) << "the receiver's rebuilt items are gone";
  Machine().SwitchTask(hFirst);
}

TEST_F(DragDropTest, WithoutTheOleModulesDropEnablingOnlyAcceptsFiles) {
  DropWindow aTarget(aLog, "target", 200);
  aTarget.EnableDrop(true);
  // This fixture registers no OLE modules. The failed try is remembered in bOleTried, and dropping
  // falls back to the file style bit.
  EXPECT_EQ(GetOleBinding(), nullptr);
  EXPECT_EQ(Global().bOleTried, 1);
  aTarget.EnableDrop(false);
  EXPECT_FALSE(aTarget.IsDropEnabled());
  EXPECT_FALSE(win16::GetWindowLong(aTarget.GetWindowHandle(), win16::GWL_EXSTYLE) &
               win16::WS_EX_ACCEPTFILES);
}

class OleDragTest : public DragDropTest {
 protected:
  void SetUp() override {
    DragDropTest::SetUp();
    // Must come before the first EnableDrop or BindOle of a test: a binding that failed for want
    // of the modules isn't tried again in the task.
    win16::ole2::RegisterModules(Machine());
  }
};

TEST_F(OleDragTest, TheBindingWantsBuild639AndIsTriedOncePerTask) {
  // The build number is the low word, here one below the lowest accepted. The refused binding must
  // leave OLE neither initialized nor loaded.
  win16::ole2::SetBuildVersion((23u << 16) | 638u);
  EXPECT_EQ(BindOle(), nullptr);
  EXPECT_EQ(win16::ole2::InitializeCount(Machine().CurrentTask()), 0);
  EXPECT_EQ(win16::GetModuleHandle("OLE2"), 0) << "the libraries went again";
  win16::ole2::SetBuildVersion((23u << 16) | 639u);
  EXPECT_EQ(BindOle(), nullptr) << "not tried again";
  // Clearing the mark permits a new try; without it the refusal of build 638 would stand for the
  // whole task.
  Global().bOleTried = 0;
  OleBinding* pOle = BindOle();
  ASSERT_NE(pOle, nullptr);
  // Notes that this binding initialized OLE, so that releasing it has to take the count back to 0.
  EXPECT_EQ(pOle->bUninitialize, 1);
  EXPECT_EQ(win16::ole2::InitializeCount(Machine().CurrentTask()), 1);
  ReleaseOle();
  EXPECT_EQ(win16::ole2::InitializeCount(Machine().CurrentTask()), 0);
  EXPECT_EQ(win16::GetModuleHandle("OLE2"), 0);
  EXPECT_EQ(win16::GetModuleHandle("COMPOBJ"), 0);
}

// What the target's data object answers, checked in the drop.
void CheckOwnDataObject(const DropEvent& r) {
  // Called as the target's drop hook, while the event's data object is valid. A failing ASSERT
  // leaves this function only.
  auto* pData = static_cast<win16::IDataObject*>(r.pDataObject);
  ASSERT_NE(pData, nullptr);
  win16::FORMATETC aFormat;
  aFormat.cfFormat = win16::CF_TEXT;
  aFormat.dwAspect = win16::DVASPECT_CONTENT;
  aFormat.lindex = -1;
  aFormat.tymed = win16::TYMED_HGLOBAL;
  win16::STGMEDIUM aMedium;
  ASSERT_EQ(pData->GetData(&aFormat, &aMedium), win16::S_OK);
  EXPECT_EQ(aMedium.tymed, win16::TYMED_HGLOBAL);
  // The returned block belongs to the caller, which has to unlock and free it after reading.
  EXPECT_STREQ(static_cast<const char*>(win16::GlobalLock(aMedium.hGlobal)), "dragged text");
  win16::GlobalUnlock(aMedium.hGlobal);
  win16::GlobalFree(aMedium.hGlobal);
  EXPECT_EQ(pData->QueryGetData(&aFormat), win16::S_OK);
  aFormat.cfFormat = win16::CF_BITMAP;
  // The request still names TYMED_HGLOBAL, while the bitmap is offered as TYMED_GDI only.
  EXPECT_EQ(pData->GetData(&aFormat, &aMedium), win16::DV_E_FORMATETC) << "a bitmap is no block";
  EXPECT_EQ(pData->QueryGetData(&aFormat), win16::S_FALSE);
  EXPECT_EQ(pData->GetDataHere(&aFormat, &aMedium), win16::DV_E_FORMATETC);
  EXPECT_EQ(pData->DUnadvise(0), win16::E_FAIL);

  win16::IEnumFORMATETC* pEnum = nullptr;
  ASSERT_EQ(pData->EnumFormatEtc(win16::DATADIR_GET, &pEnum), win16::S_OK);
  win16::FORMATETC aAll[5];
  win16::ULONG nFetched = 0;
  // Asking for more than there is fills what exists and answers S_FALSE. The two records of the
  // item give three formats, as the bitmap is offered both as CF_DIB and as CF_BITMAP.
  EXPECT_EQ(pEnum->Next(5, aAll, &nFetched), win16::S_FALSE);
  ASSERT_EQ(nFetched, 3u);
  EXPECT_EQ(aAll[0].cfFormat, win16::CF_TEXT);
  EXPECT_EQ(aAll[1].cfFormat, win16::CF_DIB);
  EXPECT_EQ(aAll[1].tymed, win16::TYMED_HGLOBAL);
  EXPECT_EQ(aAll[2].cfFormat, win16::CF_BITMAP);
  EXPECT_EQ(aAll[2].tymed, win16::TYMED_GDI);
  EXPECT_EQ(aAll[2].lindex, -1);
  EXPECT_EQ(pEnum->Reset(), win16::S_OK);
  // Skipping exactly to the end still succeeds; skipping 4 of 3 below does not.
  EXPECT_EQ(pEnum->Skip(3), win16::S_OK);
  win16::IEnumFORMATETC* pClone = nullptr;
  // Cloned while standing at the end. The Reset of the original that follows must not move the
  // clone.
  ASSERT_EQ(pEnum->Clone(&pClone), win16::S_OK);
  EXPECT_EQ(pEnum->Reset(), win16::S_OK);
  EXPECT_EQ(pEnum->Skip(4), win16::S_FALSE);
  EXPECT_EQ(pClone->Next(1, aAll, nullptr), win16::S_FALSE) << "the clone stands at the end";
  pClone->Release();
  pEnum->Release();
  EXPECT_EQ(pData->EnumFormatEtc(win16::DATADIR_SET, &pEnum), win16::E_FAIL);
}

TEST_F(OleDragTest, AnOleDragWithinTheTaskUsesTheItemsAsTheyAreAndOffersTheirFormats) {
  DropWindow aSource(aLog, "source", 0);
  DropWindow aTarget(aLog, "target", 200);
  aTarget.EnableDrop(true);
  ASSERT_NE(GetOleBinding(), nullptr);
  // With the binding in place, EnableDrop also registers the window as an OLE drop target;
  // EnableDrop(false) at the end takes that back.
  EXPECT_NE(win16::ole2::RegisteredTarget(aTarget.GetWindowHandle()), nullptr);
  DragServer::AddString("dragged text");
  DragServer::AddBitmap(Bitmap());
  aTarget.pOnDrop = &CheckOwnDataObject;
  PressAt(50, 50);
  win16::input::Script({win16::input::MouseMove(250, 50), win16::input::Up(250, 50)});
  EXPECT_EQ(aSource.ExecuteDrag(Pointer(), Pointer(), DRAG_COPYABLE | DRAG_MOVEABLE), DROP_MOVE);
  EXPECT_EQ(Only({":Query", ":Drop"}), (CallLog{"target:Query 2 1 49,49", "target:Query 0 1 49,49",
                                                "target:Drop 1 49,49 text=dragged text"}));
  EXPECT_EQ(DragServer::GetFormatCount(0), 2) << "not refilled";
  aTarget.EnableDrop(false);
  EXPECT_EQ(win16::ole2::RegisteredTarget(aTarget.GetWindowHandle()), nullptr);
}

TEST_F(OleDragTest, AnOleDragIntoAnotherTaskDeliversTheDataInTheFormatAskedFor) {
  StartSecond();
  DropWindow aSource(aLog, "source", 0);
  FillServer();
  pSecondWindow->pOnQuery = [](const DropEvent& r) {
    // Already on entering, the receiving task sees a text format in item 0, before anything is
    // dropped.
    if (r.nDragState == DRAG_STATE_ENTER) {
      EXPECT_EQ(DragServer::GetFormat(0, 0), 1u);
    }
  };
  PressAt(50, 50);
  // Control is held until after the release, which turns the move into a copy: action 2 at the
  // receiver and DROP_COPY at the source.
  win16::input::Script({win16::input::KeyDown(win16::VK_CONTROL), win16::input::MouseMove(250, 50),
                        win16::input::Up(250, 50), win16::input::KeyUp(win16::VK_CONTROL)});
  EXPECT_EQ(aSource.ExecuteDrag(Pointer(), Pointer(), DRAG_COPYABLE | DRAG_MOVEABLE), DROP_COPY);
  EXPECT_EQ(Only({":Drop"}), (CallLog{"other:Drop 2 49,49 text=dragged text"}))
      << "OLE carries item 0 only";
  Machine().SwitchTask(hSecond);
  EXPECT_EQ(DragServer::GetItemCount(), 0) << "the fetched data went with the drop";
  Machine().SwitchTask(hFirst);
  // Plays the rest of the script: the drag ended with the button's release, ahead of Control's
  // key-up.
  RunScript();
}

}  // namespace
