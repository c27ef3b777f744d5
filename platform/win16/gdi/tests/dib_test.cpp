/*
 * Checks the conversion between device bitmaps and DIBs in both directions, for plain and
 * run-length encoded bits. Tests build a header with HeaderFor, pass it through AsInfo, and
 * compare the result with bytes or small text pictures written out by hand. DIB rows run from the
 * bottom up and are padded to four bytes, while device bitmaps run from the top down, so many
 * expectations turn on that flip. The run-length tests share kRleCases, whose two entries encode
 * the same picture and must therefore decode alike.
 */
#include <cstring>

#include "gdifixture.h"
#include "pixels.h"

namespace {

using namespace win16;

// A BITMAPINFO with room for a full colour table.
struct Info {
  // The colour table has to follow the header directly, because AsInfo passes the whole struct off
  // as a BITMAPINFO.
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

// Fields not set here keep what Info{} gives them, so the colour table starts out black and tests
// fill in only the entries they use.
Info HeaderFor(LONG w, LONG h, WORD bits) {
  Info info{};
  info.header.biWidth = w;
  info.header.biHeight = h;
  info.header.biBitCount = bits;
  return info;
}

BITMAPINFO* AsInfo(Info& i) { return reinterpret_cast<BITMAPINFO*>(&i); }

using DibTest = GdiTest;

TEST_F(DibTest, MonoBitmapToDibGolden) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bm = MaskBitmap({"#.#", ".#."}, 1);
  Info info = HeaderFor(0, 0, 1);
  // The filler shows whether padding is written: the bytes after each row's data must come back as
  // 0, not 0xEE.
  std::vector<BYTE> bits(8, 0xEE);
  // The header goes in with width and height 0; the call fills in the bitmap's real size, and 3
  // pixels at 1 bit pad to 4 bytes a row, 8 in all.
  ASSERT_EQ(GetDIBits(dc, bm, 0, 2, bits.data(), AsInfo(info), DIB_RGB_COLORS), 2);
  EXPECT_EQ(info.header.biWidth, 3);
  EXPECT_EQ(info.header.biHeight, 2);
  EXPECT_EQ(info.header.biSizeImage, 8u);
  EXPECT_EQ(info.header.biCompression, BI_RGB);
  // Table entries are blue, green, red and a reserved byte: black first, then white.
  const BYTE table[8] = {0, 0, 0, 0, 255, 255, 255, 0};
  EXPECT_EQ(std::memcmp(info.colors, table, sizeof table), 0);
  // Bottom row first, each padded to four bytes.
  const std::vector<BYTE> expected = {0x40, 0, 0, 0, 0xA0, 0, 0, 0};
  // 0x40 is 0100 0000, the lower row .#., and 0xA0 is 1010 0000, the upper row #.#.
  EXPECT_EQ(bits, expected);
  DeleteObject(bm);
  DeleteDC(dc);
}

class DibRoundTrip : public GdiTest, public ::testing::WithParamInterface<WORD> {};

TEST_P(DibRoundTrip, DeviceBitmapToDibAndBackIsExact) {
  const WORD bits = GetParam();
  constexpr int kW = 16, kH = 3;
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bm = CreateBitmap(kW, kH, 1, bits, nullptr);
  BITMAP desc;
  GetObject(bm, sizeof desc, &desc);
  std::vector<BYTE> ddb(static_cast<size_t>(desc.bmWidthBytes) * kH);
  // The largest case has 144 bytes, and 37 is odd, so no value repeats within 256 steps: a swapped
  // row or byte cannot go unnoticed.
  for (size_t i = 0; i < ddb.size(); ++i) ddb[i] = static_cast<BYTE>(i * 37 + 11);
  SetBitmapBits(bm, static_cast<DWORD>(ddb.size()), ddb.data());

  Info info = HeaderFor(kW, kH, bits);
  // Bits are rounded up to whole 32-bit units: at 1 bit a row is 4 bytes where the device bitmap
  // has 2, at 4 bits both have 8.
  const size_t dibStride = ((kW * bits + 31) / 32) * 4;
  std::vector<BYTE> dib(dibStride * kH, 0xEE);
  ASSERT_EQ(GetDIBits(dc, bm, 0, kH, dib.data(), AsInfo(info), DIB_RGB_COLORS), kH);
  for (int y = 0; y < kH; ++y) {
    // Device row 0 is the top one and sits last in the DIB, at row 2 of 3. Only bmWidthBytes are
    // compared, which leaves out the DIB's extra padding.
    const BYTE* row = dib.data() + (kH - 1 - y) * dibStride;
    EXPECT_EQ(std::memcmp(row, ddb.data() + y * desc.bmWidthBytes, desc.bmWidthBytes), 0)
        << "row " << y;
  }
  if (bits == 4) {  // the sixteen colours in their standard order
    EXPECT_EQ(info.colors[1].rgbRed, 128);
    EXPECT_EQ(info.colors[7].rgbGreen, 192);
    EXPECT_EQ(info.colors[12].rgbBlue, 255);
  }

  HBITMAP back = CreateBitmap(kW, kH, 1, bits, nullptr);
  // The header and colour table are the ones GetDIBits filled in, so each colour must map back to
  // the index it came from.
  ASSERT_EQ(SetDIBits(dc, back, 0, kH, dib.data(), AsInfo(info), DIB_RGB_COLORS), kH);
  std::vector<BYTE> again(ddb.size());
  GetBitmapBits(back, static_cast<LONG>(again.size()), again.data());
  EXPECT_EQ(again, ddb);

  HBITMAP made =
      CreateDIBitmap(dc, &info.header, CBM_INIT, dib.data(), AsInfo(info), DIB_RGB_COLORS);
  ASSERT_NE(made, 0);
  DeleteObject(made);
  DeleteObject(back);
  DeleteObject(bm);
  DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(Depths, DibRoundTrip, ::testing::Values(1, 4, 8, 24));

TEST_F(DibTest, CoreHeaderWithTriplesMakesColouredPixels) {
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  // A 2 x 2, 4-bit DIB: bottom row indices 0 1, top row 2 3.
  std::vector<BYTE> packed(12 + 16 * 3, 0);
  BITMAPCOREHEADER core;
  core.bcWidth = 2;
  core.bcHeight = 2;
  core.bcBitCount = 4;
  std::memcpy(packed.data(), &core, sizeof core);
  // Core header colours are three bytes, blue first, with no reserved byte. Only four of the
  // sixteen entries are set; the rest stay black.
  const BYTE triples[] = {0, 0, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0};  // black red green blue
  std::memcpy(packed.data() + 12, triples, sizeof triples);
  // The high half of a byte is the left pixel, so 0x23 puts green at the top left and blue beside
  // it.
  const BYTE pixels[] = {0x01, 0, 0, 0, 0x23, 0, 0, 0};
  HBITMAP bm =
      CreateDIBitmap(screen, reinterpret_cast<const BITMAPINFOHEADER*>(packed.data()), CBM_INIT,
                     pixels, reinterpret_cast<const BITMAPINFO*>(packed.data()), DIB_RGB_COLORS);
  ASSERT_NE(bm, 0);
  EXPECT_EQ(Pixel24(bm, 0, 0), RGB(0, 255, 0));
  EXPECT_EQ(Pixel24(bm, 1, 0), RGB(0, 0, 255));
  EXPECT_EQ(Pixel24(bm, 0, 1), RGB(0, 0, 0));
  EXPECT_EQ(Pixel24(bm, 1, 1), RGB(255, 0, 0));
  DeleteObject(bm);
  DeleteDC(screen);
}

TEST_F(DibTest, MalformedHeadersAreRefused) {
  HDC dc = CreateCompatibleDC(0);
  const BYTE pixels[64] = {};
  struct Case {
    const char* what;
    DWORD size;
    LONG w, h;
    WORD planes, bits;
    DWORD compression, used;
  };
  // Each case spoils one field of an otherwise acceptable 2 x 2 header: RLE8 needs 8 bits, for
  // instance, and 1 bit allows two colours, not 3. The huge one must be refused before any pixels
  // are read, as there are only 64 bytes.
  for (Case c :
       {Case{"size", 20, 2, 2, 1, 8, BI_RGB, 0}, Case{"bits", 40, 2, 2, 1, 16, BI_RGB, 0},
        Case{"planes", 40, 2, 2, 2, 8, BI_RGB, 0}, Case{"compression", 40, 2, 2, 1, 4, BI_RLE8, 0},
        Case{"width", 40, 0, 2, 1, 8, BI_RGB, 0}, Case{"top-down", 40, 2, -2, 1, 8, BI_RGB, 0},
        Case{"huge", 40, 70000, 2, 1, 8, BI_RGB, 0}, Case{"colours", 40, 2, 2, 1, 1, BI_RGB, 3}}) {
    Info info = HeaderFor(c.w, c.h, c.bits);
    info.header.biSize = c.size;
    info.header.biPlanes = c.planes;
    info.header.biCompression = c.compression;
    info.header.biClrUsed = c.used;
    EXPECT_EQ(CreateDIBitmap(dc, &info.header, CBM_INIT, pixels, AsInfo(info), DIB_RGB_COLORS), 0)
        << c.what;
  }
  DeleteDC(dc);
}

TEST_F(DibTest, StretchDibitsPutsTheBottomRowAtTheBottom) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bm = CreateBitmap(4, 4, 1, 24, nullptr);
  HBITMAP old = SelectObject(dc, bm);
  Info info = HeaderFor(2, 2, 24);
  // Bottom row: white, black; top row: black, white.
  const BYTE pixels[] = {255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0};
  // Each source pixel covers 2 x 2 on the device. The answer counts source scans, 2, not the 4
  // rows drawn.
  EXPECT_EQ(
      StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 2, 2, pixels, AsInfo(info), DIB_RGB_COLORS, SRCCOPY), 2);
  SelectObject(dc, old);
  const std::vector<std::string> expected = {"..##", "..##", "##..", "##.."};
  EXPECT_EQ(MaskOf(bm), expected);
  DeleteObject(bm);
  DeleteDC(dc);
}

TEST_F(DibTest, SetDibitsToDeviceDrawsABandOfScans) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bm = MaskBitmap({"....", "....", "....", "...."}, 24);
  HBITMAP old = SelectObject(dc, bm);
  // A 4 x 4 mono DIB of which only scans 1 and 2 (from the bottom) are handed over.
  Info info = HeaderFor(4, 4, 1);
  // Entry 0 is already black from the zeroed table.
  info.colors[1] = {255, 255, 255, 0};
  const BYTE band[] = {0x90, 0, 0, 0,   // scan 1: #..#
                       0x60, 0, 0, 0};  // scan 2: .##.
  // The header gives the full height of 4, so scan 1 lands on device row 4 - 1 - 1 = 2 and scan 2
  // on row 1; rows 0 and 3 stay black.
  EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 1, 2, band, AsInfo(info), DIB_RGB_COLORS), 2);
  SelectObject(dc, old);
  const std::vector<std::string> expected = {"....", ".##.", "#..#", "...."};
  EXPECT_EQ(MaskOf(bm), expected);
  DeleteObject(bm);
  DeleteDC(dc);
}

TEST_F(DibTest, BitmapDimensionAndCompatibleFormats) {
  HDC dc = CreateCompatibleDC(0);
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP colour = CreateCompatibleBitmap(screen, 4, 4);
  HBITMAP mono = CreateCompatibleBitmap(dc, 4, 4);  // the DC still holds its mono bitmap
  BITMAP b;
  GetObject(colour, sizeof b, &b);
  EXPECT_EQ(b.bmBitsPixel, 24);
  EXPECT_EQ(b.bmWidthBytes, 12);
  GetObject(mono, sizeof b, &b);
  EXPECT_EQ(b.bmBitsPixel, 1);
  // Rows of a device bitmap are padded to two bytes: 4 mono pixels need half a byte and take 2.
  EXPECT_EQ(b.bmWidthBytes, 2);
  // The dimension is a note kept with the bitmap, apart from its size in pixels, and is 0 until
  // set.
  EXPECT_EQ(SetBitmapDimension(mono, 100, 50), 0u);
  EXPECT_EQ(GetBitmapDimension(mono), MAKELONG(100, 50));
  EXPECT_EQ(CreateBitmap(4, 4, 1, 16, nullptr), 0);
  EXPECT_EQ(CreateBitmap(-1, 4, 1, 1, nullptr), 0);
  DeleteObject(mono);
  DeleteObject(colour);
  DeleteDC(screen);
  DeleteDC(dc);
}

// 4 x 3 pictures in both encodings, bottom row first. Colours: 0 black, 1 white, 2 red,
// 3 blue. The bottom row is a run of white; the middle row literal red, blue, red with its
// last pixel passed over; the top row moves two across and runs blue.
struct RleCase {
  const char* name;
  DWORD compression;
  WORD bits;
  std::vector<BYTE> data;
};

// A count and a value make a run; a leading 0 makes an escape: 0 0 ends the line, 0 1 the picture,
// 0 2 moves by the next two bytes, and 0 3 copies three literal pixels. Literals are padded to an
// even length, hence the 0 after 2, 3, 2. In RLE4 a byte holds two pixels, so the same literal is
// 0x23, 0x20.
const RleCase kRleCases[] = {
    {"RLE8", BI_RLE8, 8, {4, 1, 0, 0, 0, 3, 2, 3, 2, 0, 0, 0, 0, 2, 2, 0, 2, 3, 0, 1}},
    {"RLE4", BI_RLE4, 4, {4, 0x11, 0, 0, 0, 3, 0x23, 0x20, 0, 0, 0, 2, 2, 0, 2, 0x33, 0, 1}},
};

// The size is a parameter so that a test can claim fewer bytes than the data holds.
Info RleHeader(const RleCase& c, size_t size) {
  Info info = HeaderFor(4, 3, c.bits);
  info.header.biCompression = c.compression;
  info.header.biSizeImage = static_cast<DWORD>(size);
  info.header.biClrUsed = 4;
  info.colors[1] = {255, 255, 255, 0};
  info.colors[2] = {0, 0, 255, 0};
  info.colors[3] = {255, 0, 0, 0};
  return info;
}

// The 24-bit bitmap's pixels as rows of 'k' black, 'w' white, 'r' red, 'b' blue.
std::vector<std::string> Colours(HBITMAP bm, int w, int h) {
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      switch (Pixel24(bm, x, y)) {
        case RGB(0, 0, 0): row += 'k'; break;
        case RGB(255, 255, 255): row += 'w'; break;
        case RGB(255, 0, 0): row += 'r'; break;
        case RGB(0, 0, 255): row += 'b'; break;
        // An unexpected colour becomes a mark that no expected picture contains, so the comparison
        // fails and shows where.
        default: row += '?'; break;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// Every call that takes DIB bits decodes both run-length encodings.
TEST_F(DibTest, RunLengthEncodedBitsAreDecoded) {
  const std::vector<std::string> expected = {"kkbb", "rbrk", "wwww"};
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  for (const RleCase& c : kRleCases) {
    Info info = RleHeader(c, c.data.size());
    HBITMAP made =
        CreateDIBitmap(screen, &info.header, CBM_INIT, c.data.data(), AsInfo(info), DIB_RGB_COLORS);
    ASSERT_NE(made, 0) << c.name;
    EXPECT_EQ(Colours(made, 4, 3), expected) << c.name;

    HBITMAP set = CreateCompatibleBitmap(screen, 4, 3);
    EXPECT_EQ(SetDIBits(screen, set, 0, 3, c.data.data(), AsInfo(info), DIB_RGB_COLORS), 3);
    EXPECT_EQ(Colours(set, 4, 3), expected) << c.name;

    // Twice as wide, so that SetDIBitsToDevice fills the left half and StretchDIBits the right,
    // and one comparison covers both.
    HBITMAP drawn = CreateCompatibleBitmap(screen, 8, 3);
    HGDIOBJ old = SelectObject(dc, drawn);
    EXPECT_EQ(
        SetDIBitsToDevice(dc, 0, 0, 4, 3, 0, 0, 0, 3, c.data.data(), AsInfo(info), DIB_RGB_COLORS),
        3);
    EXPECT_EQ(StretchDIBits(dc, 4, 0, 4, 3, 0, 0, 4, 3, c.data.data(), AsInfo(info), DIB_RGB_COLORS,
                            SRCCOPY),
              3);
    SelectObject(dc, old);
    EXPECT_EQ(Colours(drawn, 8, 3), (std::vector<std::string>{"kkbbkkbb", "rbrkrbrk", "wwwwwwww"}))
        << c.name;
    for (HBITMAP h : {made, set, drawn}) DeleteObject(h);
  }
  DeleteDC(dc);
  DeleteDC(screen);
}

// Encoded bits that break off inside a run, or whose size is not given, are refused; a
// picture that stops early leaves the rest black.
TEST_F(DibTest, RunLengthEncodedBitsAreReadWithinTheirSize) {
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  for (const RleCase& c : kRleCases) {
    // 0 stands for a size not given. 7 stops inside the literal in both encodings. 13 stops inside
    // the move: after its leading 0 in RLE8, before its last byte in RLE4.
    for (size_t cut : {size_t{0}, size_t{7}, size_t{13}}) {
      Info info = RleHeader(c, cut);
      EXPECT_EQ(CreateDIBitmap(screen, &info.header, CBM_INIT, c.data.data(), AsInfo(info),
                               DIB_RGB_COLORS),
                0)
          << c.name << " cut at " << cut;
    }
    // This cut falls between two codes, so the bits are accepted even without the end mark.
    Info info = RleHeader(c, 4);  // the bottom row and its end of line only
    HBITMAP part =
        CreateDIBitmap(screen, &info.header, CBM_INIT, c.data.data(), AsInfo(info), DIB_RGB_COLORS);
    ASSERT_NE(part, 0) << c.name;
    EXPECT_EQ(Colours(part, 4, 3), (std::vector<std::string>{"kkkk", "kkkk", "wwww"})) << c.name;
    DeleteObject(part);
  }
  DeleteDC(screen);
}

}  // namespace
