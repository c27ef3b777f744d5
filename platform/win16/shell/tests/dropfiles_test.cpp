// Dropped files: the drop block and its readers, and the file manager's drag.
#include <cstring>
#include <tuple>

#include "msgseq.h"

namespace {

using namespace seq;

// Checks drop blocks byte by byte, feeds damaged ones to the readers, and runs the file manager's
// drag against real windows. BlockOf and BytesOf turn strings into global blocks and back, so
// layouts can be written out literally. The drag tests queue mouse input first, since
// FileManagerDrag returns only when its loop has ended, and then compare the logged drag messages
// in order. A successful drop leaves a posted WM_DROPFILES whose block the test must free.
HGLOBAL BlockOf(const std::string& bytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(bytes.size()));
  std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

std::string BytesOf(HGLOBAL h) {
  std::string bytes(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
  GlobalUnlock(h);
  return bytes;
}

class DropFiles : public SeqTest {};

TEST_F(DropFiles, TheBlockHoldsThePointTheAreaAndTheNames) {
  HDROP drop = shell::MakeDropBlock({"C:\\A.TXT", "C:\\DOCS\\LETTER.DOC"}, POINT{-3, 40}, true);
  ASSERT_NE(drop, 0);
  // -3 is stored as FD FF and 40 as 28 00. The length is given because the text contains zeros: 8
  // for the header, 9 and 19 for the names with their 0, and 1 for the end, 37 in all. The literal
  // is split before the first name because its C would otherwise be read as one more hex digit.
  const std::string expected(
      "\x08\x00\xFD\xFF\x28\x00\x01\x00"
      "C:\\A.TXT\0C:\\DOCS\\LETTER.DOC\0\0",
      8 + 9 + 19 + 1);
  EXPECT_EQ(BytesOf(drop), expected);
  POINT pt;
  // The point is filled in even though the result is FALSE.
  EXPECT_FALSE(DragQueryPoint(drop, &pt)) << "dropped on the non-client area";
  EXPECT_EQ(pt.x, -3);
  EXPECT_EQ(pt.y, 40);
  DWORD before = GlobalBlockCount();
  DragFinish(drop);
  EXPECT_EQ(GlobalBlockCount(), before - 1);
}

TEST_F(DropFiles, QueryFileCountsMeasuresAndCopies) {
  HDROP drop = shell::MakeDropBlock({"C:\\A.TXT", "C:\\DOCS\\LETTER.DOC", "B:\\X"}, {}, false);
  char name[32] = "untouched";
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 3);
  EXPECT_EQ(DragQueryFile(drop, 1, nullptr, 0), 18) << "the length without the 0";
  EXPECT_EQ(DragQueryFile(drop, 1, name, sizeof name), 18);
  EXPECT_STREQ(name, "C:\\DOCS\\LETTER.DOC");
  EXPECT_EQ(DragQueryFile(drop, 0, name, 5), 4) << "cut to the buffer, with its 0";
  EXPECT_STREQ(name, "C:\\A");
  EXPECT_EQ(DragQueryFile(drop, 2, name, 1), 0);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(DragQueryFile(drop, 3, name, sizeof name), 0) << "past the list";
  POINT pt{9, 9};
  // Starting from 9 shows that the call really writes the 0.
  EXPECT_TRUE(DragQueryPoint(drop, &pt));
  EXPECT_EQ(pt.x, 0);
  DragFinish(drop);
}

TEST_F(DropFiles, ReadersStayInsideTheBlock) {
  struct Case {
    const char* what;
    std::string bytes;
    UINT count;
  };
  // The first three blocks fail the header check: 4 bytes are fewer than 8, offset 32 lies past 11
  // bytes, and offset 2 points into the header. In the fourth, "A" ends at byte 9 and the search
  // from 10 finds no 0 after "BC". In the last, the next name would start at 10, which is the
  // block's size, so the list just stops.
  const Case cases[] = {
      {"too short for its header", std::string("\x08\x00\x01\x00", 4), 0},
      {"names start past the block", std::string("\x20\x00\0\0\0\0\0\0A\0\0", 11), 0},
      {"names start inside the header", std::string("\x02\x00\0\0\0\0\0\0A\0\0", 11), 0},
      {"the last name has no 0", std::string("\x08\x00\0\0\0\0\0\0A\0BC", 12), 1},
      {"no end of the list", std::string("\x08\x00\0\0\0\0\0\0A\0", 10), 1},
  };
  for (const Case& c : cases) {
    HGLOBAL h = BlockOf(c.bytes);
    EXPECT_EQ(DragQueryFile(h, 0xFFFF, nullptr, 0), c.count) << c.what;
    char name[8];
    // The count is also the first index past the list, so nothing may be copied.
    EXPECT_EQ(DragQueryFile(h, c.count, name, sizeof name), 0) << c.what;
    GlobalFree(h);
  }
  POINT pt;
  EXPECT_FALSE(DragQueryPoint(0, &pt));
  EXPECT_EQ(DragQueryFile(0, 0xFFFF, nullptr, 0), 0);
}

TEST_F(DropFiles, AcceptingFilesIsAnExtendedStyleThatDefWindowProcAnswers) {
  HWND hwnd = CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  // No drag data is passed, so the answer can depend only on the window.
  EXPECT_EQ(SendMessage(hwnd, WM_QUERYDROPOBJECT, 0, 0), FALSE);
  EXPECT_EQ(SendMessage(hwnd, WM_DROPOBJECT, 0, 0), 0);
  DragAcceptFiles(hwnd, TRUE);
  EXPECT_EQ(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, WS_EX_ACCEPTFILES);
  EXPECT_EQ(SendMessage(hwnd, WM_QUERYDROPOBJECT, 0, 0), TRUE);
  EXPECT_EQ(static_cast<DWORD>(SendMessage(hwnd, WM_DROPOBJECT, 0, 0)), DRAG_FILE);
  DragAcceptFiles(hwnd, FALSE);
  EXPECT_EQ(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}

// The drag messages the windows got, with their window and wParam (for WM_DROPOBJECT: 1 when
// it names a window of another task, the file manager's).
using Drag = std::tuple<HWND, UINT, WPARAM>;
// Empties the log as it reads, so a second call sees only newer messages, and anything else wanted
// from the log must be read before it.
std::vector<Drag> DragMessages() {
  std::vector<Drag> out;
  for (const Entry& e : Log()) {
    if (e.message < WM_DROPOBJECT || e.message > WM_DRAGMOVE) continue;
    WPARAM w = e.wParam;
    // The source window's handle is not known to the tests, so a valid window of another task is
    // reduced to 1.
    if (e.message == WM_DROPOBJECT)
      w = IsWindow(w) && GetWindowTask(w) != GetWindowTask(e.hwnd) ? 1 : 0;
    out.emplace_back(e.hwnd, e.message, w);
  }
  Clear();
  return out;
}

class FileManager : public SeqTest {
 protected:
  void SetUp() override {
    SeqTest::SetUp();
    // a (accepting) holds child c (not accepting); b accepts; d does not.
    a = CreateWindowEx(WS_EX_ACCEPTFILES, "SeqWindow", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 100,
                       100, 0, 0, 0, nullptr);
    c = CreateWindow("SeqWindow", nullptr, WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, a, 0, 0, nullptr);
    b = CreateWindowEx(WS_EX_ACCEPTFILES, "SeqWindow", nullptr, WS_POPUP | WS_VISIBLE | WS_CAPTION,
                       200, 0, 100, 100, 0, 0, 0, nullptr);
    d = CreateWindow("SeqWindow", nullptr, WS_POPUP | WS_VISIBLE, 400, 0, 100, 100, 0, 0, 0,
                     nullptr);
    // Outside all four windows, so the position the drag looks at before any scripted move selects
    // nothing.
    SetCursorPos(600, 300);
    Pump();
    Clear();
  }
  HWND a = 0, b = 0, c = 0, d = 0;
};

TEST_F(FileManager, AsksEachWindowOnTheWayAndDropsOnTheOneThatTakesFiles) {
  // The points lie in c, on b's caption and in b's client area. The button comes up at the last of
  // them, where the drag sees no movement and asks no new question before dropping.
  input::Script({input::MouseMove(20, 20), input::MouseMove(250, 2), input::MouseMove(250, 50),
                 input::Up(250, 50)});
  HTASK task = machine_.CurrentTask();
  EXPECT_EQ(shell::FileManagerDrag({"C:\\ONE.TXT", "C:\\TWO.TXT"}), b);
  // The drag runs in the file manager's own task and has to switch back to its caller.
  EXPECT_EQ(machine_.CurrentTask(), task);
  EXPECT_EQ(DragMessages(), (std::vector<Drag>{
                                // the child does not take files; its parent does
                                {c, WM_QUERYDROPOBJECT, FALSE},
                                {a, WM_QUERYDROPOBJECT, FALSE},
                                {a, WM_DRAGSELECT, TRUE},
                                {a, WM_DRAGMOVE, 0},
                                // over b's caption
                                {b, WM_QUERYDROPOBJECT, TRUE},
                                {a, WM_DRAGSELECT, FALSE},
                                {b, WM_DRAGSELECT, TRUE},
                                {b, WM_DRAGMOVE, 0},
                                {b, WM_QUERYDROPOBJECT, FALSE},
                                {b, WM_DRAGMOVE, 0},
                                // the button comes up where the pointer already is
                                {b, WM_DROPOBJECT, 1},
                            }));
  MSG m;
  // The files are posted, not sent, so they still wait in the queue after the drag has returned.
  ASSERT_TRUE(PeekMessage(&m, b, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
  HDROP drop = m.wParam;
  char name[16];
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 2);
  DragQueryFile(drop, 1, name, sizeof name);
  EXPECT_STREQ(name, "C:\\TWO.TXT");
  POINT pt;
  POINT expected{250, 50};
  // The block stores the point in the client coordinates of the window that takes the drop, while
  // the script uses screen coordinates.
  ScreenToClient(b, &expected);
  EXPECT_TRUE(DragQueryPoint(drop, &pt));
  EXPECT_EQ(pt.x, expected.x);
  EXPECT_EQ(pt.y, expected.y);
  DragFinish(drop);
}

TEST_F(FileManager, DropsNothingWhereNoWindowTakesFiles) {
  input::Script({input::MouseMove(20, 20), input::MouseMove(450, 50), input::Up(450, 50)});
  EXPECT_EQ(shell::FileManagerDrag({"C:\\ONE.TXT"}), 0);
  // d is not a child window, so the search stops there without asking a parent. With a deselected
  // no target is left, and the button coming up sends no WM_DROPOBJECT.
  EXPECT_EQ(DragMessages(), (std::vector<Drag>{
                                {c, WM_QUERYDROPOBJECT, FALSE},
                                {a, WM_QUERYDROPOBJECT, FALSE},
                                {a, WM_DRAGSELECT, TRUE},
                                {a, WM_DRAGMOVE, 0},
                                {d, WM_QUERYDROPOBJECT, FALSE},
                                {a, WM_DRAGSELECT, FALSE},
                            }));
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, 0, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
}

TEST_F(FileManager, TheMouseStaysWithTheFileManagerAndARunOutScriptDropsNothing) {
  // Static so that the handler can count without a capture; set to 0 separately because the value
  // outlives one run of the test.
  static int ranOut = 0;
  ranOut = 0;
  input::SetExhaustedHandler([](const char*) { ++ranOut; });
  Ignore({});
  // With no button-up the loop ends unfinished once the input is used up, and the drag is
  // cancelled: b, already selected, is told to deselect.
  input::Script({input::MouseMove(250, 50)});
  EXPECT_EQ(shell::FileManagerDrag({"C:\\ONE.TXT"}), 0);
  EXPECT_EQ(ranOut, 1);
  for (const Entry& e : Log())
    EXPECT_FALSE(e.message >= WM_MOUSEFIRST && e.message <= WM_MOUSELAST)
        << "a window saw the mouse during the drag";
  EXPECT_EQ(DragMessages().back(), (Drag{b, WM_DRAGSELECT, FALSE}));
  // The capture must be released on the cancelled path as well.
  EXPECT_EQ(GetCapture(), 0);
}

}  // namespace
