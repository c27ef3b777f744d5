// The clipboard shared by the tasks: formats in order, the text formats made from each other,
// delayed rendering by an owner in another task, registered names, the viewer chain, and the
// documented failures.
#include <cstring>
#include <string>

#include "msgseq.h"

namespace {

using namespace seq;

HGLOBAL Text(const char* s) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(std::strlen(s) + 1));
  std::strcpy(static_cast<char*>(GlobalLock(h)), s);
  GlobalUnlock(h);
  return h;
}

std::string Read(HANDLE h) {
  const char* p = static_cast<const char*>(GlobalLock(h));
  std::string s = p != nullptr ? p : "";
  GlobalUnlock(h);
  return s;
}

// The owner in the second task: renders the formats it announced when asked.
HTASK renderedIn = 0;
int renderAll = 0;
int destroyed = 0;
UINT privateFormat = 0;

LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_RENDERFORMAT:
      renderedIn = Machine::Current()->CurrentTask();
      if (wParam == CF_TEXT) SetClipboardData(CF_TEXT, Text("rendered"));
      return 0;
    case WM_RENDERALLFORMATS:
      ++renderAll;
      // Only the text is rendered; the private format is left, and so lost.
      OpenClipboard(hwnd);
      GetClipboardData(CF_TEXT);
      CloseClipboard();
      return 0;
    case WM_DESTROYCLIPBOARD: ++destroyed; return 0;
    default: return LogThen(hwnd, msg, wParam, lParam, 0, DefWindowProc);
  }
}

class ClipboardTest : public SeqTest {
 protected:
  void SetUp() override {
    SeqTest::SetUp();
    renderedIn = 0;
    renderAll = destroyed = 0;
    first_ = machine_.CurrentTask();
    mine_ = CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    second_ = machine_.StartTask("SECOND");
    machine_.SwitchTask(second_);
    WNDCLASS wc;
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "Owner";
    RegisterClass(&wc);
    theirs_ = CreateWindow("Owner", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    machine_.SwitchTask(first_);
  }
  HTASK first_ = 0, second_ = 0;
  HWND mine_ = 0, theirs_ = 0;
};

TEST_F(ClipboardTest, FormatsKeepTheirOrderAndTextComesInBothCodePages) {
  ASSERT_TRUE(OpenClipboard(mine_));
  ASSERT_TRUE(EmptyClipboard());
  HDC screen = GetDC(0);
  HBITMAP bm = CreateCompatibleBitmap(screen, 4, 4);
  ReleaseDC(0, screen);
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, 64);
  EXPECT_EQ(SetClipboardData(CF_DIB, dib), dib);
  EXPECT_EQ(SetClipboardData(CF_BITMAP, bm), bm);
  EXPECT_NE(SetClipboardData(CF_TEXT, Text("caf\xE9")), 0);
  EXPECT_EQ(EnumClipboardFormats(0), CF_DIB);
  EXPECT_EQ(EnumClipboardFormats(CF_DIB), CF_BITMAP);
  EXPECT_EQ(EnumClipboardFormats(CF_BITMAP), CF_TEXT);
  EXPECT_EQ(EnumClipboardFormats(CF_TEXT), 0u);
  EXPECT_EQ(EnumClipboardFormats(CF_PALETTE), 0u);
  // The OEM text is there to be had, but not listed or counted.
  EXPECT_EQ(CountClipboardFormats(), 3);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_OEMTEXT));
  EXPECT_EQ(Read(GetClipboardData(CF_OEMTEXT)), "caf\x82");
  ASSERT_TRUE(CloseClipboard());
  // Another task reads the same clipboard.
  machine_.SwitchTask(second_);
  ASSERT_TRUE(OpenClipboard(theirs_));
  EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "caf\xE9");
  EXPECT_EQ(GetClipboardData(CF_BITMAP), bm);
  EXPECT_EQ(GetClipboardOwner(), mine_);
  CloseClipboard();
  machine_.SwitchTask(first_);
  // OEM text alone gives ANSI text.
  OpenClipboard(mine_);
  EmptyClipboard();
  SetClipboardData(CF_OEMTEXT, Text("\x82t\x82"));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "\xE9t\xE9");
  CloseClipboard();
}

TEST_F(ClipboardTest, DelayedRenderingAcrossTwoTasks) {
  // The second task owns the clipboard and only announces its formats.
  privateFormat = 0;
  machine_.SwitchTask(second_);
  privateFormat = RegisterClipboardFormat("Private stuff");
  ASSERT_TRUE(OpenClipboard(theirs_));
  EmptyClipboard();
  EXPECT_EQ(SetClipboardData(CF_TEXT, 0), 0);
  SetClipboardData(privateFormat, 0);
  CloseClipboard();
  machine_.SwitchTask(first_);
  // Asked for the text, the owner renders it in its own task.
  ASSERT_TRUE(OpenClipboard(mine_));
  EXPECT_EQ(CountClipboardFormats(), 2);
  HANDLE h = GetClipboardData(CF_TEXT);
  EXPECT_EQ(renderedIn, second_);
  EXPECT_EQ(Read(h), "rendered");
  // A format the owner does not render stays empty.
  EXPECT_EQ(GetClipboardData(privateFormat), 0);
  CloseClipboard();
  // The rendered block belongs to the clipboard: the task that made it may end.
  machine_.SwitchTask(second_);
  ASSERT_TRUE(OpenClipboard(theirs_));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, 0);
  SetClipboardData(privateFormat, 0);
  CloseClipboard();
  machine_.SwitchTask(first_);
  // The owner goes: it renders what it can first; what it leaves is lost.
  DestroyWindow(theirs_);
  EXPECT_EQ(renderAll, 1);
  EXPECT_EQ(GetClipboardOwner(), 0);
  machine_.EndTask(second_);
  ASSERT_TRUE(OpenClipboard(mine_));
  EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "rendered");
  EXPECT_FALSE(IsClipboardFormatAvailable(privateFormat));
  EXPECT_EQ(CountClipboardFormats(), 1);
  CloseClipboard();
}

TEST_F(ClipboardTest, EmptyingTellsTheOwnerAndFreesTheData) {
  machine_.SwitchTask(second_);
  OpenClipboard(theirs_);
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Text("theirs"));
  CloseClipboard();
  machine_.SwitchTask(first_);
  DWORD blocks = GlobalBlockCount(0);
  ASSERT_TRUE(OpenClipboard(mine_));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(destroyed, 1);  // the owner in the other task heard
  EXPECT_EQ(GlobalBlockCount(0), blocks - 1);
  EXPECT_EQ(GetClipboardOwner(), mine_);
  // A picture goes with its metafile.
  HDC recorder = CreateMetaFile(nullptr);
  Rectangle(recorder, 0, 0, 10, 10);
  HMETAFILE mf = CloseMetaFile(recorder);
  ASSERT_NE(mf, 0);
  HGLOBAL pict = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
  auto* p = static_cast<METAFILEPICT*>(GlobalLock(pict));
  *p = METAFILEPICT{8, 1000, 500, mf};
  GlobalUnlock(pict);
  EXPECT_EQ(SetClipboardData(CF_METAFILEPICT, pict), pict);
  const auto* back =
      static_cast<const METAFILEPICT*>(GlobalLock(GetClipboardData(CF_METAFILEPICT)));
  EXPECT_EQ(back->xExt, 1000);
  EXPECT_EQ(back->hMF, mf);
  GlobalUnlock(pict);
  blocks = GlobalBlockCount(0);
  EmptyClipboard();
  EXPECT_EQ(GlobalBlockCount(0), blocks - 2);
  EXPECT_FALSE(DeleteMetaFile(mf));  // deleted as a metafile, not only freed as a block
  CloseClipboard();
}

TEST_F(ClipboardTest, CallsWithoutTheClipboardOpenOrFromAnotherTaskFail) {
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, Text("x")), 0);
  EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
  EXPECT_EQ(EnumClipboardFormats(0), 0u);
  ASSERT_TRUE(OpenClipboard(mine_));
  EXPECT_EQ(GetOpenClipboardWindow(), mine_);
  machine_.SwitchTask(second_);
  EXPECT_FALSE(OpenClipboard(theirs_));
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, Text("y")), 0);
  EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
  machine_.SwitchTask(first_);
  // Handles of the wrong kind are refused; the clipboard keeps what it had.
  EmptyClipboard();
  HGLOBAL small = GlobalAlloc(GMEM_MOVEABLE, 4);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
  EXPECT_EQ(SetClipboardData(CF_TEXT, 0x7777), 0);
  EXPECT_EQ(SetClipboardData(CF_BITMAP, block), 0);
  EXPECT_EQ(SetClipboardData(CF_PALETTE, block), 0);
  EXPECT_EQ(SetClipboardData(CF_METAFILEPICT, small), 0);  // shorter than its layout
  EXPECT_EQ(SetClipboardData(0, block), 0);
  EXPECT_EQ(CountClipboardFormats(), 0);
  // Private formats take any value and free nothing.
  EXPECT_EQ(SetClipboardData(CF_PRIVATEFIRST, 0x1234), 0x1234);
  EmptyClipboard();
  CloseClipboard();
  GlobalFree(small);
  GlobalFree(block);
  // The task that ends with the clipboard open lets it go.
  machine_.SwitchTask(second_);
  ASSERT_TRUE(OpenClipboard(theirs_));
  machine_.SwitchTask(first_);
  machine_.EndTask(second_);
  EXPECT_TRUE(OpenClipboard(mine_));
  CloseClipboard();
}

TEST_F(ClipboardTest, RegisteredFormatsAreOnePerNameForEveryTask) {
  UINT id = RegisterClipboardFormat("KNMetaFile");
  EXPECT_GE(id, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormat("knmetafile"), id);
  machine_.SwitchTask(second_);
  EXPECT_EQ(RegisterClipboardFormat("KNMETAFILE"), id);
  EXPECT_NE(RegisterClipboardFormat("Other"), id);
  machine_.SwitchTask(first_);
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);
  EXPECT_EQ(RegisterClipboardFormat(nullptr), 0u);
  char buf[6];
  EXPECT_EQ(GetClipboardFormatName(id, buf, sizeof buf), 5);
  EXPECT_STREQ(buf, "KNMet");  // as first registered, cut to the buffer
  EXPECT_EQ(GetClipboardFormatName(CF_TEXT, buf, sizeof buf), 0);
  EXPECT_EQ(GetClipboardFormatName(id, buf, 0), 0);
}

TEST_F(ClipboardTest, TheFirstViewerHearsOfChangesAndOfTheChain) {
  HWND v1 = CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  HWND v2 = CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  EXPECT_EQ(SetClipboardViewer(v1), 0);
  EXPECT_EQ(SetClipboardViewer(v2), v1);  // v2 keeps v1 as the next in its chain
  Clear();
  OpenClipboard(mine_);
  CloseClipboard();  // nothing changed: nobody told
  OpenClipboard(mine_);
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Text("new"));
  CloseClipboard();
  EXPECT_TRUE(ChangeClipboardChain(v1, 0) == FALSE);  // the default answer of v2
  EXPECT_TRUE(Check({
      {WM_DRAWCLIPBOARD, sent},
      {WM_CHANGECBCHAIN, sent | wparam | lparam, v1, MAKELPARAM(0, 0)},
  }));
  // Removing the first viewer makes the next one first; a viewer that goes breaks the chain.
  EXPECT_TRUE(ChangeClipboardChain(v2, v1));
  EXPECT_EQ(GetClipboardViewer(), v1);
  DestroyWindow(v1);
  EXPECT_EQ(GetClipboardViewer(), 0);
  Clear();
}

}  // namespace
