/*
 * Icons, cursors and bitmaps are made or loaded, drawn into a memory bitmap and checked pixel by
 * pixel. The first tests use raw bits and the system's own pictures; the later ones build
 * resources byte by byte and hand them to a module, either as a library file in a temporary folder
 * or directly to the running program. A Machine has to exist before any of these calls, so each
 * test creates it, or inherits it from the fixture, ahead of its drawing targets.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "win16.h"

namespace {

using namespace win16;

// A memory DC with a 24-bit bitmap selected into it, filled with one colour, so that whatever a
// drawing call changes stands out. It needs a live Machine for its whole life.
struct Target {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bm;
  HBITMAP old;
  Target(INT w, INT h, COLORREF fill) {
    bm = CreateBitmap(w, h, 1, 24, nullptr);
    old = SelectObject(dc, bm);
    // Bitmap rows are padded to an even number of bytes: 3 pixels take 9 bytes, rounded up to 10,
    // while 4 pixels take exactly 12.
    std::vector<BYTE> bits(static_cast<size_t>((w * 3 + 1) / 2 * 2) * h);
    for (size_t i = 0; i + 2 < bits.size(); i += 3) {
      bits[i] = GetBValue(fill);
      bits[i + 1] = GetGValue(fill);
      bits[i + 2] = GetRValue(fill);
    }
    SetBitmapBits(bm, static_cast<DWORD>(bits.size()), bits.data());
  }
  ~Target() {
    // A bitmap cannot be deleted properly while it is selected into a DC, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
  }
  // Fetches the whole bitmap on each call and picks out three bytes, stored blue, green, red.
  // Pixel (1, 0) is bytes 3 to 5.
  COLORREF At(int x, int y) {
    BITMAP b;
    GetObject(bm, sizeof b, &b);
    std::vector<BYTE> bits(static_cast<size_t>(b.bmWidthBytes) * b.bmHeight);
    GetBitmapBits(bm, static_cast<LONG>(bits.size()), bits.data());
    const BYTE* p = bits.data() + y * b.bmWidthBytes + x * 3;
    return RGB(p[2], p[1], p[0]);
  }
};

TEST(Icon, DrawingClearsByTheMaskThenInverts) {
  Machine m;
  // One mask bit per pixel, highest bit first: 0xC0 is 1100. The second byte only pads the row to
  // 16 bits.
  const BYTE andBits[] = {0xC0, 0x00};  // keep, keep, clear, clear
  const BYTE xorBits[] = {0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255};  // 0 W 0 W
  HICON icon = CreateIcon(0, 4, 1, 1, 24, andBits, xorBits);
  ASSERT_NE(icon, 0);
  Target t(4, 1, RGB(255, 0, 0));
  EXPECT_TRUE(DrawIcon(t.dc, 0, 0, icon));
  EXPECT_EQ(t.At(0, 0), RGB(255, 0, 0));    // kept
  // The mask keeps red (255, 0, 0), and XOR with white turns it into (0, 255, 255).
  EXPECT_EQ(t.At(1, 0), RGB(0, 255, 255));  // kept, then inverted
  EXPECT_EQ(t.At(2, 0), RGB(0, 0, 0));      // cleared
  EXPECT_EQ(t.At(3, 0), RGB(255, 255, 255));
  // The copy has a handle and an image of its own, so it still draws after the original is
  // destroyed.
  HICON copy = CopyIcon(0, icon);
  EXPECT_NE(copy, icon);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(t.dc, 0, 0, icon));
  EXPECT_TRUE(DrawIcon(t.dc, 0, 0, copy));  // a second time restores the red
  EXPECT_EQ(t.At(1, 0), RGB(255, 0, 0));
  EXPECT_TRUE(DestroyIcon(copy));
  EXPECT_FALSE(DestroyIcon(copy));
}

TEST(Icon, SystemIconsAreSharedRealImages) {
  Machine m;
  HICON hand = LoadIcon(0, IDI_HAND);
  ASSERT_NE(hand, 0);
  EXPECT_EQ(LoadIcon(0, IDI_HAND), hand);
  // Destroying a shared system icon reports success but leaves it in place: the next load returns
  // the same handle, and it still draws below.
  EXPECT_TRUE(DestroyIcon(hand));
  EXPECT_EQ(LoadIcon(0, IDI_HAND), hand);
  for (LPCSTR id : {IDI_APPLICATION, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
    EXPECT_NE(LoadIcon(0, id), 0);
    EXPECT_NE(LoadIcon(0, id), hand);
  }
  EXPECT_EQ(LoadIcon(0, reinterpret_cast<LPCSTR>(uintptr_t{1})), 0);
  Target t(32, 32, RGB(0, 255, 0));
  EXPECT_TRUE(DrawIcon(t.dc, 0, 0, hand));
  EXPECT_EQ(t.At(0, 0), RGB(0, 255, 0));        // outside the disc the screen shows
  EXPECT_EQ(t.At(15, 3), RGB(255, 0, 0));       // the red disc
  EXPECT_EQ(t.At(15, 15), RGB(255, 255, 255));  // the white cross
}

TEST(Icon, SystemCursorsDifferFromIcons) {
  Machine m;
  HCURSOR arrow = LoadCursor(0, IDC_ARROW);
  ASSERT_NE(arrow, 0);
  // Icons and cursors both go through DrawIcon, so their handles must not coincide.
  EXPECT_NE(arrow, LoadIcon(0, IDI_APPLICATION));
  for (LPCSTR id : {IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW, IDC_SIZE, IDC_ICON, IDC_SIZENWSE,
                    IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS}) {
    EXPECT_NE(LoadCursor(0, id), 0);
  }
  Target t(32, 32, RGB(0, 0, 255));
  DrawIcon(t.dc, 0, 0, arrow);
  EXPECT_EQ(t.At(0, 0), RGB(0, 0, 0));        // the black tip
  EXPECT_EQ(t.At(1, 0), RGB(255, 255, 255));  // ringed in white
  EXPECT_EQ(t.At(1, 5), RGB(0, 0, 0));
  EXPECT_EQ(t.At(31, 31), RGB(0, 0, 255));
  // A module's own cursors need its resources.
  EXPECT_EQ(LoadCursor(0x1234, IDC_ARROW), 0);
}

// ---- Pictures of a module's resources ------------------------------------------------------

using Bytes = std::vector<BYTE>;

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}

// Low byte first, as resource data is stored: 0x0128 gives 28 01.
Bytes Le16(unsigned v) { return {BYTE(v & 0xFF), BYTE(v >> 8)}; }
Bytes Le32(unsigned v) { return Join({Le16(v & 0xFFFF), Le16(v >> 16)}); }

// A BITMAPINFOHEADER of BI_RGB.
Bytes InfoHeader(unsigned width, unsigned height, unsigned bits) {
  // The fields written make 16 bytes. The resize fills the other 24 with zeros, which includes the
  // compression field, where zero means BI_RGB.
  Bytes b = Join({Le32(40), Le32(width), Le32(height), Le16(1), Le16(bits)});
  b.resize(40, 0);
  return b;
}

// An RT_ICON image: the header of twice the height, the colour table, then the XOR image and
// the AND mask, rows bottom up and padded to 4 bytes (given here bottom row first).
Bytes IconImage(unsigned w, unsigned h, unsigned bits, const Bytes& table, const Bytes& xorRows,
                const Bytes& andRows) {
  // The doubled height counts the XOR rows and the mask rows together. A 4 x 4 one-bit image comes
  // to 40 + 8 + 16 + 16 = 80 bytes.
  return Join({InfoHeader(w, 2 * h, bits), table, xorRows, andRows});
}

// An RT_GROUP_ICON directory entry and the directory.
Bytes IconEntry(BYTE w, BYTE h, BYTE colors, unsigned bits, unsigned bytes, unsigned id) {
  return Join({{w, h, colors, 0}, Le16(1), Le16(bits), Le32(bytes), Le16(id)});
}
// The count is taken from the entries given, so a directory is consistent unless a test cuts it
// afterwards. Type 1 stands for icons, 2 for cursors.
Bytes Directory(unsigned type, std::initializer_list<Bytes> entries) {
  Bytes b = Join({Le16(0), Le16(type), Le16(static_cast<unsigned>(entries.size()))});
  for (const Bytes& e : entries) b.insert(b.end(), e.begin(), e.end());
  return b;
}

// Colours are stored blue, green, red and a spare byte: index 0 is black, index 1 white.
const Bytes kMonoTable = {0, 0, 0, 0, 255, 255, 255, 0};

// 4 x 4, one bit: top row first K W . ~ (black, white, transparent, inverted), then a
// transparent row, a black row, and W . . W.
const Bytes kMonoImage = IconImage(
    4, 4, 1, kMonoTable, Join({{0x90, 0, 0, 0}, {0x00, 0, 0, 0}, {0x00, 0, 0, 0}, {0x50, 0, 0, 0}}),
    Join({{0x60, 0, 0, 0}, {0x00, 0, 0, 0}, {0xF0, 0, 0, 0}, {0x30, 0, 0, 0}}));
// 2 x 2, four bits: top row red, green; bottom row blue, black.
Bytes SixteenTable() {
  // Sixteen colours of 4 bytes each. Only the first four are set: black, red, green and blue; the
  // rest stay black.
  Bytes t(64, 0);
  const Bytes first = {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};
  std::copy(first.begin(), first.end(), t.begin());
  return t;
}
// Each pixel is half a byte: 0x30 is blue then black, 0x12 is red then green. The mask is all
// zero, so every pixel is opaque.
const Bytes kColorImage =
    IconImage(2, 2, 4, SixteenTable(), Join({{0x30, 0, 0, 0}, {0x12, 0, 0, 0}}),
              Join({{0, 0, 0, 0}, {0, 0, 0, 0}}));

// A resource library of the module folder, removed with the test.
class ModulePictures : public ::testing::Test {
 protected:
  // Config creates the folder before the Machine is constructed, because the Machine receives the
  // path in its configuration.
  ModulePictures() : m(Config()) {}
  ~ModulePictures() override {
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(folder, ec);
  }
  MachineConfig Config() {
    std::string pattern = (std::filesystem::temp_directory_path() / "icontest-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the pattern holds the real path
    // afterwards.
    if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
    MachineConfig c;
    c.moduleDir = folder;
    return c;
  }
  void WriteLibrary(const std::string& stem, const std::vector<ContainerResource>& resources) {
    const Bytes container = WriteResourceContainer(resources);
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before a test loads the library.
    std::ofstream(folder / (stem + ".res"), std::ios::binary)
        .write(reinterpret_cast<const char*>(container.data()),
               static_cast<std::streamsize>(container.size()));
  }
  // What the icon draws over green: K black, W white, G green, M magenta (green inverted),
  // R red, B blue.
  static std::string Drawn(HICON icon, INT w, INT h) {
    // Green is neither black nor white and its inverse is magenta, so painted, kept and inverted
    // pixels all come out as different letters.
    Target t(w, h, RGB(0, 255, 0));
    if (!DrawIcon(t.dc, 0, 0, icon)) return "not drawn";
    std::string mask;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        switch (t.At(x, y)) {
          case RGB(0, 0, 0): mask += 'K'; break;
          case RGB(255, 255, 255): mask += 'W'; break;
          case RGB(0, 255, 0): mask += 'G'; break;
          case RGB(255, 0, 255): mask += 'M'; break;
          case RGB(255, 0, 0): mask += 'R'; break;
          case RGB(0, 0, 255): mask += 'B'; break;
          default: mask += '?';
        }
      }
      mask += '\n';
    }
    return mask;
  }

  // Must stay declared before the Machine: members are constructed in this order, and Config
  // assigns the folder while the Machine is being initialized.
  std::filesystem::path folder;
  Machine m;
};

// Top row first, unlike the image data. The first row shows black, white, the green left alone,
// and the green inverted.
constexpr const char* kMonoDrawn =
    "KWGM\n"
    "GGGG\n"
    "KKKK\n"
    "WGGW\n";

TEST_F(ModulePictures, AModulesIconIsTheBestImageOfItsGroupSharedUntilTheModuleGoes) {
  const unsigned colorBytes = static_cast<unsigned>(kColorImage.size());
  const unsigned monoBytes = static_cast<unsigned>(kMonoImage.size());
  // Two images of different sizes under one group, so the handle alone does not tell which was
  // chosen; the drawing does.
  const Bytes group =
      Directory(1, {IconEntry(2, 2, 16, 4, colorBytes, 10), IconEntry(4, 4, 2, 1, monoBytes, 11)});
  // Each resource is a type, an id and its bytes. The directory in the group refers to the two
  // images by their ids, 10 and 11.
  WriteLibrary("icons", {{3, 10, kColorImage}, {3, 11, kMonoImage}, {14, 1, group}});
  HINSTANCE lib = LoadLibrary("ICONS.DLL");
  // LoadLibrary returns an error code below 32 when it fails.
  ASSERT_GE(lib, 32);

  // The size of the system's icons chooses the image.
  SetSystemMetric(SM_CXICON, 4);
  SetSystemMetric(SM_CYICON, 4);
  HICON icon = LoadIcon(lib, MAKEINTRESOURCE(1));
  ASSERT_NE(icon, 0);
  EXPECT_EQ(Drawn(icon, 4, 4), kMonoDrawn);
  // "#1" is the string form of the integer id 1, so it has to find the same icon.
  EXPECT_EQ(LoadIcon(lib, "#1"), icon) << "loaded once, shared";
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_EQ(Drawn(icon, 4, 4), kMonoDrawn) << "a loaded icon stays with its module";
  // A copy is the caller's own and outlives the module.
  HICON copy = CopyIcon(0, icon);
  ASSERT_NE(copy, 0);

  // Counted while the library, its icon and the copy all exist. The number must be the same when
  // all three are gone, so loading may not leave a global block behind.
  DWORD blocks = GlobalBlockCount();
  FreeLibrary(lib);
  EXPECT_EQ(Drawn(icon, 4, 4), "not drawn");
  EXPECT_EQ(Drawn(copy, 4, 4), kMonoDrawn);
  EXPECT_TRUE(DestroyIcon(copy));
  EXPECT_EQ(GlobalBlockCount(), blocks) << "the resources were given back after reading";

  lib = LoadLibrary("ICONS.DLL");
  // With the metrics at 2 the same group now yields its colour image. The library was loaded
  // afresh, so no icon cached at the old size is in the way.
  SetSystemMetric(SM_CXICON, 2);
  SetSystemMetric(SM_CYICON, 2);
  icon = LoadIcon(lib, MAKEINTRESOURCE(1));
  EXPECT_EQ(Drawn(icon, 2, 2), "RG\nBK\n");
  FreeLibrary(lib);
}

TEST_F(ModulePictures, CursorsAndTheProgramsOwnIcons) {
  const Bytes cursor = Join({Le16(1), Le16(2), kMonoImage});  // hot spot (1, 2)
  // Written out by hand because a cursor entry differs from an icon's: width and height are words,
  // and the height is doubled, 8 for a 4 x 4 picture.
  const Bytes group = Join({Le16(0), Le16(2), Le16(1), Le16(4), Le16(8), Le16(1), Le16(1),
                            Le32(static_cast<unsigned>(cursor.size())), Le16(20)});
  HINSTANCE self = m.FindTask(m.CurrentTask())->hInstance;
  // The resources are attached directly to the running program, so no library file is needed.
  ASSERT_TRUE(SetModuleResources(self, {{1, 20, cursor},
                                        {12, 2, group},
                                        {3, 11, kMonoImage},
                                        {14, 3, Directory(1, {IconEntry(4, 4, 2, 1, 48, 11)})}}));
  HCURSOR c = LoadCursor(self, MAKEINTRESOURCE(2));
  ASSERT_NE(c, 0);
  EXPECT_EQ(Drawn(c, 4, 4), kMonoDrawn);
  EXPECT_EQ(LoadIcon(self, MAKEINTRESOURCE(2)), 0) << "a cursor group is no icon group";
  // The reverse case: id 3 is an icon group, so it is not found as a cursor.
  EXPECT_EQ(LoadCursor(self, MAKEINTRESOURCE(3)), 0);
  HICON i = LoadIcon(self, MAKEINTRESOURCE(3));
  ASSERT_NE(i, 0);
  EXPECT_NE(i, c);
  EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(3)), 0) << "instance 0 names the system's icons";
}

TEST_F(ModulePictures, DamagedOrMissingPicturesLoadNothing) {
  Bytes shortImage = kMonoImage;
  shortImage.resize(shortImage.size() - 1);  // the mask's last byte is missing
  Bytes tall = kMonoImage;
  // Byte 8 is the low byte of the header's height, which was 8 for two sets of four rows.
  tall[8] = 5;  // an odd height: no mask rows of its own
  const Bytes entry = IconEntry(4, 4, 2, 1, 48, 11);
  Bytes cut = Directory(1, {entry});
  // The directory loses the last byte of its only entry, the high half of the image id.
  cut.pop_back();
  HINSTANCE self = m.FindTask(m.CurrentTask())->hInstance;
  ASSERT_TRUE(SetModuleResources(
      self, {{3, 11, shortImage},
             {3, 12, tall},
             {14, 1, Directory(1, {entry})},
             {14, 2, Directory(1, {IconEntry(4, 4, 2, 1, 48, 12)})},
             {14, 3, Directory(1, {IconEntry(4, 4, 2, 1, 48, 13)})},  // no such image
             {14, 4, cut},
             {14, 5, Directory(1, {})},
             {14, 6, Directory(2, {entry})}}));  // a cursor directory
  // Runs one past the last group defined, so id 7 covers a group that does not exist.
  for (unsigned id = 1; id <= 7; ++id)
    EXPECT_EQ(LoadIcon(self, MAKEINTRESOURCE(static_cast<WORD>(id))), 0) << id;
  EXPECT_EQ(LoadIcon(self, "NAMED"), 0);
}

TEST_F(ModulePictures, LoadBitmapMakesANewDeviceBitmapEachTime) {
  // 3 x 2, one bit, 0 red and 1 blue; top row 0 1 0, bottom row 1 1 0.
  const Bytes dib =
      Join({InfoHeader(3, 2, 1), {0, 0, 255, 0, 255, 0, 0, 0}, {0xC0, 0, 0, 0}, {0x40, 0, 0, 0}});
  Bytes truncated = dib;
  truncated.resize(truncated.size() - 1);
  HINSTANCE self = m.FindTask(m.CurrentTask())->hInstance;
  // The 12 zero bytes of id 7 are too short even for the 40-byte header.
  ASSERT_TRUE(SetModuleResources(self, {{2, 5, dib}, {2, 6, truncated}, {2, 7, Bytes(12, 0)}}));
  // Taken before the first load and compared again at the very end, so the failed loads must not
  // leave any GDI object behind either.
  const GdiCensus before = GetGdiCensus();
  HBITMAP a = LoadBitmap(self, MAKEINTRESOURCE(5));
  HBITMAP b = LoadBitmap(self, "#5");
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(GetGdiCensus().bitmaps, before.bitmaps + 2);
  BITMAP info;
  ASSERT_EQ(GetObject(a, sizeof info, &info), static_cast<INT>(sizeof info));
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);
  HDC screen = GetDC(0);
  EXPECT_EQ(info.bmBitsPixel, GetDeviceCaps(screen, BITSPIXEL)) << "the screen's format";
  ReleaseDC(0, screen);
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, a);
  std::string mask;
  for (INT y = 0; y < 2; ++y)
    for (INT x = 0; x < 3; ++x) mask += GetPixel(dc, x, y) == RGB(255, 0, 0) ? 'R' : 'B';
  // Top row 0 1 0 reads RBR and bottom row 1 1 0 reads BBR, which shows that the rows were turned
  // the right way up.
  EXPECT_EQ(mask, "RBRBBR");
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(a);
  DeleteObject(b);
  // Id 6 is one byte short, 7 has no full header, and 8 was never defined.
  for (WORD id : std::initializer_list<WORD>{6, 7, 8})
    EXPECT_EQ(LoadBitmap(self, MAKEINTRESOURCE(id)), 0) << id;
  EXPECT_EQ(LoadBitmap(0, MAKEINTRESOURCE(5)), 0);
  EXPECT_EQ(GetGdiCensus(), before);
}

}  // namespace
