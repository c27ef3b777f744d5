// Menus as data: building and changing them by position and by command, templates, the system
// menu, and the documented answers to bad input.
#include <cstring>
#include <string>
#include <vector>

#include "msgseq.h"

namespace {

using namespace seq;

class MenuTest : public SeqTest {};

std::string Text(HMENU m, UINT id, UINT flags) {
  char buf[64];
  INT n = GetMenuString(m, id, buf, sizeof buf, flags);
  return std::string(buf, static_cast<size_t>(n));
}

TEST_F(MenuTest, ItemsByPositionAndByCommandSearchThePopups) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  HMENU recent = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(file, MF_STRING, 101, "&Open"));
  ASSERT_TRUE(AppendMenu(file, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenu(file, MF_STRING, 103, "E&xit\tAlt+F4"));
  ASSERT_TRUE(AppendMenu(recent, MF_STRING, 201, "a.txt"));
  ASSERT_TRUE(InsertMenu(file, 1, MF_BYPOSITION | MF_POPUP, recent, "&Recent"));
  ASSERT_TRUE(AppendMenu(bar, MF_POPUP, file, "&File"));
  ASSERT_TRUE(AppendMenu(bar, MF_STRING | MF_HELP, 900, "&Help"));

  EXPECT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetSubMenu(bar, 0), file);
  EXPECT_EQ(GetSubMenu(file, 1), recent);
  EXPECT_EQ(GetMenuItemID(file, 0), 101u);
  EXPECT_EQ(GetMenuItemID(file, 1), 0xFFFFu);  // a popup item has no command
  EXPECT_EQ(GetMenuItemID(file, 2), 0u);       // the separator
  EXPECT_EQ(GetMenuItemID(file, 9), 0xFFFFu);
  // By command the search goes into the popups, at any depth.
  EXPECT_EQ(Text(bar, 201, MF_BYCOMMAND), "a.txt");
  EXPECT_EQ(Text(bar, 103, MF_BYCOMMAND), "E&xit\tAlt+F4");
  EXPECT_EQ(Text(file, 1, MF_BYPOSITION), "&Recent");
  // Inserting before a command lands in the popup that holds it.
  ASSERT_TRUE(InsertMenu(bar, 201, MF_BYCOMMAND | MF_STRING, 200, "z.txt"));
  EXPECT_EQ(GetMenuItemCount(recent), 2);
  EXPECT_EQ(GetMenuItemID(recent, 0), 200u);
  // The popup item reports the popup's item count in its high byte.
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), static_cast<UINT>((2 << 8) | MF_POPUP));
  EXPECT_EQ(GetMenuState(bar, 900, MF_BYCOMMAND), MF_HELP);
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), MF_SEPARATOR);
  DestroyMenu(bar);
  EXPECT_EQ(MenuCount(), 0);  // the popups went with the bar
}

TEST_F(MenuTest, CheckEnableAndModifyKeepTheDocumentedAnswers) {
  HMENU m = CreatePopupMenu();
  AppendMenu(m, MF_STRING, 1, "One");
  AppendMenu(m, MF_STRING | MF_GRAYED, 2, "Two");
  EXPECT_EQ(CheckMenuItem(m, 1, MF_BYCOMMAND | MF_CHECKED), static_cast<BOOL>(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(m, 1, MF_BYCOMMAND | MF_UNCHECKED), static_cast<BOOL>(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(m, 77, MF_BYCOMMAND | MF_CHECKED), -1);
  EXPECT_EQ(EnableMenuItem(m, 1, MF_BYPOSITION | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(m, 1, MF_BYPOSITION | MF_DISABLED), static_cast<BOOL>(MF_ENABLED));
  EXPECT_EQ(GetMenuState(m, 2, MF_BYCOMMAND), MF_DISABLED);
  EXPECT_EQ(EnableMenuItem(m, 5, MF_BYPOSITION | MF_GRAYED), -1);
  // ModifyMenu sets the whole item anew: the check goes unless it is given again.
  CheckMenuItem(m, 1, MF_BYCOMMAND | MF_CHECKED);
  ASSERT_TRUE(ModifyMenu(m, 0, MF_BYPOSITION | MF_STRING, 11, "Eleven"));
  EXPECT_EQ(GetMenuState(m, 11, MF_BYCOMMAND), MF_STRING);
  EXPECT_EQ(Text(m, 11, MF_BYCOMMAND), "Eleven");
  // A popup that an item no longer opens is destroyed; one it keeps is not.
  HMENU sub = CreatePopupMenu();
  ASSERT_TRUE(ModifyMenu(m, 11, MF_BYCOMMAND | MF_POPUP, sub, "Sub"));
  ASSERT_TRUE(ModifyMenu(m, 0, MF_BYPOSITION | MF_POPUP, sub, "Same sub"));
  EXPECT_TRUE(IsMenu(sub));
  ASSERT_TRUE(ModifyMenu(m, 0, MF_BYPOSITION | MF_STRING, 12, "Plain"));
  EXPECT_FALSE(IsMenu(sub));
  DestroyMenu(m);
}

TEST_F(MenuTest, RemoveKeepsThePopupAndDeleteDestroysIt) {
  HMENU bar = CreateMenu();
  HMENU a = CreatePopupMenu(), b = CreatePopupMenu();
  AppendMenu(bar, MF_POPUP, a, "A");
  AppendMenu(bar, MF_POPUP, b, "B");
  AppendMenu(bar, MF_STRING, 5, "C");
  ASSERT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(a));
  ASSERT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(b));
  EXPECT_TRUE(DeleteMenu(bar, 5, MF_BYCOMMAND));
  EXPECT_FALSE(DeleteMenu(bar, 5, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(bar), 0);
  DestroyMenu(bar);
  DestroyMenu(a);
  EXPECT_EQ(MenuCount(), 0);
}

TEST_F(MenuTest, BadMenusAndPositionsAndShortBuffersGetTheFailureAnswers) {
  HMENU m = CreatePopupMenu();
  AppendMenu(m, MF_STRING, 1, "Longer text");
  const HMENU bogus = 0x1234;
  EXPECT_EQ(GetMenuItemCount(bogus), -1);
  EXPECT_EQ(GetMenuItemID(bogus, 0), 0xFFFFu);
  EXPECT_EQ(GetMenuState(bogus, 0, MF_BYPOSITION), 0xFFFFu);
  EXPECT_EQ(GetMenuState(m, 3, MF_BYPOSITION), 0xFFFFu);
  EXPECT_EQ(GetSubMenu(m, -1), 0);
  EXPECT_FALSE(AppendMenu(bogus, MF_STRING, 1, "x"));
  EXPECT_FALSE(InsertMenu(m, 99, MF_BYCOMMAND, 2, "x"));
  EXPECT_FALSE(ModifyMenu(m, 4, MF_BYPOSITION, 2, "x"));
  EXPECT_FALSE(RemoveMenu(m, 4, MF_BYPOSITION));
  EXPECT_FALSE(DestroyMenu(bogus));
  EXPECT_FALSE(SetMenuItemBitmaps(m, 9, MF_BYPOSITION, 0, 0));
  // A popup that does not exist, or that would hold its own parent, is refused.
  EXPECT_FALSE(AppendMenu(m, MF_POPUP, bogus, "x"));
  EXPECT_FALSE(AppendMenu(m, MF_POPUP, m, "self"));
  HMENU inner = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(m, MF_POPUP, inner, "inner"));
  EXPECT_FALSE(AppendMenu(inner, MF_POPUP, m, "loop"));
  // The text is cut to the buffer with its zero; nothing is written for a buffer of 0.
  char buf[5] = {'#', '#', '#', '#', '#'};
  EXPECT_EQ(GetMenuString(m, 1, buf, 5, MF_BYCOMMAND), 4);
  EXPECT_STREQ(buf, "Long");
  buf[0] = '#';
  EXPECT_EQ(GetMenuString(m, 1, buf, 0, MF_BYCOMMAND), 0);
  EXPECT_EQ(buf[0], '#');
  EXPECT_EQ(GetMenuString(m, 7, buf, 5, MF_BYCOMMAND), 0);
  EXPECT_EQ(GetMenuString(m, 1, nullptr, 5, MF_BYCOMMAND), 0);
  DestroyMenu(m);
  EXPECT_EQ(MenuCount(), 0);
}

TEST_F(MenuTest, BitmapOwnerDrawAndCheckBitmapItems) {
  HMENU m = CreatePopupMenu();
  HBITMAP bm = LoadBitmap(0, MAKEINTRESOURCE(OBM_CHECK));
  ASSERT_NE(bm, 0);
  int object = 42;
  ASSERT_TRUE(AppendMenu(m, MF_BITMAP, 1, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(bm))));
  ASSERT_TRUE(AppendMenu(m, MF_OWNERDRAW, 2, reinterpret_cast<LPCSTR>(&object)));
  EXPECT_EQ(GetMenuState(m, 0, MF_BYPOSITION), MF_BITMAP);
  EXPECT_EQ(GetMenuState(m, 1, MF_BYPOSITION), MF_OWNERDRAW);
  char buf[8];
  EXPECT_EQ(GetMenuString(m, 1, buf, 8, MF_BYCOMMAND), 0);  // bitmaps have no text
  EXPECT_TRUE(SetMenuItemBitmaps(m, 2, MF_BYCOMMAND, 0, bm));
  DestroyMenu(m);
  DeleteObject(bm);
}

TEST_F(MenuTest, TemplatesBuildNestedMenusAndRefuseEveryTruncation) {
  // &File (popup: &New 10, separator, E&xit 11, MF_END), &Help 20 with MF_END.
  const std::vector<BYTE> tmpl = {
      0,
      0,
      0,
      0,  // header: version 0, offset 0
      MF_POPUP,
      0,
      '&',
      'F',
      'i',
      'l',
      'e',
      0,  // popup
      0,
      0,
      10,
      0,
      '&',
      'N',
      'e',
      'w',
      0,  // item 10
      0,
      0,
      0,
      0,
      0,  // separator
      MF_END | MF_GRAYED,
      0,
      11,
      0,
      'E',
      '&',
      'x',
      'i',
      't',
      0,  // last of the popup
      MF_END,
      0,
      20,
      0,
      '&',
      'H',
      'e',
      'l',
      'p',
      0,  // last of the bar
  };
  HMENU bar = LoadMenuIndirect(tmpl.data(), static_cast<DWORD>(tmpl.size()));
  ASSERT_NE(bar, 0);
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_NE(file, 0);
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_EQ(GetMenuState(bar, 11, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(Text(bar, 20, MF_BYCOMMAND), "&Help");
  DestroyMenu(bar);
  // Every shorter piece of the template is refused and leaves no menu behind.
  for (size_t n = 0; n < tmpl.size(); ++n) {
    EXPECT_EQ(LoadMenuIndirect(tmpl.data(), static_cast<DWORD>(n)), 0) << n;
    EXPECT_EQ(MenuCount(), 0) << n;
  }
  // In a global block the template is never read past the block.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(tmpl.size() - 3));
  auto* p = static_cast<BYTE*>(GlobalLock(block));
  std::memcpy(p, tmpl.data(), tmpl.size() - 3);
  EXPECT_EQ(LoadMenuIndirect(p), 0);
  GlobalUnlock(block);
  GlobalFree(block);
  // A version other than 0 and unknown option bits are refused.
  std::vector<BYTE> bad = tmpl;
  bad[0] = 1;
  EXPECT_EQ(LoadMenuIndirect(bad.data(), static_cast<DWORD>(bad.size())), 0);
  bad = tmpl;
  bad[4] |= 0x04;  // MF_BITMAP has no place in a template
  EXPECT_EQ(LoadMenuIndirect(bad.data(), static_cast<DWORD>(bad.size())), 0);
  EXPECT_EQ(MenuCount(), 0);
}

TEST_F(MenuTest, SystemMenuIsAPerWindowCopyThatRevertDestroys) {
  HWND hwnd =
      CreateWindow("SeqWindow", "Sys", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, 0, nullptr);
  HMENU sys = GetSystemMenu(hwnd, FALSE);
  ASSERT_NE(sys, 0);
  EXPECT_EQ(GetSystemMenu(hwnd, FALSE), sys);
  std::vector<UINT> ids;
  for (INT i = 0; i < GetMenuItemCount(sys); ++i) ids.push_back(GetMenuItemID(sys, i));
  EXPECT_EQ(ids, (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0,
                                    SC_CLOSE, 0, SC_TASKLIST}));
  EXPECT_EQ(Text(sys, SC_CLOSE, MF_BYCOMMAND), "&Close\tAlt+F4");
  AppendMenu(sys, MF_STRING, 0x1000, "Extra");
  EXPECT_EQ(GetSystemMenu(hwnd, TRUE), 0);
  EXPECT_FALSE(IsMenu(sys));
  HMENU fresh = GetSystemMenu(hwnd, FALSE);
  EXPECT_EQ(GetMenuItemCount(fresh), 9);
  // A child's system menu is the document window's; no system menu without WS_SYSMENU.
  HWND child = CreateWindow("SeqChild", "Doc", WS_CHILD | WS_CAPTION | WS_SYSMENU, 0, 0, 50, 50,
                            hwnd, 1, 0, nullptr);
  HMENU childSys = GetSystemMenu(child, FALSE);
  EXPECT_EQ(Text(childSys, SC_CLOSE, MF_BYCOMMAND), "&Close\tCtrl+F4");
  EXPECT_EQ(GetMenuItemID(childSys, GetMenuItemCount(childSys) - 1), SC_NEXTWINDOW);
  HWND plain = CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  EXPECT_EQ(GetSystemMenu(plain, FALSE), 0);
  // The window's menus go with it.
  DestroyWindow(hwnd);
  DestroyWindow(plain);
  EXPECT_EQ(MenuCount(), 0);
}

TEST_F(MenuTest, SetMenuGivesTopLevelWindowsABarAndDestroyingTheWindowDestroysIt) {
  HWND hwnd =
      CreateWindow("SeqWindow", "Bar", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 0, nullptr);
  RECT before;
  GetClientRect(hwnd, &before);
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_STRING, 1, "&One");
  EXPECT_TRUE(SetMenu(hwnd, bar));
  EXPECT_EQ(GetMenu(hwnd), bar);
  RECT after;
  GetClientRect(hwnd, &after);
  EXPECT_EQ(before.bottom - after.bottom,
            GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYBORDER));
  HWND child = CreateWindow("SeqChild", nullptr, WS_CHILD, 0, 0, 10, 10, hwnd, 1, 0, nullptr);
  EXPECT_FALSE(SetMenu(child, bar));
  EXPECT_FALSE(SetMenu(hwnd, 0x4321));
  // A bar too narrow for its items takes a second line (each "Item" is 32 pixels of text with
  // a character's width on either side, the bar 292 wide).
  for (int i = 0; i < 6; ++i) AppendMenu(bar, MF_STRING, static_cast<UINT>(10 + i), "Item");
  DrawMenuBar(hwnd);
  GetClientRect(hwnd, &after);
  EXPECT_EQ(before.bottom - after.bottom,
            2 * GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYBORDER));
  DestroyWindow(hwnd);
  EXPECT_FALSE(IsMenu(bar));
}

TEST_F(MenuTest, SystemBitmapsHaveTheSizesOfTheirParts) {
  struct Case {
    WORD id;
    int cx, cy;
  } cases[] = {
      {OBM_CLOSE, 2 * GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CYSIZE)},
      {OBM_RESTORE, GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CYSIZE)},
      {OBM_ZOOMD, GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CYSIZE)},
      {OBM_UPARROW, GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYVSCROLL)},
      {OBM_LFARROWI, GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL)},
      {OBM_SIZE, GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)},
      {OBM_CHECK, LOWORD(GetMenuCheckMarkDimensions()), HIWORD(GetMenuCheckMarkDimensions())},
  };
  for (const Case& c : cases) {
    HBITMAP bm = LoadBitmap(0, MAKEINTRESOURCE(c.id));
    ASSERT_NE(bm, 0) << c.id;
    BITMAP info;
    ASSERT_EQ(GetObject(bm, sizeof info, &info), static_cast<INT>(sizeof info));
    EXPECT_EQ(info.bmWidth, c.cx) << c.id;
    EXPECT_EQ(info.bmHeight, c.cy) << c.id;
    DeleteObject(bm);
  }
  EXPECT_EQ(LoadBitmap(0, MAKEINTRESOURCE(1)), 0);
  // The check mark is monochrome: black on white.
  HBITMAP check = LoadBitmap(0, MAKEINTRESOURCE(OBM_CHECK));
  BITMAP info;
  GetObject(check, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  DeleteObject(check);
}

}  // namespace
