// The KEYBOARD functions of a US keyboard and the ANSI and OEM character sets.
#include <gtest/gtest.h>

#include <cstring>

#include "win16.h"

namespace {

using namespace win16;

// VkKeyScan packs two answers in one number: the low byte is the virtual key, the high byte the
// shift state, 0x01 for Shift and 0x02 for Ctrl. So '!' gives 0x0131, and the control character 1
// gives 0x0241, Ctrl+A. A character with no key on this keyboard, such as 0xE9, gives 0xFFFF.
TEST(Keyboard, VkKeyScanGivesKeyAndShiftState) {
  struct Case {
    char ch;
    UINT expected;
  } cases[] = {
      {'a', 'A'},
      {'A', 0x0100 | 'A'},
      {'1', '1'},
      {'!', 0x0100 | '1'},
      {' ', VK_SPACE},
      {'\r', VK_RETURN},
      {'?', 0x0100 | VK_OEM_2},
      {'\x01', 0x0200 | 'A'},
      {'~', 0x0100 | VK_OEM_3},
      {'\xE9', 0xFFFF},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VkKeyScan(static_cast<BYTE>(c.ch)), c.expected) << static_cast<int>(c.ch);
}

// The second argument picks the direction: 0 from virtual key to scan code, 1 from scan code to
// virtual key, 2 from virtual key to its unshifted character. A key without a mapping gives 0.
TEST(Keyboard, MapVirtualKeyBothWays) {
  EXPECT_EQ(MapVirtualKey('A', 0), 0x1E);
  EXPECT_EQ(MapVirtualKey(VK_RETURN, 0), 0x1C);
  EXPECT_EQ(MapVirtualKey(0x48, 1), VK_UP);  // the gray key of a shared scan code
  EXPECT_EQ(MapVirtualKey(VK_OEM_COMMA, 2), static_cast<UINT>(','));
  EXPECT_EQ(MapVirtualKey('Q', 2), static_cast<UINT>('Q'));
  EXPECT_EQ(MapVirtualKey(0xFF, 0), 0);
}

TEST(Keyboard, KeyNames) {
  struct Case {
    // Laid out as in a key message: repeat count in the low word, scan code in bits 16 to 23,
    // extended flag in bit 24. That flag alone separates 0x01480001, "Up", from 0x00480001, "Num
    // 8".
    DWORD lParam;
    const char* name;
  } cases[] = {
      {0x001E0001, "A"},  {0x001C0001, "Enter"}, {0x01480001, "Up"},  {0x00480001, "Num 8"},
      {0x003B0001, "F1"}, {0x00330001, ","},     {0x00380001, "Alt"},
  };
  char buf[32];
  for (const Case& c : cases) {
    EXPECT_EQ(GetKeyNameText(static_cast<LONG>(c.lParam), buf, sizeof buf),
              static_cast<INT>(std::strlen(c.name)));
    EXPECT_STREQ(buf, c.name);
  }
  // The size counts the terminating zero, so 4 leaves room for three characters and "Num 8" is cut
  // to "Num".
  EXPECT_EQ(GetKeyNameText(0x00480001, buf, 4), 3);
  EXPECT_STREQ(buf, "Num");
  EXPECT_EQ(GetKBCodePage(), 437);
}

TEST(Keyboard, ToAsciiFollowsShiftCapsCtrlAndNumLock) {
  // Bit 0x80 means the key is down, bit 0x01 that a toggle is on. The array carries over from step
  // to step, so the order of the assignments below matters.
  BYTE state[256] = {};
  DWORD ch = 0;
  auto to = [&](UINT vk) {
    // Cleared before each call so that a character left by the previous one cannot satisfy the
    // next check.
    ch = 0;
    return ToAscii(vk, MapVirtualKey(vk, 0), state, &ch, 0);
  };
  EXPECT_EQ(to('Q'), 1);
  EXPECT_EQ(ch, static_cast<DWORD>('q'));
  state[VK_SHIFT] = 0x80;
  to('Q');
  EXPECT_EQ(ch, static_cast<DWORD>('Q'));
  to('2');
  EXPECT_EQ(ch, static_cast<DWORD>('@'));
  state[VK_CAPITAL] = 0x01;
  to('Q');
  EXPECT_EQ(ch, static_cast<DWORD>('q'));  // Shift undoes Caps Lock
  state[VK_SHIFT] = 0;
  to('2');
  EXPECT_EQ(ch, static_cast<DWORD>('2'));  // Caps Lock leaves digits alone
  state[VK_CAPITAL] = 0;
  state[VK_CONTROL] = 0x80;
  to('C');
  // Ctrl turns a letter into its control code: 'C' is 0x43, less 0x40 gives 3.
  EXPECT_EQ(ch, 3u);
  EXPECT_EQ(to('2'), 0);
  state[VK_MENU] = 0x80;
  EXPECT_EQ(to('C'), 0);  // Ctrl+Alt makes nothing on this layout
  state[VK_MENU] = state[VK_CONTROL] = 0;
  EXPECT_EQ(to(VK_NUMPAD7), 0);
  state[VK_NUMLOCK] = 0x01;
  to(VK_NUMPAD7);
  EXPECT_EQ(ch, static_cast<DWORD>('7'));
  EXPECT_EQ(to(VK_F1), 0);
  EXPECT_EQ(ToAscii('A', 0x801E, state, &ch, 0), 0);  // key going up
}

TEST(Charset, CaseMappingOfTheAnsiSet) {
  // A writable array, as the mapping works in place. 0xE9 finds its capital 0x20 lower at 0xC9,
  // but 0xFF has its own at 0x9F, so a plain offset would fail here.
  char s[] = "abc\xE9\xFF\xDF\xD7z";
  EXPECT_EQ(AnsiUpper(s), s);
  EXPECT_STREQ(s, "ABC\xC9\x9F\xDF\xD7Z");  // ß has no capital; × is no letter
  AnsiLower(s);
  EXPECT_STREQ(s, "abc\xE9\xFF\xDF\xD7z");
  // One character in the low word of the pointer value.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(uintptr_t{'q'}))),
            uintptr_t{'Q'});
  // The Buff functions go by the count, not by a zero: with 3 the 'b' behind the zero is raised
  // and the 'c' at index 3 stays.
  char buf[] = {'a', '\0', 'b', 'c'};
  EXPECT_EQ(AnsiUpperBuff(buf, 3), 3);
  EXPECT_EQ(std::memcmp(buf, "A\0Bc", 4), 0);
  EXPECT_EQ(AnsiLowerBuff(buf, 4), 4);
  EXPECT_EQ(std::memcmp(buf, "a\0bc", 4), 0);
  EXPECT_TRUE(IsCharAlpha('\xC4'));
  EXPECT_FALSE(IsCharAlpha('1'));
  EXPECT_TRUE(IsCharAlphaNumeric('1'));
  EXPECT_TRUE(IsCharUpper('\xC4'));
  EXPECT_TRUE(IsCharLower('\xE4'));
  EXPECT_FALSE(IsCharUpper('\xF7'));
}

// Both functions stop at the ends: next on the terminating zero and prev on the first character
// answer the pointer they were given.
TEST(Charset, NextAndPrevStayInsideTheString) {
  const char s[] = "ab";
  EXPECT_EQ(AnsiNext(s), s + 1);
  EXPECT_EQ(AnsiNext(s + 2), s + 2);
  EXPECT_EQ(AnsiPrev(s, s + 1), s);
  EXPECT_EQ(AnsiPrev(s, s), s);
}

TEST(Charset, OemAndAnsiConversion) {
  // Code page 437 to 1252: letters with accents keep their meaning, line drawing becomes
  // the nearest plain sign.
  struct Case {
    BYTE oem;
    BYTE ansi;
  } toAnsi[] = {{0x81, 0xFC}, {0x84, 0xE4}, {0x8E, 0xC4}, {0x9C, 0xA3}, {0xE1, 0xDF},
                {0xC4, '-'},  {0xB3, '|'},  {0xDA, '+'},  {0x41, 0x41}};
  for (const Case& c : toAnsi) {
    char in[2] = {static_cast<char>(c.oem), 0}, out[2] = {};
    OemToAnsi(in, out);
    EXPECT_EQ(static_cast<BYTE>(out[0]), c.ansi) << std::hex << int{c.oem};
  }
  struct Case2 {
    BYTE ansi;
    // 0xC0, a capital A with grave accent, has no place in code page 437 and falls back to the
    // plain letter.
    BYTE oem;
  } toOem[] = {{0xFC, 0x81}, {0xC4, 0x8E}, {0xA3, 0x9C}, {0xC0, 'A'}, {0xE9, 0x82}};
  for (const Case2& c : toOem) {
    char in[2] = {static_cast<char>(c.ansi), 0}, out[2] = {};
    AnsiToOem(in, out);
    EXPECT_EQ(static_cast<BYTE>(out[0]), c.oem) << std::hex << int{c.ansi};
  }
  char buf[3] = {'\x84', '\0', '\x94'};
  OemToAnsiBuff(buf, buf, 3);  // in place, past a 0
  EXPECT_EQ(static_cast<BYTE>(buf[0]), 0xE4);
  EXPECT_EQ(static_cast<BYTE>(buf[2]), 0xF6);
  AnsiToOemBuff(buf, buf, 3);
  EXPECT_EQ(static_cast<BYTE>(buf[2]), 0x94);
}

}  // namespace
