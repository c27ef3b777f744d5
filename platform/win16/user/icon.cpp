// Icons and cursors: the system ones drawn as 32 x 32 images, those of a module's resources,
// icons made from bits, and drawing through the AND mask and the XOR image. The bitmaps of a
// module's resources are read here too, beside the other pictures of its resources.
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "gdi/dc.h"
#include "gdi/dib.h"
#include "gdi/gdistate.h"
#include "kernel/moduletable.h"
#include "user/glyphs.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace win16 {

namespace {

constexpr int kSize = 32;

struct IconImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> keep;     // AND mask: 1 keeps the destination
  std::vector<COLORREF> invert;  // XOR image
  bool system = false;
  // The module whose resources it came from: shared by its loads, it stays until the module
  // is freed.
  HMODULE module = 0;
};

// A 32 x 32 image being drawn: everything transparent until painted.
class Canvas {
 public:
  Canvas() {
    image_.width = image_.height = kSize;
    image_.keep.assign(kSize * kSize, 1);
    image_.invert.assign(kSize * kSize, RGB(0, 0, 0));
    image_.system = true;
  }
  void Paint(int x, int y, COLORREF c) {
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return;
    image_.keep[y * kSize + x] = 0;
    image_.invert[y * kSize + x] = c;
  }
  void Disc(int cx, int cy, int r, COLORREF c) {
    for (int y = cy - r; y <= cy + r; ++y) {
      for (int x = cx - r; x <= cx + r; ++x) {
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Paint(x, y, c);
      }
    }
  }
  void Box(int left, int top, int right, int bottom, COLORREF c) {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) Paint(x, y, c);
    }
  }
  // A line from (x0, y0) to (x1, y1), `thick` pixels wide.
  void Line(int x0, int y0, int x1, int y1, int thick, COLORREF c) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
      const int x = steps ? x0 + (x1 - x0) * i / steps : x0;
      const int y = steps ? y0 + (y1 - y0) * i / steps : y0;
      Box(x - thick / 2, y - thick / 2, x - thick / 2 + thick, y - thick / 2 + thick, c);
    }
  }
  // A glyph of text rows ('#' painted), each cell `scale` pixels square.
  void Glyph(std::initializer_list<const char*> rows, int left, int top, int scale, COLORREF c) {
    int y = top;
    for (const char* row : rows) {
      for (int i = 0; row[i] != 0; ++i) {
        if (row[i] == '#') Box(left + i * scale, y, left + (i + 1) * scale, y + scale, c);
      }
      y += scale;
    }
  }
  // Rings the painted shape with white, as cursors are drawn to show on any background.
  void Outline() {
    IconImage before = image_;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        if (!before.keep[y * kSize + x]) continue;
        for (int d = 0; d < 4; ++d) {
          const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
          if (nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && !before.keep[ny * kSize + nx]) {
            Paint(x, y, RGB(255, 255, 255));
            break;
          }
        }
      }
    }
  }
  IconImage Take() { return std::move(image_); }

 private:
  IconImage image_;
};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

IconImage DrawSystemIcon(uintptr_t id) {
  Canvas c;
  switch (id) {
    case 32513:  // hand: a red stop disc with a white cross
      c.Disc(15, 15, 14, RGB(255, 0, 0));
      c.Line(9, 9, 21, 21, 3, kWhite);
      c.Line(21, 9, 9, 21, 3, kWhite);
      break;
    case 32514:  // question
      c.Disc(15, 15, 14, kBlack);
      c.Disc(15, 15, 13, kWhite);
      c.Glyph({".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}, 8, 5, 3,
              RGB(0, 0, 255));
      break;
    case 32515:  // exclamation
      c.Disc(15, 15, 14, kBlack);
      c.Disc(15, 15, 13, RGB(255, 255, 0));
      c.Glyph({"#", "#", "#", "#", "#", ".", "#"}, 13, 5, 3, kBlack);
      break;
    case 32516:  // asterisk: information
      c.Disc(15, 15, 14, kBlack);
      c.Disc(15, 15, 13, kWhite);
      c.Glyph({".#.", "...", "##.", ".#.", ".#.", ".#.", "###"}, 11, 5, 3, RGB(0, 0, 255));
      break;
    default:  // application: a window with a caption
      c.Box(2, 3, 30, 29, kBlack);
      c.Box(3, 4, 29, 28, kWhite);
      c.Box(3, 4, 29, 8, RGB(0, 0, 128));
      break;
  }
  return c.Take();
}

IconImage DrawSystemCursor(uintptr_t id) {
  Canvas c;
  switch (id) {
    case 32513:  // I-beam
      c.Line(15, 5, 15, 26, 1, kBlack);
      c.Line(12, 4, 18, 4, 1, kBlack);
      c.Line(12, 27, 18, 27, 1, kBlack);
      break;
    case 32514:  // hourglass
      c.Box(8, 3, 24, 5, kBlack);
      c.Box(8, 27, 24, 29, kBlack);
      for (int y = 5; y < 27; ++y) {
        const int half = y < 16 ? 16 - y : y - 15;
        c.Box(16 - half / 2 - 1, y, 16 + half / 2 + 1, y + 1, kBlack);
      }
      break;
    case 32515:  // cross
      c.Line(15, 4, 15, 27, 1, kBlack);
      c.Line(4, 15, 27, 15, 1, kBlack);
      break;
    case 32516:  // up arrow
      c.Line(15, 4, 15, 27, 3, kBlack);
      c.Line(15, 4, 9, 10, 2, kBlack);
      c.Line(15, 4, 21, 10, 2, kBlack);
      break;
    case 32640:  // size: four ways
      c.Line(15, 4, 15, 27, 2, kBlack);
      c.Line(4, 15, 27, 15, 2, kBlack);
      break;
    case 32641:  // icon: an empty square
      c.Box(8, 8, 24, 24, kBlack);
      c.Box(9, 9, 23, 23, kWhite);
      break;
    case 32642:  // size north-west to south-east
      c.Line(6, 6, 25, 25, 2, kBlack);
      break;
    case 32643:  // size north-east to south-west
      c.Line(25, 6, 6, 25, 2, kBlack);
      break;
    case 32644:  // size west to east
      c.Line(4, 15, 27, 15, 2, kBlack);
      break;
    case 32645:  // size north to south
      c.Line(15, 4, 15, 27, 2, kBlack);
      break;
    default:  // arrow, pointing up and left
      for (int y = 0; y < 17; ++y) c.Box(0, y, y * 2 / 3 + 1, y + 1, kBlack);
      c.Line(4, 12, 9, 22, 2, kBlack);
      break;
  }
  c.Outline();
  return c.Take();
}

struct IconTable : MachineState {
  explicit IconTable(Machine& m) : modules(m.State<ModuleTable>()) {
    watcher = modules.AddFreeWatcher([this](HMODULE h) { DropModule(h); });
  }
  ~IconTable() override { modules.RemoveFreeWatcher(watcher); }

  ModuleTable& modules;
  int watcher = 0;
  std::map<HICON, IconImage> icons;
  std::map<std::pair<bool, uintptr_t>, HICON> system;       // (cursor?, id) -> handle
  std::map<std::tuple<HMODULE, bool, WORD>, HICON> loaded;  // (module, cursor?, group id)
  HICON next = 0x4000;  // apart from the GDI handles, so that a mix-up is visible

  HICON Add(IconImage image) {
    while (icons.contains(next) || next == 0) next = static_cast<HICON>(next + 4);
    const HICON h = next;
    next = static_cast<HICON>(next + 4);
    icons.emplace(h, std::move(image));
    return h;
  }

  void DropModule(HMODULE h) {
    for (auto it = loaded.begin(); it != loaded.end();) {
      if (std::get<0>(it->first) != h) {
        ++it;
        continue;
      }
      icons.erase(it->second);
      it = loaded.erase(it);
    }
  }
};

IconTable* Icons() {
  Machine* m = Machine::Current();
  return m ? &m->State<IconTable>() : nullptr;
}

// A copy of the bytes of a module's resource; empty when it is missing or does not load.
std::vector<BYTE> ResourceBytes(HINSTANCE hInstance, LPCSTR name, LPCSTR type) {
  const HRSRC r = FindResource(hInstance, name, type);
  const HGLOBAL g = r != 0 ? LoadResource(hInstance, r) : 0;
  const auto* p = static_cast<const BYTE*>(g != 0 ? LockResource(g) : nullptr);
  std::vector<BYTE> bytes;
  if (p != nullptr) bytes.assign(p, p + SizeofResource(hInstance, r));
  if (g != 0) {
    GlobalUnlock(g);
    FreeResource(g);
  }
  return bytes;
}

WORD Word(const std::vector<BYTE>& b, size_t at) {
  return static_cast<WORD>(b[at] | (b[at + 1] << 8));
}

// The image of a group directory (RT_GROUP_ICON, RT_GROUP_CURSOR) that suits the display
// best: the size of the system's icons or cursors first, then the most colours the screen
// shows. 0 for a directory that is short or holds no image.
WORD ChooseImage(const std::vector<BYTE>& dir, bool cursor) {
  constexpr size_t kEntry = 14;
  if (dir.size() < 6 || Word(dir, 0) != 0 || Word(dir, 2) != (cursor ? 2 : 1)) return 0;
  const size_t count = Word(dir, 4);
  if (count == 0 || dir.size() < 6 + count * kEntry) return 0;
  const INT cx = GetSystemMetrics(cursor ? SM_CXCURSOR : SM_CXICON);
  const INT cy = GetSystemMetrics(cursor ? SM_CYCURSOR : SM_CYICON);
  gdi::GdiState* g = gdi::Gdi();
  const int screenBits = g != nullptr ? g->screenBits : 24;
  WORD best = 0;
  int64_t bestScore = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 6 + i * kEntry;
    int w = 0, h = 0;
    if (cursor) {
      w = Word(dir, at);
      h = Word(dir, at + 2) / 2;  // the directory counts the mask's rows too
    } else {
      w = dir[at] == 0 ? 256 : dir[at];
      h = dir[at + 1] == 0 ? 256 : dir[at + 1];
    }
    const int bits = Word(dir, at + 6);
    // Size first; among equal sizes more colours, but none the screen cannot show.
    const int64_t sizeOff = std::abs(w - cx) + std::abs(h - cy);
    const int64_t colorScore = bits <= screenBits ? bits : -bits;
    const int64_t score = -sizeOff * 1000 + colorScore;
    if (best == 0 || score > bestScore) {
      best = Word(dir, at + 12);
      bestScore = score;
    }
  }
  return best;
}

// An icon image (RT_ICON; RT_CURSOR after its hot spot): a BITMAPINFOHEADER of twice the
// height, the colour table, the XOR image and the AND mask, rows bottom up.
std::optional<IconImage> ReadIconImage(std::vector<BYTE> b, bool cursor) {
  const size_t at = cursor ? 4 : 0;
  if (b.size() < at + sizeof(BITMAPINFOHEADER)) return std::nullopt;
  BITMAPINFOHEADER h;
  std::memcpy(&h, b.data() + at, sizeof h);
  if (h.biSize != sizeof h || h.biWidth <= 0 || h.biWidth > 256 || h.biHeight <= 0 ||
      h.biHeight % 2 != 0 || h.biHeight > 512 || h.biPlanes != 1 || h.biCompression != BI_RGB)
    return std::nullopt;
  const uint16_t bits = h.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return std::nullopt;
  const uint64_t colorCount = bits > 8 ? 0 : h.biClrUsed != 0 ? h.biClrUsed : 1u << bits;
  if (colorCount > (bits > 8 ? 0u : 1u << bits)) return std::nullopt;
  const int32_t width = h.biWidth;
  const int32_t height = h.biHeight / 2;
  const int32_t xorStride = gdi::DibStride(width, bits);
  const int32_t andStride = gdi::DibStride(width, 1);
  const uint64_t xorAt = at + sizeof h + 4 * colorCount;
  const uint64_t andAt = xorAt + uint64_t(xorStride) * uint64_t(height);
  if (andAt + uint64_t(andStride) * uint64_t(height) > b.size()) return std::nullopt;
  std::vector<RGBQUAD> table(colorCount);
  if (colorCount != 0) std::memcpy(table.data(), b.data() + at + sizeof h, 4 * colorCount);
  // Bottom-up rows are surfaces of upward stride from their top row.
  gdi::Surface colors;
  colors.bits = b.data() + xorAt + uint64_t(xorStride) * uint64_t(height - 1);
  colors.stride = -xorStride;
  colors.width = width;
  colors.height = height;
  colors.bitCount = bits;
  colors.colors = &table;
  gdi::Surface mask;
  mask.bits = b.data() + andAt + uint64_t(andStride) * uint64_t(height - 1);
  mask.stride = -andStride;
  mask.width = width;
  mask.height = height;
  mask.bitCount = 1;
  IconImage image;
  image.width = width;
  image.height = height;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      image.keep.push_back(static_cast<uint8_t>(mask.Get(x, y)));
      image.invert.push_back(colors.ColorOf(colors.Get(x, y)));
    }
  }
  return image;
}

HICON LoadFromModule(HINSTANCE hInstance, LPCSTR name, bool cursor) {
  IconTable* t = Icons();
  WORD id = 0;
  if (t == nullptr || !NumericName(name, id)) return 0;
  const HMODULE module = t->modules.ModuleHandleOf(hInstance);
  if (module == 0) return 0;
  // A module's icon is loaded once; later loads share it.
  const auto key = std::make_tuple(module, cursor, id);
  if (auto it = t->loaded.find(key); it != t->loaded.end()) return it->second;
  const WORD image = ChooseImage(
      ResourceBytes(hInstance, MAKEINTRESOURCE(id), cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON),
      cursor);
  if (image == 0) return 0;
  std::optional<IconImage> read = ReadIconImage(
      ResourceBytes(hInstance, MAKEINTRESOURCE(image), cursor ? RT_CURSOR : RT_ICON), cursor);
  if (!read) return 0;
  read->module = module;
  const HICON h = t->Add(std::move(*read));
  t->loaded.emplace(key, h);
  return h;
}

HICON LoadSystem(uintptr_t id, bool cursor) {
  IconTable* t = Icons();
  if (t == nullptr) return 0;
  const bool known = cursor ? (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32645)
                            : id >= 32512 && id <= 32516;
  if (!known) return 0;
  auto it = t->system.find({cursor, id});
  if (it != t->system.end()) return it->second;
  const HICON h = t->Add(cursor ? DrawSystemCursor(id) : DrawSystemIcon(id));
  t->system.emplace(std::make_pair(cursor, id), h);
  return h;
}

}  // namespace

HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpszIcon) {
  if (hInstance != 0) return LoadFromModule(hInstance, lpszIcon, false);
  return LoadSystem(reinterpret_cast<uintptr_t>(lpszIcon), false);
}

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpszCursor) {
  if (hInstance != 0) return LoadFromModule(hInstance, lpszCursor, true);
  return LoadSystem(reinterpret_cast<uintptr_t>(lpszCursor), true);
}

HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpszBitmap) {
  // The system's own bitmaps (OBM_*), drawn as the frame, menus and scroll bars show them; the
  // document box is no bitmap of its own there, only the half of OBM_CLOSE.
  if (hInstance == 0) {
    const auto id = static_cast<WORD>(reinterpret_cast<uintptr_t>(lpszBitmap));
    return IS_INTRESOURCE(lpszBitmap) && id != user::kDocumentBox ? user::LoadSystemBitmap(id) : 0;
  }
  const std::vector<BYTE> b = ResourceBytes(hInstance, lpszBitmap, RT_BITMAP);
  if (b.size() < sizeof(BITMAPINFOHEADER)) return 0;
  const std::optional<gdi::DibShape> shape = gdi::ReadDibShape(b.data());
  if (!shape || shape->core) return 0;
  const uint64_t bitsAt = shape->headerSize + (shape->bitCount <= 8 ? 4 * shape->colorCount : 0);
  const int32_t stride = gdi::DibStride(shape->width, shape->bitCount);
  if (stride == 0 || bitsAt + uint64_t(stride) * uint64_t(shape->height) > b.size()) return 0;
  // A device bitmap of the screen's format, as the display driver makes it.
  const HDC screen = GetDC(0);
  if (screen == 0) return 0;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(b.data());
  const HBITMAP h =
      CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, b.data() + bitsAt, info, DIB_RGB_COLORS);
  ReleaseDC(0, screen);
  return h;
}

HICON CreateIcon(HINSTANCE, INT nWidth, INT nHeight, BYTE cPlanes, BYTE cBitsPixel,
                 const void* lpvANDbits, const void* lpvXORbits) {
  IconTable* t = Icons();
  gdi::GdiState* g = gdi::Gdi();
  if (t == nullptr || g == nullptr || nWidth <= 0 || nHeight <= 0 || nWidth > 256 ||
      nHeight > 256 || cPlanes != 1 || lpvANDbits == nullptr || lpvXORbits == nullptr) {
    return 0;
  }
  const uint16_t bits = cBitsPixel;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return 0;
  IconImage image;
  image.width = nWidth;
  image.height = nHeight;
  gdi::Surface mask;
  mask.bits = static_cast<uint8_t*>(const_cast<void*>(lpvANDbits));
  mask.stride = gdi::DdbStride(nWidth, 1);
  mask.width = nWidth;
  mask.height = nHeight;
  mask.bitCount = 1;
  gdi::Surface colors;
  colors.bits = static_cast<uint8_t*>(const_cast<void*>(lpvXORbits));
  colors.stride = gdi::DdbStride(nWidth, bits);
  colors.width = nWidth;
  colors.height = nHeight;
  colors.bitCount = bits;
  colors.colors = g->TableFor(bits);
  for (int32_t y = 0; y < nHeight; ++y) {
    for (int32_t x = 0; x < nWidth; ++x) {
      image.keep.push_back(static_cast<uint8_t>(mask.Get(x, y)));
      image.invert.push_back(colors.ColorOf(colors.Get(x, y)));
    }
  }
  return t->Add(std::move(image));
}

HICON CopyIcon(HINSTANCE, HICON hIcon) {
  IconTable* t = Icons();
  auto it = t ? t->icons.find(hIcon) : decltype(t->icons.end()){};
  if (t == nullptr || it == t->icons.end()) return 0;
  IconImage copy = it->second;
  copy.system = false;
  copy.module = 0;
  return t->Add(std::move(copy));
}

BOOL DestroyIcon(HICON hIcon) {
  IconTable* t = Icons();
  auto it = t ? t->icons.find(hIcon) : decltype(t->icons.end()){};
  if (t == nullptr || it == t->icons.end()) return FALSE;
  // System icons and those of modules are shared and stay.
  if (!it->second.system && it->second.module == 0) t->icons.erase(it);
  return TRUE;
}

HCURSOR CopyCursor(HINSTANCE hInstance, HCURSOR hCursor) { return CopyIcon(hInstance, hCursor); }

BOOL DestroyCursor(HCURSOR hCursor) { return DestroyIcon(hCursor); }

BOOL DrawIcon(HDC hdc, INT x, INT y, HICON hIcon) {
  IconTable* t = Icons();
  gdi::Dc* dc = gdi::FindDc(hdc);
  if (t == nullptr || dc == nullptr) return FALSE;
  auto it = t->icons.find(hIcon);
  if (it == t->icons.end()) return FALSE;
  gdi::Surface* target = dc->Target();
  if (target == nullptr) return FALSE;
  const IconImage& icon = it->second;
  int32_t left = x, top = y;
  dc->ToDevice(left, top);
  left += dc->origin.x;
  top += dc->origin.y;
  const uint32_t mask = target->Mask();
  std::vector<uint32_t> inverts;
  for (COLORREF c : icon.invert) inverts.push_back(gdi::ColorToPixel(*dc, c));
  std::vector<gdi::XSpan> spans;
  for (int32_t j = 0; j < icon.height; ++j) {
    gdi::VisibleSpans(*dc, top + j, left, left + icon.width, spans);
    for (const gdi::XSpan& span : spans) {
      for (int32_t sx = span.left; sx < span.right; ++sx) {
        const size_t i = static_cast<size_t>(j) * icon.width + (sx - left);
        const uint32_t d = icon.keep[i] ? target->Get(sx, top + j) : 0;
        target->Set(sx, top + j, (d ^ inverts[i]) & mask);
      }
    }
  }
  return TRUE;
}

}  // namespace win16
