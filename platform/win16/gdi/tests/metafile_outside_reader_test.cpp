// An outside reader agrees: libwmf's wmf2svg reads the metafiles this GDI writes without a
// complaint, and its picture (made a PNG by rsvg-convert) shows at a few points what our own
// playback shows there. Skipped, with a message, where the tools are not installed.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "metafilefixture.h"

namespace {

using namespace win16;

constexpr INT kWidth = 80;
constexpr INT kHeight = 60;

bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// The placeable file of a metafile: the 22-byte header (key, handle 0, bounding box, units
// per inch, reserved, checksum of the ten words before it), then the metafile.
std::vector<BYTE> Placeable(const Words& metafile, INT right, INT bottom, WORD unitsPerInch) {
  Words head = {0xCDD7,       0x9AC6, 0, 0, 0, static_cast<WORD>(right), static_cast<WORD>(bottom),
                unitsPerInch, 0,      0};
  WORD sum = 0;
  for (WORD w : head) sum ^= w;
  head.push_back(sum);
  head.insert(head.end(), metafile.begin(), metafile.end());
  return BytesOf(head);
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

std::vector<BYTE> ReadPng(const std::filesystem::path& file, INT w, INT h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<BYTE> rgb;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return rgb;
  image.format = PNG_FORMAT_RGB;
  if (image.width == static_cast<png_uint_32>(w) && image.height == static_cast<png_uint_32>(h)) {
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) rgb.clear();
  } else {
    png_image_free(&image);
  }
  return rgb;
}

// A scene drawn in logical units on a window of the given extent; probes are in pixels of the
// picture.
// The reader's SVG writer places images wrongly and does not clip, so bitmaps and clipping are
// compared in the picture of its raster writer (wmf2gd) instead.
enum class Picture { Svg, Raster };

struct OutsideScene {
  const char* name;
  INT extX;
  INT extY;
  std::function<void(HDC)> draw;
  std::vector<POINT> probes;     // the same colour in both pictures
  std::vector<RECT> inked = {};  // dark pixels in both pictures (text, whose fonts differ)
  Picture picture = Picture::Svg;
};

void Background(HDC dc, INT extX, INT extY) {
  // The whole window, so that the reader's picture and ours cover the same area.
  const HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 0, 0, static_cast<INT>(extX + 1), static_cast<INT>(extY + 1));
  SelectObject(dc, pen);
}

template <class Make>
void WithObject(HDC dc, HGDIOBJ h, Make draw) {
  const HGDIOBJ old = SelectObject(dc, h);
  draw();
  SelectObject(dc, old);
  DeleteObject(h);
}

const OutsideScene kScenes[] = {
    {"Lines",
     kWidth,
     kHeight,
     [](HDC dc) {
       WithObject(dc, CreatePen(PS_SOLID, 5, RGB(255, 0, 0)), [&] {
         MoveToEx(dc, 5, 10, nullptr);
         LineTo(dc, 75, 10);
       });
       WithObject(dc, CreatePen(PS_SOLID, 7, RGB(0, 0, 255)), [&] {
         const POINT p[3] = {{10, 55}, {40, 25}, {70, 55}};
         Polyline(dc, p, 3);
       });
     },
     {{40, 10}, {20, 10}, {40, 26}, {40, 58}, {5, 40}}},
    {"Shapes",
     kWidth,
     kHeight,
     [](HDC dc) {
       WithObject(dc, CreateSolidBrush(RGB(0, 128, 0)), [&] { Rectangle(dc, 4, 4, 36, 28); });
       WithObject(dc, CreateSolidBrush(RGB(0, 0, 255)), [&] { Ellipse(dc, 44, 4, 76, 28); });
       WithObject(dc, CreateSolidBrush(RGB(255, 165, 0)), [&] {
         RoundRect(dc, 4, 32, 36, 56, 10, 10);
         Pie(dc, 44, 32, 76, 56, 76, 44, 60, 32);
       });
     },
     // The reader's SVG pies start in the wrong place: no probe in the pie.
     {{20, 16}, {60, 16}, {20, 44}, {50, 36}, {40, 30}}},
    {"Polygons",
     kWidth,
     kHeight,
     [](HDC dc) {
       WithObject(dc, CreateSolidBrush(RGB(255, 0, 255)), [&] {
         const POINT tri[3] = {{5, 55}, {35, 5}, {65, 55}};
         Polygon(dc, tri, 3);
         const POINT two[8] = {{60, 5},  {76, 5},  {76, 20}, {60, 20},
                               {62, 30}, {76, 30}, {76, 45}, {62, 45}};
         const INT counts[2] = {4, 4};
         PolyPolygon(dc, two, counts, 2);
       });
     },
     {{35, 40}, {10, 10}, {68, 12}, {68, 38}, {68, 25}}},
    {"Text",
     kWidth,
     kHeight,
     [](HDC dc) {
       SetBkColor(dc, RGB(255, 255, 0));
       LOGFONT lf;
       lf.lfHeight = -20;
       std::strcpy(lf.lfFaceName, "Arial");
       WithObject(dc, CreateFontIndirect(&lf), [&] {
         const RECT box{2, 2, 78, 30};
         ExtTextOut(dc, 4, 4, ETO_OPAQUE, &box, "ab", 2, nullptr);
         SetBkMode(dc, TRANSPARENT);
         TextOut(dc, 4, 34, "Hi", 2);
       });
     },
     // The reader draws no opaque box behind text.
     {{60, 50}},
     {{4, 4, 40, 28}, {4, 34, 40, 58}}},
    {"Bitmaps",
     kWidth,
     kHeight,
     [](HDC dc) {
       const HDC mem = CreateCompatibleDC(0);
       // Quadrants of one colour each, so that the reader's smoothing keeps their middles.
       const HBITMAP bm = CreateBitmap(8, 8, 1, 24, nullptr);
       const HGDIOBJ old = SelectObject(mem, bm);
       const COLORREF quadrant[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 0, 0)};
       for (INT i = 0; i < 64; ++i) {
         SetPixel(mem, i % 8, i / 8, quadrant[(i % 8) / 4 + 2 * ((i / 8) / 4)]);
       }
       StretchBlt(dc, 0, 0, 40, 30, mem, 0, 0, 8, 8, SRCCOPY);
       SelectObject(mem, old);
       DeleteDC(mem);
       DeleteObject(bm);
       struct {
         BITMAPINFOHEADER header;
         BYTE bits[4];
       } dib{};
       dib.header.biWidth = 1;
       dib.header.biHeight = 1;
       dib.header.biBitCount = 24;
       dib.bits[0] = 255;  // blue
       dib.bits[2] = 255;  // and red
       StretchDIBits(dc, 44, 34, 32, 22, 0, 0, 1, 1, dib.bits,
                     reinterpret_cast<const BITMAPINFO*>(&dib), DIB_RGB_COLORS, SRCCOPY);
     },
     {{10, 7}, {30, 7}, {10, 22}, {30, 22}, {60, 45}, {60, 15}},
     {},
     Picture::Raster},
    {"Clipping",
     kWidth,
     kHeight,
     [](HDC dc) {
       SaveDC(dc);
       IntersectClipRect(dc, 10, 10, 40, 40);
       WithObject(dc, CreateSolidBrush(RGB(255, 0, 0)), [&] { Rectangle(dc, 0, 0, 80, 60); });
       RestoreDC(dc, -1);
       WithObject(dc, CreateSolidBrush(RGB(0, 0, 255)), [&] { Rectangle(dc, 50, 10, 70, 50); });
     },
     {{25, 25}, {60, 30}, {45, 30}, {5, 30}},
     {},
     Picture::Raster},
    {"Regions",
     kWidth,
     kHeight,
     [](HDC dc) {
       const HRGN left = CreateRectRgn(5, 5, 35, 55);
       const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
       FillRgn(dc, left, red);
       const HRGN right = CreateRectRgn(45, 5, 75, 55);
       FrameRgn(dc, right, red, 4, 4);
       DeleteObject(left);
       DeleteObject(right);
       DeleteObject(red);
     },
     // The reader reads region frames (region, then brush) but draws none: no probe on one.
     {{20, 30}, {60, 30}, {40, 30}},
     {},
     Picture::Raster},
    {"MapModes",
     400,
     300,
     [](HDC dc) {
       // Five logical units to the pixel, and the origin moved.
       SetWindowOrgEx(dc, -50, -50, nullptr);
       WithObject(dc, CreateSolidBrush(RGB(0, 128, 128)), [&] { Rectangle(dc, 0, 0, 150, 100); });
       WithObject(dc, CreateSolidBrush(RGB(128, 0, 0)), [&] { Ellipse(dc, 200, 100, 340, 240); });
     },
     {{20, 15}, {64, 44}, {70, 5}}},
};

void PrintTo(const OutsideScene& s, std::ostream* os) { *os << s.name; }

class OutsideReader : public GdiTest, public ::testing::WithParamInterface<OutsideScene> {};

// Our playback of the metafile's window onto kWidth x kHeight pixels, as RGB bytes.
std::vector<BYTE> OurPicture(HMETAFILE hmf, INT extX, INT extY) {
  const HDC mem = CreateCompatibleDC(0);
  const HBITMAP bm = CreateBitmap(kWidth, kHeight, 1, 24, nullptr);
  const HGDIOBJ old = SelectObject(mem, bm);
  PatBlt(mem, 0, 0, kWidth, kHeight, WHITENESS);
  SetMapMode(mem, MM_ANISOTROPIC);
  SetWindowExtEx(mem, extX, extY, nullptr);
  SetViewportExtEx(mem, kWidth, kHeight, nullptr);
  EXPECT_TRUE(PlayMetaFile(mem, hmf));
  SetMapMode(mem, MM_TEXT);
  std::vector<BYTE> rgb;
  for (INT y = 0; y < kHeight; ++y) {
    for (INT x = 0; x < kWidth; ++x) {
      const COLORREF c = GetPixel(mem, x, y);
      rgb.insert(rgb.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
    }
  }
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bm);
  return rgb;
}

void WriteFile(const std::filesystem::path& path, const std::vector<BYTE>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

int Shell(const std::string& command, const std::filesystem::path& err) {
  return std::system((command + " >/dev/null 2>" + Quoted(err)).c_str());
}

std::string Text(const std::filesystem::path& file) {
  std::stringstream s;
  s << std::ifstream(file).rdbuf();
  return s.str();
}

size_t DarkPixels(const std::vector<BYTE>& rgb, const RECT& r) {
  size_t n = 0;
  for (INT y = r.top; y < r.bottom; ++y) {
    for (INT x = r.left; x < r.right; ++x) {
      const size_t at = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 3;
      if (rgb[at] + rgb[at + 1] + rgb[at + 2] < 3 * 96) ++n;
    }
  }
  return n;
}

TEST_P(OutsideReader, ReadsOurMetaFilesAndAgreesAtProbes) {
  if (!Have("wmf2svg") || !Have("rsvg-convert") || !Have("wmf2gd")) {
    GTEST_SKIP() << "wmf2svg and wmf2gd (libwmf-bin) or rsvg-convert (librsvg2-bin) are not "
                    "installed";
  }
  const OutsideScene& s = GetParam();
  const HMETAFILE hmf = RecordMetaFile([&](HDC dc) {
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, s.extX, s.extY, nullptr);
    SaveDC(dc);
    Background(dc, s.extX, s.extY);
    s.draw(dc);
    RestoreDC(dc, -1);
  });
  ASSERT_NE(hmf, 0);
  const std::vector<BYTE> ours = OurPicture(hmf, s.extX, s.extY);
  const Words words = MetaWords(hmf);
  DeleteMetaFile(hmf);

  // Theirs: the placeable file, its units per inch chosen so that the window is kWidth x
  // kHeight pixels at the writer's resolution (96 for SVG, 72 for the raster writer).
  const std::filesystem::path dir = machine().Root();
  const std::filesystem::path base = dir / s.name;
  const std::filesystem::path err = dir / "err.txt";
  auto file = [&](const char* ext) { return base.string() + ext; };
  WriteFile(file(".wmf"),
            Placeable(words, s.extX, s.extY, static_cast<WORD>(96 * s.extX / kWidth)));
  EXPECT_EQ(Shell("wmf2svg --inline -o " + Quoted(file(".svg")) + " " + Quoted(file(".wmf")), err),
            0);
  EXPECT_EQ(Text(err), "") << "wmf2svg complained";
  if (s.picture == Picture::Svg) {
    ASSERT_EQ(Shell("rsvg-convert -b white -w " + std::to_string(kWidth) + " -h " +
                        std::to_string(kHeight) + " -o " + Quoted(file(".png")) + " " +
                        Quoted(file(".svg")),
                    err),
              0)
        << Text(err);
  } else {
    WriteFile(file("72.wmf"),
              Placeable(words, s.extX, s.extY, static_cast<WORD>(72 * s.extX / kWidth)));
    ASSERT_EQ(Shell("wmf2gd -t png -o " + Quoted(file(".png")) + " " + Quoted(file("72.wmf")), err),
              0);
  }
  const std::vector<BYTE> theirs = ReadPng(file(".png"), kWidth, kHeight);
  ASSERT_FALSE(theirs.empty()) << "no picture of " << kWidth << " x " << kHeight;

  for (const POINT& p : s.probes) {
    const size_t at = (static_cast<size_t>(p.y) * kWidth + static_cast<size_t>(p.x)) * 3;
    int worst = 0;
    for (size_t k = 0; k < 3; ++k)
      worst = std::max(worst, std::abs(int(theirs[at + k]) - int(ours[at + k])));
    EXPECT_LE(worst, 48) << "at (" << p.x << ", " << p.y << ") ours " << int(ours[at]) << " "
                         << int(ours[at + 1]) << " " << int(ours[at + 2]) << ", theirs "
                         << int(theirs[at]) << " " << int(theirs[at + 1]) << " "
                         << int(theirs[at + 2]);
  }
  for (const RECT& r : s.inked) {
    EXPECT_GE(DarkPixels(ours, r), 10u) << "ours at " << r.left << ", " << r.top;
    EXPECT_GE(DarkPixels(theirs, r), 10u) << "theirs at " << r.left << ", " << r.top;
  }
}

INSTANTIATE_TEST_SUITE_P(All, OutsideReader, ::testing::ValuesIn(kScenes),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
