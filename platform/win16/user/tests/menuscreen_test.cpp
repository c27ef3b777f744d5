// What menus, MDI children and scroll bars leave on the screen, read back from the screen's PNG
// and from the screen itself.
#include <png.h>

#include <filesystem>
#include <vector>

#include "msgseq.h"

namespace {

using namespace seq;

HWND mdiClient = 0;
std::filesystem::path shotPath;
bool shot = false;

LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The picture is taken while the menu waits for the next key.
  if (msg == WM_ENTERIDLE && !shot) shot = SaveScreenPng(shotPath) != FALSE;
  return DefFrameProc(hwnd, mdiClient, msg, wParam, lParam);
}

struct Png {
  png_uint_32 width = 0, height = 0;
  std::vector<png_byte> rgb;
  COLORREF At(int x, int y) const {
    const png_byte* p = rgb.data() + (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 3;
    return RGB(p[0], p[1], p[2]);
  }
};

bool ReadPng(const std::filesystem::path& file, Png* out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  out->width = image.width;
  out->height = image.height;
  out->rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, out->rgb.data(), 0, nullptr) != 0;
}

class MenuScreen : public SeqTest {};

TEST_F(MenuScreen, FrameWithABarAnOpenPopupAndTwoMdiChildren) {
  constexpr COLORREF kWorkspace = RGB(0, 128, 128);
  SetSysColor(COLOR_APPWORKSPACE, kWorkspace);
  WNDCLASS wc;
  wc.lpfnWndProc = FrameProc;
  wc.hbrBackground = COLOR_WINDOW + 1;
  wc.lpszClassName = "ShotFrame";
  RegisterClass(&wc);
  wc.lpfnWndProc = DefMDIChildProc;
  wc.hbrBackground = COLOR_WINDOW + 1;
  wc.lpszClassName = "ShotChild";
  RegisterClass(&wc);
  HMENU bar = CreateMenu(), file = CreatePopupMenu(), window = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 1, "&New");
  AppendMenu(file, MF_STRING, 2, "&Open...");
  AppendMenu(file, MF_SEPARATOR, 0, nullptr);
  AppendMenu(file, MF_STRING, 3, "E&xit");
  AppendMenu(window, MF_STRING, 4, "&Cascade");
  AppendMenu(bar, MF_POPUP, file, "&File");
  AppendMenu(bar, MF_POPUP, window, "&Window");
  HWND frame = CreateWindow("ShotFrame", "Stand-in", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 480,
                            360, 0, bar, 0, nullptr);
  RECT inner;
  GetClientRect(frame, &inner);
  CLIENTCREATESTRUCT ccs{window, 100};
  mdiClient = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                           inner.right, inner.bottom, frame, 1, 0, &ccs);
  for (auto [title, x, y] : {std::tuple{"One", 10, 10}, std::tuple{"Two", 100, 60}}) {
    MDICREATESTRUCT mcs;
    mcs.szClass = "ShotChild";
    mcs.szTitle = title;
    mcs.x = static_cast<INT>(x);
    mcs.y = static_cast<INT>(y);
    mcs.cx = 200;
    mcs.cy = 150;
    SendMessage(mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs));
  }
  Pump();
  shotPath = machine_.Root() / "frame.png";
  shot = false;
  // Alt+F opens File on its first item; the picture is taken; two Escapes close the menu.
  input::Script({input::KeyDown(VK_MENU), input::KeyDown('F'), input::KeyUp('F'),
                 input::KeyUp(VK_MENU), input::KeyDown(VK_ESCAPE), input::KeyDown(VK_ESCAPE)});
  Pump();
  ASSERT_TRUE(shot);
  Png png;
  ASSERT_TRUE(ReadPng(shotPath, &png));
  ASSERT_EQ(png.width, 1024u);
  ASSERT_EQ(png.height, 768u);
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), navy = RGB(0, 0, 128);
  // The bar (y 23..40, its line at 41): File lit up at x 4..49, the rest white.
  EXPECT_EQ(png.At(6, 25), navy);
  EXPECT_EQ(png.At(300, 30), white);
  EXPECT_EQ(png.At(300, 41), black);
  // The popup under File: its border, the first item lit, the second's text, the separator.
  EXPECT_EQ(png.At(4, 50), black);
  EXPECT_EQ(png.At(7, 50), navy);
  EXPECT_EQ(png.At(7, 66), white);
  EXPECT_EQ(png.At(21, 66), black);  // in the O of "Open..."
  EXPECT_EQ(png.At(10, 81), black);  // the separator line, in the middle of its 7 rows
  // The children in the workspace: Two (created last) is active, One is not.
  POINT origin{};
  ClientToScreen(mdiClient, &origin);
  EXPECT_EQ(png.At(origin.x + 300, origin.y + 250), kWorkspace);
  EXPECT_EQ(png.At(origin.x + 100 + 30, origin.y + 60 + 8), navy);    // Two's caption
  EXPECT_EQ(png.At(origin.x + 10 + 150, origin.y + 10 + 8), white);   // One's caption
  EXPECT_EQ(png.At(origin.x + 10 + 150, origin.y + 10 + 22), black);  // the line under it
  // After the menu, the bar is plain again and the popup gone.
  HDC screen = GetDC(0);
  EXPECT_EQ(GetPixel(screen, 6, 25), white);
  EXPECT_EQ(GetPixel(screen, 7, 50), kWorkspace);
  ReleaseDC(0, screen);
}

}  // namespace
