/*
 * Passes data between two tasks of a simulated machine through the library's clipboard and checks
 * both ends, the library's answers against what the win16 functions show. The library opens the
 * clipboard at the first call that needs it and keeps it open until the message ends, so switching
 * tasks has to close it first. A typical test clears and fills in one task, switches, reads in the
 * other and switches back. Formats promised without data are rendered by listeners when the other
 * task asks or the owner's window goes. The number for private data comes from the program's path,
 * so two instances share it and must be told apart.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "allocationsweep.h"
#include "app/clipboard.h"
#include "app/dataformattable.h"
#include "app/exchangelistener.h"
#include "app/globaldata.h"
#include "app/librarystart.h"
#include "app/nativemetafile.h"
#include "app/systemwindow.h"
#include "hostsession.h"
#include "kutils/allocation.h"
#include "kutils/memorystream.h"
#include "libraryfixture.h"
#include "output/metaactiontype.h"
#include "output/metadrawactions.h"
#include "output/metafilestream.h"
#include "picturefixture.h"
#include "win16.h"

namespace {

// The current task's application window: a library window, whose dispatch routes the
// clipboard's messages.
std::unique_ptr<WorkWindow> MakeAppWindow() {
  auto pWindow = std::make_unique<WorkWindow>(nullptr, WB_MOVEABLE);
  // The global data gets a plain pointer while the caller owns the window. It is the current
  // task's data that is written, so the caller switches tasks before calling.
  GetGlobalData()->pAppWindow = pWindow.get();
  return pWindow;
}

// Two tasks with the library started in each: this program (the fixture's) and either another
// program or a second instance of this one.
class ClipboardTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    hFirst = Machine().CurrentTask();
    // The window comes after the base set-up, which starts the library for this task.
    pFirstWindow = MakeAppWindow();
    hFirstWindow = pFirstWindow->GetWindowHandle();
  }
  // The second task is taken down from inside: it is made current, then loses its window, the
  // library and at last the task itself. Tests that never called StartSecond have hSecond at 0 and
  // skip this.
  void TearDown() override {
    if (hSecond) {
      In(hSecond);
      pSecondWindow.reset();
      LibraryEnd();
      Machine().EndTask(hSecond);
      In(hFirst);
    }
    // What the clipboard holds outlives every task; the census wants it gone.
    Clipboard::Close();
    // Emptying sends WM_DESTROYCLIPBOARD to the owner, so it is done while the first window still
    // exists. Once empty, the clipboard has nothing left for that window to render when it is
    // destroyed.
    win16::OpenClipboard(0);
    win16::EmptyClipboard();
    win16::CloseClipboard();
    pFirstWindow.reset();
    LibraryTest::TearDown();
  }

  // Gives the second task its own library and application window and returns with the first task
  // current. For the same program it takes over the module name and names the first instance as
  // the one already running; another program gets a different module name and 0.
  void StartSecond(bool bSameProgram) {
    const win16::HINSTANCE hFirstInstance = Machine().FindTask(hFirst)->hInstance;
    hSecond = Machine().StartTask(bSameProgram ? Machine().FindTask(hFirst)->moduleName : "OTHER");
    In(hSecond);
    ASSERT_TRUE(FillTaskFields(Machine(), HostTask{bSameProgram ? hFirstInstance : uint16_t{0}}));
    ASSERT_TRUE(LibraryStart());
    pSecondWindow = MakeAppWindow();
    hSecondWindow = pSecondWindow->GetWindowHandle();
    In(hFirst);
  }

  // The task runs a message: what the library opened it closes afterwards.
  void In(win16::HTASK hTask) {
    // Closed before the switch, while the task that opened it is still current. Left open, the
    // clipboard would be held by the first task's window and the other task could not open it.
    Clipboard::Close();
    Machine().SwitchTask(hTask);
  }

  win16::HTASK hFirst = 0;
  // Stays 0 until StartSecond has run, which is how TearDown knows whether there is a second task
  // to end.
  win16::HTASK hSecond = 0;
  std::unique_ptr<WorkWindow> pFirstWindow;
  std::unique_ptr<WorkWindow> pSecondWindow;
  // Copies of the handles, so a test can compare or use a window's handle whichever task is
  // current.
  win16::HWND hFirstWindow = 0;
  win16::HWND hSecondWindow = 0;
};

TEST_F(ClipboardTest, FormatTableMapsTheLibraryIdsAndRegistersNewNamesOnce) {
  EXPECT_EQ(Clipboard::RegisterFormat("Text"), FORMAT_STRING);
  EXPECT_EQ(Clipboard::RegisterFormat("DIB"), FORMAT_BITMAP);
  EXPECT_EQ(Clipboard::RegisterFormat("GDIMetaFile"), FORMAT_GDIMETAFILE);
  // The lower-case name misses the table's "Text", so it goes on to Windows and comes back as a
  // registered number instead of FORMAT_STRING.
  EXPECT_EQ(Clipboard::RegisterFormat("text"), win16::RegisterClipboardFormat("text"))
      << "names compare exactly; Windows ignores case";
  const uint32_t nNew = Clipboard::RegisterFormat("TBX-DATAFORMAT");
  // Windows gives registered names numbers from 0xC000 to 0xFFFF, so a new name can't collide with
  // the library's small ids.
  EXPECT_GE(nNew, 0xC000u);
  const uint32_t nCount = GetDataFormatTable()->Count();
  EXPECT_EQ(Clipboard::RegisterFormat("TBX-DATAFORMAT"), nNew);
  EXPECT_EQ(GetDataFormatTable()->Count(), nCount) << "appended once";
  EXPECT_EQ(Clipboard::GetFormatName(nNew), String("TBX-DATAFORMAT"));

  const uint16_t nKNMetaFile = win16::RegisterClipboardFormat("KNMetaFile");
  char aPath[257] = {};
  // The private format is registered under the path of the program file. Two instances of one
  // program therefore get the same number, which PrivateDataStaysInItsTaskAndGoesWithTheContents
  // relies on.
  win16::GetModuleFileName(GetGlobalData()->aFoundation.hInstance, aPath, 257);
  const uint16_t nPrivate = win16::RegisterClipboardFormat(aPath);
  EXPECT_EQ(GetGlobalData()->nPrivateFormat, nPrivate);
  struct Case {
    uint32_t nId;
    uint16_t nSys;
    const char* pName;
  };
  // Rows that must hold in both directions, with the name as the library gives it. The last one,
  // 58, stands for itself both ways and has an empty name.
  const Case aCases[] = {
      {1, win16::CF_TEXT, "Text"},
      {2, win16::CF_BITMAP, "Bitmap"},
      {3, win16::CF_METAFILEPICT, "GDIMetaFile"},
      {4, nPrivate, "Private"},
      {5, win16::RegisterClipboardFormat("FileName"), "FileName"},
      {6, win16::RegisterClipboardFormat("FileFormatList"), "FileFormatList"},
      {10, win16::RegisterClipboardFormat("Rich Text Format"), "Rich Text Format"},
      {54, win16::CF_SYLK, "SYLK"},
      {55, win16::CF_DIF, "DIF"},
      {57, win16::CF_OEMTEXT, "OEM-Text"},
      {59, win16::CF_PALETTE, "Palette"},
      {62, win16::CF_WAVE, "Wave"},
      {58, 58, ""},
  };
  for (const Case& c : aCases) {
    EXPECT_EQ(Clipboard::ToSystemFormat(c.nId), c.nSys) << c.nId;
    EXPECT_EQ(Clipboard::FromSystemFormat(c.nSys), c.nId) << c.nId;
    EXPECT_EQ(Clipboard::GetFormatName(c.nId), String(c.pName)) << c.nId;
  }
  // Two Windows formats lead to one library id here, so these can't be rows above: FORMAT_BITMAP
  // goes out as CF_BITMAP, yet CF_DIB comes in as FORMAT_BITMAP too. The same holds for the
  // picture and the library's own stream.
  EXPECT_EQ(Clipboard::FromSystemFormat(win16::CF_DIB), FORMAT_BITMAP);
  EXPECT_EQ(Clipboard::FromSystemFormat(nKNMetaFile), FORMAT_GDIMETAFILE);
  // A name another program registered is known by its number.
  const uint16_t nOther = win16::RegisterClipboardFormat("Other Program");
  EXPECT_EQ(Clipboard::GetFormatName(nOther), String("Other Program"));
  EXPECT_EQ(Clipboard::ToSystemFormat(nOther), nOther);
  // 0xFFFF, the top of the registered range, which no name here has been given: the answer is an
  // empty name.
  EXPECT_EQ(Clipboard::GetFormatName(0xC000 + 0x3FFF), String(""));
}

TEST_F(ClipboardTest, ATableThatCannotBeBuiltIsNoneAndTheNumbersStand) {
  const uint32_t nRuns = SweepAllocationFailures(
      [] {
        // The table is built on first use and then kept, so it has to be dropped for a run to go
        // through the building again.
        GetGlobalData()->pFormatTable.reset();
        const DataFormatTable* pTable = GetDataFormatTable();
        // A failure at whatever point must leave no table at all; one with fewer than its 17
        // entries would silently lose formats.
        if (pTable) {
          EXPECT_EQ(pTable->Count(), 17u);
        }
      },
      [] { GetGlobalData()->pFormatTable.reset(); });
  // More runs than there are entries, so the sweep can't have stopped after the first few
  // allocations.
  EXPECT_GT(nRuns, 17u);
  // Without a table the ids are taken as Windows numbers; the next use builds it.
  FailAllocationAt(1);
  EXPECT_EQ(Clipboard::ToSystemFormat(FORMAT_FILE), FORMAT_FILE);
  // Shows that the number above came from the failed building and not from a table that happened
  // to lack the entry.
  EXPECT_TRUE(HasAllocationFailed());
  FailAllocationAt(0);
  EXPECT_EQ(Clipboard::ToSystemFormat(FORMAT_FILE), win16::RegisterClipboardFormat("FileName"));
}

TEST_F(ClipboardTest, TextGoesToAnotherProgramWithinOneOpeningPerMessage) {
  StartSecond(false);
  EXPECT_TRUE(Clipboard::Clear());
  EXPECT_TRUE(Clipboard::SetString("Hello"));
  EXPECT_EQ(win16::GetOpenClipboardWindow(), hFirstWindow) << "open until the message ends";
  EXPECT_EQ(Clipboard::GetString(), String("Hello")) << "the same opening";
  Clipboard::Close();
  EXPECT_EQ(win16::GetOpenClipboardWindow(), 0);
  // Owning outlasts the opening: closing releases the clipboard, but the window that emptied it
  // remains the owner.
  EXPECT_EQ(win16::GetClipboardOwner(), hFirstWindow);

  In(hSecond);
  EXPECT_TRUE(Clipboard::HasFormat(FORMAT_STRING));
  EXPECT_EQ(Clipboard::GetString(), String("Hello"));
  EXPECT_EQ(Clipboard::GetDataLength(FORMAT_STRING), 6u) << "with its zero";
  char aBuf[16];
  // Filled with a known character so that bytes the read leaves alone can be recognized.
  std::memset(aBuf, '?', sizeof aBuf);
  EXPECT_TRUE(Clipboard::GetData(aBuf, sizeof aBuf, FORMAT_STRING));
  // Seven characters are compared: five letters, the zero, and a '?' that shows the copy stopped
  // at the block's 6 bytes although the buffer has 16.
  EXPECT_EQ(std::string(aBuf, 7), std::string("Hello\0?", 7)) << "no more than the block holds";
  EXPECT_TRUE(Clipboard::GetData(aBuf, 2, FORMAT_STRING));
  // The 'l' is left from the read before. With a length of 2 just "He" is written and no zero is
  // added after it.
  EXPECT_EQ(aBuf[2], 'l');
  In(hFirst);
}

TEST_F(ClipboardTest, ATextWithoutItsZeroIsReadWithinItsBlock) {
  StartSecond(false);
  In(hSecond);
  // The other program puts four characters and no zero.
  ASSERT_TRUE(win16::OpenClipboard(hSecondWindow));
  win16::EmptyClipboard();
  // The block is exactly as long as the text, so a reader looking for the zero alone would run
  // past its end.
  const win16::HGLOBAL h = win16::GlobalAlloc(win16::GMEM_MOVEABLE | win16::GMEM_DDESHARE, 4);
  std::memcpy(win16::GlobalLock(h), "ABCD", 4);
  win16::GlobalUnlock(h);
  // From here the block belongs to the clipboard, which is why it isn't freed.
  ASSERT_NE(win16::SetClipboardData(win16::CF_TEXT, h), 0);
  win16::CloseClipboard();
  In(hFirst);
  EXPECT_EQ(Clipboard::GetString(), String("ABCD"));
  // The length is that of the text with a zero, 4 + 1, and not the 4 bytes of the block.
  EXPECT_EQ(Clipboard::GetDataLength(FORMAT_STRING), 5u);
}

TEST_F(ClipboardTest, BitmapFormatsCountAsOne) {
  StartSecond(false);
  In(hSecond);
  const Bitmap aBitmap = picture::Make({"RG", "BY"});
  ASSERT_TRUE(win16::OpenClipboard(hSecondWindow));
  win16::EmptyClipboard();
  // The clipboard takes over the handles it is given, so it gets copies and aBitmap keeps its own.
  // The DIB and the device bitmap are two Windows formats for one picture.
  win16::SetClipboardData(win16::CF_DIB, System::GetBitmapHandleCopy(aBitmap, true));
  win16::SetClipboardData(win16::CF_BITMAP, System::GetBitmapHandleCopy(aBitmap, false));
  win16::SetClipboardData(win16::CF_TEXT, Clipboard::StringToGlobal("x"));
  win16::CloseClipboard();
  In(hFirst);
  EXPECT_EQ(win16::CountClipboardFormats(), 3);
  EXPECT_EQ(Clipboard::GetFormatCount(), 2);
  // The positions are the library's and not those of Windows: the two bitmap formats share
  // position 0, the text moves up from 2 to 1, and a position past the end gives 0.
  EXPECT_EQ(Clipboard::GetFormat(0), FORMAT_BITMAP);
  EXPECT_EQ(Clipboard::GetFormat(1), FORMAT_STRING);
  EXPECT_EQ(Clipboard::GetFormat(2), 0u);
  EXPECT_TRUE(Clipboard::HasFormat(FORMAT_BITMAP));
  const Bitmap aRead = Clipboard::GetBitmap();
  EXPECT_TRUE(System::IsBitmapHandleDIB(aRead)) << "the DIB is taken first";
  EXPECT_EQ(picture::Read(aRead), (std::vector<std::string>{"RG", "BY"}));
  EXPECT_GT(Clipboard::GetDataLength(FORMAT_BITMAP), 40u);
}

TEST_F(ClipboardTest, BitmapsGoInTheirOwnKind) {
  StartSecond(false);
  const std::vector<std::string> aRows{"RGB", "YMW"};
  for (bool bDIB : {false, true}) {
    Bitmap aBitmap = picture::Make(aRows);
    // In the second round the bitmap's handle is replaced by a DIB made from it, with the same
    // pixels, so the two rounds differ in the kind alone.
    if (bDIB)
      System::SetBitmapHandle(aBitmap, System::GetBitmapHandleCopy(aBitmap, true), true, false);
    ASSERT_TRUE(Clipboard::Clear());
    EXPECT_TRUE(Clipboard::SetBitmap(aBitmap));
    // Exactly one of the two formats is put, the one that matches the bitmap's handle; the other
    // isn't added alongside.
    EXPECT_EQ(win16::IsClipboardFormatAvailable(win16::CF_DIB) != 0, bDIB);
    EXPECT_EQ(win16::IsClipboardFormatAvailable(win16::CF_BITMAP) != 0, !bDIB);
    In(hSecond);
    const Bitmap aRead = Clipboard::GetBitmap();
    EXPECT_EQ(System::IsBitmapHandleDIB(aRead), bDIB);
    EXPECT_EQ(picture::Read(aRead), aRows);
    EXPECT_EQ(Clipboard::GetFormatCount(), 1);
    // A device bitmap has no block: its length is that of the DIB it gives.
    const uint16_t hDib = System::GetBitmapHandleCopy(aRead, true);
    EXPECT_EQ(Clipboard::GetDataLength(FORMAT_BITMAP), win16::GlobalSize(hDib));
    // The copy was made for this test, which has to free it, or it would remain after each round.
    win16::GlobalFree(hDib);
    In(hFirst);
  }
  EXPECT_FALSE(Clipboard::SetBitmap(Bitmap())) << "an empty bitmap puts nothing";
}

TEST_F(ClipboardTest, PrivateDataStaysInItsTaskAndGoesWithTheContents) {
  StartSecond(true);
  // Serves as an address to compare; nothing reads or writes through it.
  int nObject = 0;
  ASSERT_TRUE(Clipboard::Clear());
  EXPECT_TRUE(Clipboard::SetPrivateData(&nObject));
  EXPECT_TRUE(Clipboard::HasFormat(FORMAT_PRIVATE));
  EXPECT_EQ(Clipboard::GetPrivateData(), &nObject);
  const uint16_t nPrivate = GetGlobalData()->nPrivateFormat;

  In(hSecond);
  (void)GetDataFormatTable();
  EXPECT_EQ(GetGlobalData()->nPrivateFormat, nPrivate) << "the same program file";
  // Windows sees the format here because the number is shared. The library must still say no: the
  // pointer means something in the first instance's memory alone, and this instance has to get
  // null instead.
  EXPECT_TRUE(win16::IsClipboardFormatAvailable(nPrivate));
  EXPECT_FALSE(Clipboard::HasFormat(FORMAT_PRIVATE)) << "another instance";
  EXPECT_EQ(Clipboard::GetPrivateData(), nullptr);
  // The new contents tell the first instance that its placeholder went.
  EXPECT_TRUE(Clipboard::Clear());
  In(hFirst);
  EXPECT_FALSE(Clipboard::HasFormat(FORMAT_PRIVATE));
  EXPECT_EQ(Clipboard::GetPrivateData(), nullptr);
}

TEST_F(ClipboardTest, RawBlocksUnderRegisteredFormats) {
  StartSecond(false);
  const uint32_t nFormat = Clipboard::RegisterFormat("TBX-FIELDFORMAT");
  const uint8_t aBytes[] = {1, 2, 3};
  ASSERT_TRUE(Clipboard::Clear());
  EXPECT_TRUE(Clipboard::SetData(aBytes, 3, nFormat));
  EXPECT_FALSE(Clipboard::SetData(aBytes, 3, 0)) << "format 0 is refused";
  In(hSecond);
  const uint32_t nSame = Clipboard::RegisterFormat("TBX-FIELDFORMAT");
  EXPECT_EQ(nSame, nFormat);
  EXPECT_EQ(Clipboard::GetDataLength(nSame), 3u);
  // Filled with 9 so that the first byte after the data shows whether too much was copied: three
  // bytes arrive and the fourth stays 9, although the buffer offers 8.
  uint8_t aRead[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_TRUE(Clipboard::GetData(aRead, sizeof aRead, nSame));
  EXPECT_EQ(std::vector<uint8_t>(aRead, aRead + 4), (std::vector<uint8_t>{1, 2, 3, 9}));
  EXPECT_FALSE(Clipboard::GetData(aRead, sizeof aRead, FORMAT_RTF));
  EXPECT_EQ(Clipboard::GetDataLength(FORMAT_RTF), 0u);
  In(hFirst);
}

// A metafile of two lines in 1/100 mm.
GDIMetaFile TwoLines() {
  GDIMetaFile aMtf;
  aMtf.AddAction(new MetaLineAction(Point(0, 0), Point(100, 100)));
  aMtf.AddAction(new MetaLineAction(Point(100, 0), Point(0, 100)));
  aMtf.SetPrefMapMode(MapMode(MAP_100TH_MM));
  // 100 units of 1/100 mm, a picture 1 mm square. The tests compare this size, the map unit and
  // the two actions after a trip through the clipboard.
  aMtf.SetPrefSize(Size(100, 100));
  return aMtf;
}

TEST_F(ClipboardTest, MetafilesGoAsTheLibraryStreamAndCorruptStreamsFail) {
  StartSecond(false);
  ASSERT_TRUE(Clipboard::Clear());
  (void)Clipboard::SetGDIMetaFile(TwoLines());
  const uint16_t nStream = win16::RegisterClipboardFormat("KNMetaFile");
  EXPECT_TRUE(win16::IsClipboardFormatAvailable(nStream));
  EXPECT_TRUE(win16::IsClipboardFormatAvailable(win16::CF_METAFILEPICT));
  // One that holds a native Windows metafile goes as the picture only.
  {
    GDIMetaFile aNative;
    AttachNativeMetaFile(aNative, ExportNativeMetaFile(TwoLines()));
    ASSERT_TRUE(HasNativeMetaFile(aNative));
    ASSERT_TRUE(Clipboard::Clear());
    EXPECT_TRUE(Clipboard::SetGDIMetaFile(aNative));
    EXPECT_TRUE(win16::IsClipboardFormatAvailable(win16::CF_METAFILEPICT));
    EXPECT_FALSE(win16::IsClipboardFormatAvailable(nStream));
    // Puts the plain metafile back, since the second task is to read the stream and the native one
    // left none.
    ASSERT_TRUE(Clipboard::Clear());
    (void)Clipboard::SetGDIMetaFile(TwoLines());
  }
  In(hSecond);
  GDIMetaFile aRead;
  EXPECT_TRUE(Clipboard::GetGDIMetaFile(aRead));
  EXPECT_EQ(aRead.GetActionCount(), 2u);
  EXPECT_EQ(aRead.GetPrefSize(), Size(100, 100));
  EXPECT_EQ(aRead.GetPrefMapMode().GetMapUnit(), MAP_100TH_MM);

  // A stream cut short is no metafile; what was read before stays.
  MemoryStream aStream;
  WriteMetaFile(aStream, TwoLines());
  ASSERT_TRUE(Clipboard::Clear());
  // The second task puts the stream alone, without a picture beside it, so a reader can't fall
  // back on CF_METAFILEPICT and has to judge the short stream.
  ASSERT_TRUE(Clipboard::SetData(aStream.GetBuffer(), aStream.GetEnd() - 10, nStream));
  In(hFirst);
  GDIMetaFile aKept = TwoLines();
  EXPECT_FALSE(Clipboard::GetGDIMetaFile(aKept));
  // A read that fails must leave its target as it was: aKept still has its own two lines.
  EXPECT_EQ(aKept.GetActionCount(), 2u);
  ASSERT_TRUE(Clipboard::Clear());
  EXPECT_FALSE(Clipboard::GetGDIMetaFile(aKept)) << "nothing there";
}

TEST_F(ClipboardTest, PictureSizeFitsSixteenBits) {
  struct Case {
    int32_t nWidth;  // 1/100 mm
    int32_t nFactor;
  };
  // The width has to fit a signed 16-bit field, at most 32767, and is divided by a power of two
  // until it does. 32000 fits as it stands. 70000 halved is 35000, still too wide, so the factor
  // is 4 and the width 17500. 2000000 over 32 gives 62500, over 64 it gives 31250.
  for (const Case& c : {Case{10000, 1}, Case{32000, 1}, Case{70000, 4}, Case{2000000, 64}}) {
    GDIMetaFile aMtf;
    aMtf.SetPrefMapMode(MapMode(MAP_100TH_MM));
    aMtf.SetPrefSize(Size(c.nWidth, 5000));
    const PictureExtent a = GetPictureExtent(aMtf);
    EXPECT_EQ(a.nFactor, c.nFactor) << c.nWidth;
    EXPECT_LE(a.aSize.Width(), 32767);
    // The other bound: the size must not shrink further than the factor says. For 70000 and 4
    // anything above 8750 passes, which leaves room for rounding.
    EXPECT_GT(a.aSize.Width() * 2, c.nWidth / c.nFactor) << c.nWidth;
  }
}

TEST_F(ClipboardTest, PicturesGiveTheirSizeAndUnit) {
  struct Case {
    int16_t mm, xExt, yExt;
    MapUnit eUnit;
    int32_t nWidth, nHeight;
  };
  // The fixed modes carry their unit with them, while the isotropic and anisotropic ones give
  // their extents in 1/100 mm. Negative extents count by their amount. The last row needs more
  // than 16 bits: -32768 has no positive counterpart in an int16_t, so it has to be widened before
  // its sign is turned.
  const Case aCases[] = {
      {win16::MM_TEXT, 40, 30, MAP_PIXEL, 40, 30},
      {win16::MM_LOMETRIC, 40, 30, MAP_10TH_MM, 40, 30},
      {win16::MM_HIMETRIC, 4000, 3000, MAP_100TH_MM, 4000, 3000},
      {win16::MM_LOENGLISH, 40, 30, MAP_100TH_INCH, 40, 30},
      {win16::MM_HIENGLISH, 40, 30, MAP_1000TH_INCH, 40, 30},
      {win16::MM_TWIPS, 40, 30, MAP_TWIP, 40, 30},
      {win16::MM_ISOTROPIC, 4000, 3000, MAP_100TH_MM, 4000, 3000},
      {win16::MM_ANISOTROPIC, -4000, -3000, MAP_100TH_MM, 4000, 3000},
      {win16::MM_ANISOTROPIC, -32768, 3000, MAP_100TH_MM, 32768, 3000},
  };
  for (const Case& c : aCases) {
    const win16::HDC hRecord = win16::CreateMetaFile(nullptr);
    win16::LineTo(hRecord, 10, 10);
    const win16::HMETAFILE hMF = win16::CloseMetaFile(hRecord);
    // Eight bytes are the whole record: three 16-bit numbers and a 16-bit handle.
    const win16::HGLOBAL h = win16::GlobalAlloc(win16::GMEM_MOVEABLE, 8);
    *static_cast<win16::METAFILEPICT*>(win16::GlobalLock(h)) = {c.mm, c.xExt, c.yExt, hMF};
    win16::GlobalUnlock(h);
    const GDIMetaFile aMtf = Clipboard::PictureToMetaFile(h, true);
    EXPECT_EQ(aMtf.GetPrefMapMode().GetMapUnit(), c.eUnit) << c.mm;
    EXPECT_EQ(aMtf.GetPrefSize(), Size(c.nWidth, c.nHeight)) << c.mm << " " << c.xExt;
    // Deleting succeeds only if the handle is still valid, so the conversion neither deleted the
    // metafile nor took it over.
    EXPECT_TRUE(win16::DeleteMetaFile(hMF)) << "the picture keeps its metafile";
    win16::GlobalFree(h);
  }
  // A block too short for the record is no picture.
  const win16::HGLOBAL hShort = win16::GlobalAlloc(win16::GMEM_MOVEABLE | win16::GMEM_ZEROINIT, 6);
  const GDIMetaFile aNone = Clipboard::PictureToMetaFile(hShort, true);
  // Six bytes end before the metafile handle. The result is then an empty metafile, recognized by
  // its default size.
  EXPECT_EQ(aNone.GetPrefSize(), GDIMetaFile().GetPrefSize());
  win16::GlobalFree(hShort);
}

// Renders what the clipboard asks for, as a program's document would.
struct Renderer {
  // The links keep this object's address, so a Renderer has to stay where it was made while its
  // listener is in use.
  explicit Renderer(const std::vector<std::string>& rRows) : aRows(rRows) {
    aListener.SetRequestHdl(Link::Create<&Renderer::Render>(this));
    aListener.SetDestroyedHdl(Link::Create<&Renderer::Destroyed>(this));
  }
  // Called while another task waits for the data. It notes the library id asked for and answers
  // with the ordinary Set calls, which supply the promised format instead of starting new
  // contents.
  int32_t Render(ClipboardListener*) {
    aAsked.push_back(Clipboard::GetRenderFormat());
    // Remembers whether any call saw the flag, since it is off again by the time the test can
    // look.
    bRenderingSeen = bRenderingSeen || Clipboard::IsRendering();
    switch (Clipboard::GetRenderFormat()) {
      case FORMAT_STRING: return Clipboard::SetString("late");
      case FORMAT_BITMAP: return Clipboard::SetBitmap(picture::Make(aRows));
      case FORMAT_GDIMETAFILE: return Clipboard::SetGDIMetaFile(TwoLines());
      default: return 0;
    }
  }
  int32_t Destroyed(ClipboardListener*) {
    ++nDestroyed;
    return 0;
  }
  std::vector<std::string> aRows;
  ClipboardListener aListener;
  std::vector<uint32_t> aAsked;
  bool bRenderingSeen = false;
  int nDestroyed = 0;
};

TEST_F(ClipboardTest, DelayedFormatsAreRenderedWhenAnotherProgramAsks) {
  StartSecond(false);
  Renderer aRenderer({"RG", "BY"});
  ASSERT_TRUE(Clipboard::Clear());
  for (uint32_t nId : {FORMAT_STRING, FORMAT_BITMAP, FORMAT_GDIMETAFILE})
    EXPECT_TRUE(Clipboard::SetDelayedFormat(nId));
  // Text, DIB and bitmap as one, the picture and the library's stream.
  EXPECT_EQ(Clipboard::GetFormatCount(), 4);

  In(hSecond);
  // The text isn't there yet: asking for it sends a request to the first task's window, whose
  // listener renders it before this call returns.
  EXPECT_EQ(Clipboard::GetString(), String("late"));
  Bitmap aBitmap = Clipboard::GetBitmap();
  EXPECT_TRUE(System::IsBitmapHandleDIB(aBitmap)) << "asked for the DIB, rendered as one";
  EXPECT_EQ(picture::Read(aBitmap), aRenderer.aRows);
  GDIMetaFile aMtf;
  EXPECT_TRUE(Clipboard::GetGDIMetaFile(aMtf)) << "the stream, rendered alone";
  EXPECT_EQ(aMtf.GetActionCount(), 2u);
  EXPECT_EQ(Clipboard::GetString(), String("late")) << "rendered once";
  In(hFirst);
  // Three requests in the order the second task read them. The second GetString adds none, as the
  // text was on the clipboard by then.
  EXPECT_EQ(aRenderer.aAsked,
            (std::vector<uint32_t>{FORMAT_STRING, FORMAT_BITMAP, FORMAT_GDIMETAFILE}));
  EXPECT_TRUE(aRenderer.bRenderingSeen);
  EXPECT_FALSE(Clipboard::IsRendering());

  // The other program's new contents tell the listener.
  In(hSecond);
  EXPECT_TRUE(Clipboard::Clear());
  In(hFirst);
  EXPECT_EQ(aRenderer.nDestroyed, 1);
}

TEST_F(ClipboardTest, TheOwnerRendersEverythingBeforeItGoes) {
  StartSecond(false);
  {
    // The renderer lives in this block alone, so what is read after it can't have been rendered
    // late; it must have been stored when the window went.
    Renderer aRenderer({"RG", "BY"});
    ASSERT_TRUE(Clipboard::Clear());
    EXPECT_TRUE(Clipboard::SetDelayedFormat(FORMAT_STRING));
    EXPECT_TRUE(Clipboard::SetDelayedFormat(FORMAT_BITMAP));
    EXPECT_TRUE(Clipboard::SetPrivateData(&aRenderer));
    Clipboard::Close();
    // Windows asks an owner whose window is destroyed to render what it still owes. The clipboard
    // is closed beforehand so that it can be opened for this.
    pFirstWindow.reset();
    hFirstWindow = 0;
    // One delayed FORMAT_BITMAP stands for two Windows formats, and each is asked for by itself: 2
    // + 1 for the text makes 3.
    EXPECT_EQ(aRenderer.aAsked.size(), 3u) << "DIB, bitmap and text; not the private format";
  }
  In(hSecond);
  EXPECT_EQ(Clipboard::GetString(), String("late"));
  EXPECT_EQ(picture::Read(Clipboard::GetBitmap()), (std::vector<std::string>{"RG", "BY"}));
  In(hFirst);
  EXPECT_EQ(Clipboard::GetString(), String("late"));
  EXPECT_EQ(win16::GetOpenClipboardWindow(), win16::GetDesktopWindow())
      << "without an application window the desktop's opens it";
}

// A listener that takes another one down while the pass runs.
struct Remover {
  int32_t Request(ClipboardListener*) {
    ++nCalls;
    // Deletes a listener from inside the pass that is walking over the listeners. Clearing the
    // pointer makes the second call delete null, which does nothing.
    delete pVictim;
    pVictim = nullptr;
    return 0;
  }
  ClipboardListener* pVictim = nullptr;
  int nCalls = 0;
};

TEST_F(ClipboardTest, ListenersGoneDuringAPassAreSkippedAndSwept) {
  Remover aRemover;
  Remover aVictimSide;
  // Made with new because the other listener deletes it. It has to be created before aNewer: were
  // it the newer one, it would be called before it could be taken down.
  auto* pOlder = new ClipboardListener;
  pOlder->SetRequestHdl(Link::Create<&Remover::Request>(&aVictimSide));
  ClipboardListener aNewer;
  aNewer.SetRequestHdl(Link::Create<&Remover::Request>(&aRemover));
  aRemover.pVictim = pOlder;
  Clipboard::HandleClipboardMessage(hFirstWindow, win16::WM_RENDERFORMAT, win16::CF_TEXT);
  EXPECT_EQ(aRemover.nCalls, 1);
  EXPECT_EQ(aVictimSide.nCalls, 0) << "the newer one runs first and takes the older one down";
  // A second pass, after the first has ended, shows that the deleted listener's place is gone
  // while the remaining one is still called.
  Clipboard::HandleClipboardMessage(hFirstWindow, win16::WM_RENDERFORMAT, win16::CF_TEXT);
  EXPECT_EQ(aRemover.nCalls, 2);
  EXPECT_EQ(aVictimSide.nCalls, 0);
}

}  // namespace
