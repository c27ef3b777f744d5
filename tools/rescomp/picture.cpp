/*
 * Checks pictures given as text and lays them out as Windows bitmap, icon and cursor resources.
 * CheckPicture has to succeed first, because the builders index colours and rows without testing
 * them, and it may add the black that transparent pixels use. PackedDib and IconImage write a
 * header and then pixel rows, CursorImage wraps IconImage, and GroupDirectory describes images
 * whose byte sizes the caller has filled in. Header, rows and directory must agree on the depth,
 * which BitCount derives from the table.
 */
#include "picture.h"

namespace rescomp {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Low half first: 0x12345678 becomes 78 56 34 12.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// 2 colours take 1 bit, 3 take 4 and 17 take 8. Black added by CheckPicture counts, so it can
// raise the depth.
uint16_t BitCount(const Picture& p) {
  return p.colors.size() <= 2 ? 1 : p.colors.size() <= 16 ? 4 : 8;
}

int Width(const Picture& p) { return p.rows.empty() ? 0 : static_cast<int>(p.rows[0].size()); }
int Height(const Picture& p) { return static_cast<int>(p.rows.size()); }

// A hexadecimal digit's value; -1 for anything else.
int Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The BITMAPINFOHEADER and the colour table.
void PutHeader(std::vector<uint8_t>& out, const Picture& p, int height) {
  const uint16_t bits = BitCount(p);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(Width(p)));
  Put32(out, static_cast<uint32_t>(height));
  Put16(out, 1);
  Put16(out, bits);
  for (int i = 0; i < 6; ++i) Put32(out, 0);  // BI_RGB; sizes and counts left to the format
  // The header's colour count of 0 means a full table, so it is padded: 3 colours at 4 bits give
  // 16 entries, 13 of them zero.
  for (uint32_t i = 0; i < (1u << bits); ++i) {
    const uint32_t c = i < p.colors.size() ? p.colors[i] : 0;
    out.push_back(static_cast<uint8_t>(c & 0xFF));
    out.push_back(static_cast<uint8_t>((c >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>((c >> 16) & 0xFF));
    out.push_back(0);
  }
}

// Rows bottom up, padded to 4 bytes; each pixel the value that `of` gives for its character.
template <class F>
void PutRows(std::vector<uint8_t>& out, const Picture& p, uint16_t bits, F of) {
  // Rounds up to whole 32-bit units: 5 pixels at 4 bits take 4 bytes, 33 pixels at 1 bit take 8.
  const size_t stride = (static_cast<size_t>(Width(p)) * bits + 31) / 32 * 4;
  for (int y = Height(p) - 1; y >= 0; --y) {
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < Width(p); ++x) {
      const uint32_t v = of(p.rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
      const size_t bit = static_cast<size_t>(x) * bits;
      if (bits == 8) {
        row[bit / 8] = static_cast<uint8_t>(v);
      } else {
        // The leftmost pixel takes the highest bits: at 4 bits, pixel 0 is shifted by 4 and pixel
        // 1 by 0.
        const int shift = static_cast<int>(8 - bits - bit % 8);
        row[bit / 8] = static_cast<uint8_t>(row[bit / 8] | (v << shift));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

// The index of black in the table, for transparent pixels.
uint32_t BlackIndex(const Picture& p) {
  for (size_t i = 0; i < p.colors.size(); ++i)
    if (p.colors[i] == 0) return static_cast<uint32_t>(i);
  // Also the result when the table has no black; CheckPicture looks at entry 0 to tell the cases
  // apart.
  return 0;
}

void PutImage(std::vector<uint8_t>& out, const Picture& p) {
  const uint32_t black = BlackIndex(p);
  PutRows(out, p, BitCount(p),
          [black](char c) { return c == '.' ? black : static_cast<uint32_t>(Digit(c)); });
}

uint32_t MaskBit(char c) { return c == '.' ? 1 : 0; }

}  // namespace

std::string CheckPicture(Picture& p, bool masked, uint16_t maxColors) {
  if (p.colors.empty() || p.colors.size() > maxColors)
    return "a picture takes 1 to " + std::to_string(maxColors) + " colours";
  for (uint32_t c : p.colors)
    if (c > 0xFFFFFF) return "a colour is 0xRRGGBB";
  if (p.rows.empty() || p.rows.size() > 256 || p.rows[0].empty() || p.rows[0].size() > 256)
    return "a picture takes 1 to 256 rows of 1 to 256 pixels";
  for (const std::string& row : p.rows) {
    if (row.size() != p.rows[0].size()) return "the rows of a picture differ in width";
    for (char c : row) {
      if (c == '.' && masked) continue;
      const int d = Digit(c);
      // Refuses '.' in an unmasked picture too, since Digit gives -1 for it.
      if (d < 0 || static_cast<size_t>(d) >= p.colors.size())
        return std::string("pixel '") + c + "' names no colour";
    }
  }
  bool transparent = false;
  for (const std::string& row : p.rows) transparent = transparent || row.find('.') != row.npos;
  if (transparent && BlackIndex(p) == 0 && p.colors[0] != 0) {
    // A cursor with two colours, neither black, has no room left and is refused; with one such
    // colour, black becomes index 1.
    if (p.colors.size() >= maxColors) return "transparent pixels need black in the table";
    p.colors.push_back(0);
  }
  return {};
}

std::vector<uint8_t> PackedDib(const Picture& p) {
  std::vector<uint8_t> out;
  PutHeader(out, p, Height(p));
  PutImage(out, p);
  return out;
}

std::vector<uint8_t> IconImage(const Picture& p) {
  std::vector<uint8_t> out;
  // The doubled height counts the colour rows and the mask rows that follow them.
  PutHeader(out, p, 2 * Height(p));
  PutImage(out, p);
  PutRows(out, p, 1, MaskBit);
  return out;
}

std::vector<uint8_t> CursorImage(const Picture& p, uint16_t hotX, uint16_t hotY) {
  std::vector<uint8_t> out;
  Put16(out, hotX);
  Put16(out, hotY);
  std::vector<uint8_t> image = IconImage(p);
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

std::vector<uint8_t> GroupDirectory(bool cursor, const std::vector<GroupImage>& images) {
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, cursor ? 2 : 1);
  Put16(out, static_cast<uint32_t>(images.size()));
  for (const GroupImage& g : images) {
    const uint32_t w = static_cast<uint32_t>(Width(g.picture));
    const uint32_t h = static_cast<uint32_t>(Height(g.picture));
    if (cursor) {
      Put16(out, w);
      Put16(out, 2 * h);
    } else {
      const uint16_t bits = BitCount(g.picture);
      out.push_back(static_cast<uint8_t>(w & 0xFF));  // 256 is written 0
      out.push_back(static_cast<uint8_t>(h & 0xFF));
      // 1 bit gives 2 and 4 bits give 16; at 8 bits the count of 256 does not fit a byte.
      out.push_back(static_cast<uint8_t>(bits >= 8 ? 0 : 1u << bits));
      out.push_back(0);
    }
    Put16(out, 1);
    Put16(out, BitCount(g.picture));
    Put32(out, g.bytes);
    Put16(out, g.id);
  }
  return out;
}

}  // namespace rescomp
