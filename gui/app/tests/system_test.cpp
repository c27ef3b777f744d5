/*
 * Runs the static System calls against a configured Win16 machine and compares the answers with
 * the configuration, with direct win16 calls or with the library's global data. The tests of
 * machine facts and of the processor type build a machine for each table row, since the answers
 * have to change with it. The mnemonic test needs only a string, which it converts to the native
 * form and back. The remaining tests run on the LibraryTest fixture, because they reach into the
 * font cache, the options, the current task and the native handles that a running library holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globaldata.h"
#include "app/keyevent.h"
#include "app/pointer.h"
#include "foundation/font.h"
#include "foundation/fontcache.h"
#include "foundation/system.h"
#include "hostsession.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"
#include "kutils/string.h"
#include "libraryfixture.h"
#include "output/virtualdevice.h"
#include "standincensus.h"
#include "win16.h"

namespace {

// Each row gets a session of its own, started before the first System call and ended at the foot
// of the loop, so no row sees the machine of the row before it.
TEST(System, FactsFollowTheMachine) {
  struct Case {
    win16::BYTE nMinor;
    win16::DWORD nWinFlags;
    win16::INT nWidth, nHeight;
    bool bNetwork;
    const char* pUser;
    uint16_t nVersion;
    uint16_t nCPU;
    const char* pUserName;
  };
  // The minor version lands in the last two digits of the result: 10 gives 310 and 95 gives 395.
  // Both rows configure the user ALICE, but the first has no network, so its expected user name is
  // empty.
  const Case aCases[] = {
      {10, win16::WF_PMODE | win16::WF_ENHANCED | win16::WF_CPU386, 1024, 768, false, "ALICE", 310,
       2, ""},
      {95, win16::WF_PMODE | win16::WF_STANDARD | win16::WF_CPU486, 800, 600, true, "ALICE", 395, 3,
       "ALICE"},
  };
  for (const Case& c : aCases) {
    win16::MachineConfig aConfig;
    aConfig.winMinor = c.nMinor;
    aConfig.winFlags = c.nWinFlags;
    aConfig.screenWidth = c.nWidth;
    aConfig.screenHeight = c.nHeight;
    aConfig.network = c.bNetwork;
    aConfig.networkUser = c.pUser;
    aConfig.globalHeapBytes = 0x400000;
    HostSession aSession(aConfig);
    ASSERT_TRUE(aSession.Start());
    EXPECT_EQ(System::GetWindowsVersion(), c.nVersion);
    EXPECT_EQ(System::GetCPUType(), c.nCPU);
    EXPECT_EQ(System::GetScreenSize(), Size(c.nWidth, c.nHeight));
    // The right and bottom edges of a Rectangle are inclusive, so a screen of 1024 by 768 ends at
    // 1023 and 767.
    EXPECT_EQ(System::GetDesktopArea(), Rectangle(0, 0, c.nWidth - 1, c.nHeight - 1));
    EXPECT_EQ(System::GetMenuBarHeight(), win16::GetSystemMetrics(win16::SM_CYMENU));
    EXPECT_GT(System::GetMenuBarHeight(), 0);
    EXPECT_EQ(System::GetMouseButtonCount(), 2);
    EXPECT_TRUE(System::HasMouse());
    EXPECT_EQ(System::GetUserName(), String(c.pUserName));
    // A block that cannot be discarded takes its size off the largest free block.
    const uint32_t nFree = System::CompactMemory();
    EXPECT_LE(nFree, 0x400000u);
    const win16::HGLOBAL h = win16::GlobalAlloc(win16::GMEM_FIXED, 0x10000);
    // The difference has to be exactly 0x10000, so nothing else may allocate or free global memory
    // between the two CompactMemory calls.
    EXPECT_EQ(System::CompactMemory(), nFree - 0x10000);
    win16::GlobalFree(h);
    aSession.End();
  }
}

// When several processor flags are set the lower processor wins: WF_CPU286 together with WF_CPU486
// gives 1, not 3. The 086 and 186 flags both give 0.
TEST(System, ProcessorByTheFirstFlagOfItsKind) {
  struct Case {
    win16::DWORD nFlags;
    uint16_t nType;
  };
  for (const Case& c : {Case{win16::WF_CPU286, 1}, Case{win16::WF_CPU386, 2},
                        Case{win16::WF_CPU486, 3}, Case{win16::WF_CPU286 | win16::WF_CPU486, 1},
                        Case{win16::WF_CPU086, 0}, Case{win16::WF_CPU186, 0}}) {
    win16::MachineConfig aConfig;
    aConfig.winFlags = c.nFlags | win16::WF_PMODE;
    // GetCPUType takes no argument, so it is the existence of this machine that decides the
    // answer. It has to stay in scope until the check is done.
    win16::Machine m(aConfig);
    EXPECT_EQ(System::GetCPUType(), c.nType) << c.nFlags;
  }
}

// Towards the native form a single ~ becomes &, a literal & is doubled and ~~ shrinks to one ~. So
// "~As &&" turns into "&As &&&&". The way back must restore the very same text, which works only
// because literal marks are doubled on each side.
TEST(System, MnemonicMarksBothWays) {
  struct Case {
    const char* pLibrary;
    const char* pNative;
  };
  for (const Case& c : {Case{"Save ~As && Exit", "Save &As &&&& Exit"}, Case{"~~Tilde", "~Tilde"},
                        Case{"~File", "&File"}, Case{"Plain", "Plain"}, Case{"", ""}}) {
    String aText(c.pLibrary);
    System::ConvertMnemonicText(aText, true);
    EXPECT_EQ(aText, String(c.pNative)) << c.pLibrary;
    System::ConvertMnemonicText(aText, false);
    EXPECT_EQ(aText, String(c.pLibrary)) << c.pNative;
  }
}

using SystemTest = LibraryTest;

TEST_F(SystemTest, StandardFonts) {
  struct Case {
    uint16_t nKind;
    const char* pName;
    uint16_t nFamily, nCharSet, nPitch;
  };
  // The columns after the name are family, character set and pitch. Courier New is the one row
  // with pitch 1, and Symbol the one with character set 10.
  for (const Case& c : {Case{2, "Arial", 5, 1, 2}, Case{3, "Times New Roman", 3, 1, 2},
                        Case{4, "Courier New", 2, 1, 1}, Case{5, "Symbol", 3, 10, 2}}) {
    const Font aFont = System::GetStandardFont(c.nKind);
    EXPECT_EQ(aFont.GetName(), String(c.pName));
    EXPECT_EQ(aFont.GetFamily(), c.nFamily) << c.pName;
    EXPECT_EQ(aFont.GetCharSet(), c.nCharSet) << c.pName;
    EXPECT_EQ(aFont.GetPitch(), c.nPitch) << c.pName;
    EXPECT_EQ(aFont.GetSize(), Size(0, 12)) << c.pName;
    EXPECT_EQ(aFont.GetWeight(), 5) << c.pName;
  }
  const FontCache& rCache = *GetFoundationData()->pFontCache;
  // Kinds 0 and 1 are not built from fixed names but come from the font cache. Kind 6 lies beyond
  // the kinds tested here and yields a default Font.
  EXPECT_EQ(System::GetStandardFont(0), rCache.GetSystemFont());
  EXPECT_EQ(System::GetStandardFont(1), rCache.GetDialogFont());
  EXPECT_EQ(System::GetStandardFont(6), Font());
}

TEST_F(SystemTest, LibrarySettingsAndTheTaskValue) {
  EXPECT_EQ(System::GetInstance(), Machine().FindTask(Machine().CurrentTask())->hInstance);
  EXPECT_EQ(System::GetPrevInstance(), 0);
  EXPECT_EQ(System::GetOptions(), 1);
  System::SetOptions(5);
  EXPECT_EQ(GetGlobalData()->nOptions, 5);
  System::SetTaskValue(0xFFFF);
  EXPECT_EQ(System::GetTaskValue(), 0xFFFFu);
  const win16::HTASK hFirst = Machine().CurrentTask();
  // The value 0xFFFF was stored under the first task. A newly started task must read 0, which
  // shows that the value is looked up by the current task.
  const win16::HTASK hSecond = Machine().StartTask("OTHER");
  Machine().SwitchTask(hSecond);
  EXPECT_EQ(System::GetTaskValue(), 0u) << "one value per task";
  // The first task is made current again before the second one ends, so the calls below run in a
  // task that still exists.
  Machine().SwitchTask(hFirst);
  Machine().EndTask(hSecond);
  EXPECT_EQ(System::ToSystemClipboardFormat(3), win16::CF_METAFILEPICT);
  EXPECT_EQ(System::FromSystemClipboardFormat(win16::CF_DIB), 2u);
}

TEST_F(SystemTest, NativeHandlesOfDevicesAndPointers) {
  VirtualDevice aDevice;
  const uint16_t hDC = System::GetDeviceHandle(aDevice);
  EXPECT_NE(hDC, 0);
  EXPECT_EQ(aDevice.GetDC(), hDC);
  EXPECT_EQ(System::GetDeviceStretchMode(aDevice), 1);
  System::SetDeviceStretchMode(aDevice, 3);
  EXPECT_EQ(System::GetDeviceStretchMode(aDevice), 3);

  // A device on a DC of the program's: it draws there and leaves the DC to its owner.
  const win16::HDC hOwn = win16::CreateCompatibleDC(0);
  VirtualDevice* pOn = System::CreateVirtualDeviceOnHandle(hOwn);
  ASSERT_NE(pOn, nullptr);
  EXPECT_EQ(System::GetDeviceHandle(*pOn), hOwn);
  delete pOn;
  EXPECT_EQ(GetOutputData()->hHandOverDC, 0);
  // DeleteDC succeeds only on a DC that still exists, so this proves that deleting the
  // VirtualDevice left the handle alone. It also releases the DC the test made.
  EXPECT_TRUE(win16::DeleteDC(hOwn)) << "still the owner's";

  Pointer aPointer;
  const win16::HCURSOR hCross = win16::LoadCursor(0, win16::IDC_CROSS);
  System::SetPointerHandle(aPointer, hCross, false);
  EXPECT_EQ(System::GetPointerHandle(aPointer), hCross);
  EXPECT_EQ(System::GetPointerHandle(Pointer(POINTER_STYLE_COUNT)), 0) << "no cursor";
}

TEST_F(SystemTest, KeyMessagesTranslateButModifiersAndOthersDoNot) {
  KeyEvent aEvent;
  // 'A' pressed with its third repeat, Alt held (the context bit).
  const intptr_t nAlt = intptr_t{1} << 29;
  // The low word of the last message parameter is the repeat count and bit 29 says that Alt is
  // down. The event counts only the repeats after the first press, so 3 becomes 2, and a count of
  // 1 becomes 0 below.
  EXPECT_TRUE(System::TranslateKeyMessage(win16::WM_SYSKEYDOWN, 'A', 3 | nAlt, aEvent));
  EXPECT_EQ(aEvent.aKeyCode.GetFullCode(), KEY_A | KEY_ALT);
  EXPECT_EQ(aEvent.nRepeat, 2);
  EXPECT_TRUE(System::TranslateKeyMessage(win16::WM_KEYUP, 'B', 1, aEvent));
  EXPECT_EQ(aEvent.aKeyCode.GetFullCode(), KEY_A + 1);
  EXPECT_EQ(aEvent.nRepeat, 0);
  for (uint16_t nKey : {win16::VK_SHIFT, win16::VK_CONTROL, win16::VK_MENU})
    EXPECT_FALSE(System::TranslateKeyMessage(win16::WM_KEYDOWN, nKey, 1, aEvent)) << nKey;
  // A character message is refused even for a letter, as translation works on key presses and
  // releases.
  EXPECT_FALSE(System::TranslateKeyMessage(win16::WM_CHAR, 'a', 1, aEvent));
}

}  // namespace
