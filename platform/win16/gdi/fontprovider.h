// The seam between GDI's text functions and the fonts behind them. A provider lists its faces
// and realises a LOGFONT into a RealizedFont: metrics, advances for the 256 characters of code
// page 1252, kerning pairs and glyph masks. GDI does the face matching, the alignment, the
// spacing, the rotation and the painting itself, so that every provider behaves alike.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win16/text.h"

namespace win16::gdi {

enum class FontTechnology : uint8_t { Raster, Vector, TrueType };

struct FontStyle {
  INT weight = FW_NORMAL;
  bool italic = false;
  std::string name;  // "Regular", "Bold", "Italic", "Bold Italic"
};

struct FontFace {
  std::string name;
  BYTE pitchAndFamily = 0;  // as in LOGFONT: pitch in the low bits, family in the high nibble
  BYTE charSet = ANSI_CHARSET;
  FontTechnology technology = FontTechnology::Raster;
  std::vector<INT> rasterHeights;  // cell heights at 96 dpi, ascending; raster faces only
  std::vector<FontStyle> styles;   // the designed styles of an outline face

  bool Scalable() const { return technology != FontTechnology::Raster; }
  bool FixedPitch() const { return (pitchAndFamily & 0x03) == FIXED_PITCH; }
};

// A set of pixels in a box at (left, top): a glyph's ink relative to the pen position (left)
// and the top of the character cell (top), or a run of text on the device. One byte per
// pixel, row by row, non-zero where there is ink.
struct PixelMask {
  INT left = 0;
  INT top = 0;
  INT width = 0;
  INT height = 0;
  std::vector<uint8_t> bits;

  // (x, y) from the box's corner.
  bool Ink(INT x, INT y) const {
    return x >= 0 && y >= 0 && x < width && y < height &&
           bits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0;
  }
  // (x, y) in the coordinates the box sits in.
  bool At(INT x, INT y) const {
    return Ink(static_cast<INT>(static_cast<long>(x) - left),
               static_cast<INT>(static_cast<long>(y) - top));
  }
  // (x, y) from the box's corner, inside it.
  void Set(INT x, INT y) {
    bits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 1;
  }
  void Resize(INT l, INT t, INT w, INT h) {
    left = l;
    top = t;
    width = w < 0 ? INT{0} : w;
    height = h < 0 ? INT{0} : h;
    bits.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  }
};
using GlyphMask = PixelMask;

// A glyph's ink as runs of its rows, relative to the mask's corner.
struct InkRun {
  INT y = 0;
  INT left = 0;
  INT right = 0;  // exclusive
};

// A glyph as text output paints it: where its mask lies and its runs. The mask's pixels are
// not kept (a glyph of a huge font holds millions of them).
struct GlyphRuns {
  GlyphMask mask;  // bits empty
  std::vector<InkRun> runs;
};

// Masks beyond this many pixels are not made (a glyph or run of thousands of pixels each way
// is no text any screen or page shows); they stay empty.
constexpr long kMaxMaskPixels = 1L << 24;
constexpr bool MaskFits(long width, long height) {
  return width >= 0 && height >= 0 && (height == 0 || width <= kMaxMaskPixels / height);
}

class RealizedFont {
 public:
  virtual ~RealizedFont() = default;

  const TEXTMETRIC& Metrics() const { return metrics_; }
  const std::string& FaceName() const { return faceName_; }
  FontTechnology Technology() const { return technology_; }
  // The distance from one character's origin to the next, without the overhang; characters
  // outside the font's range advance like its default character.
  INT Advance(BYTE c) const { return advances_[c]; }
  // Loaded on first use: enumeration realises fonts whose pairs nobody asks for.
  const std::vector<KERNINGPAIR>& KerningPairs() const {
    if (!kerningLoaded_) {
      LoadKerningPairs(kerningPairs_);
      kerningLoaded_ = true;
    }
    return kerningPairs_;
  }
  // Offsets of the decoration lines from the top of the cell, and their thickness.
  INT UnderlineTop() const { return underlineTop_; }
  INT StrikeoutTop() const { return strikeoutTop_; }
  INT LineThickness() const { return lineThickness_; }
  // Escapement in tenths of a degree, counter-clockwise; GDI turns the glyphs itself.
  INT Escapement() const { return escapement_; }

  virtual GlyphMask Glyph(BYTE c) const = 0;
  // The glyph of a character with its runs, made on first use and kept, as the kerning pairs
  // are: text output draws the same few characters again and again.
  const GlyphRuns& CachedGlyph(BYTE c) const;
  // The bytes the kept glyphs take.
  size_t CachedBytes() const { return cachedBytes_; }

 protected:
  virtual void LoadKerningPairs(std::vector<KERNINGPAIR>& pairs) const = 0;
  // The runs of Glyph(c), its mask without pixels: read from the mask, unless a font knows
  // its runs without one.
  virtual void GlyphInk(BYTE c, GlyphRuns& out) const;

  TEXTMETRIC metrics_;
  std::string faceName_;
  FontTechnology technology_ = FontTechnology::Raster;
  INT advances_[256] = {};

 private:
  mutable std::vector<KERNINGPAIR> kerningPairs_;
  mutable bool kerningLoaded_ = false;
  mutable std::array<std::unique_ptr<GlyphRuns>, 256> glyphs_;
  mutable size_t cachedBytes_ = 0;

 protected:
  INT underlineTop_ = 0;
  INT strikeoutTop_ = 0;
  INT lineThickness_ = 1;
  INT escapement_ = 0;
};

class FontProvider {
 public:
  virtual ~FontProvider() = default;
  virtual const std::vector<FontFace>& Faces() const = 0;
  // Realises a LOGFONT for face number `face` of Faces(); lfHeight and lfWidth are in device
  // units, dpi is the device's vertical resolution. Null when the face cannot be realised.
  virtual std::unique_ptr<RealizedFont> Realize(size_t face, const LOGFONT& lf, INT dpi) const = 0;
};

// The built-in font with fixed, documented metrics (testfont.cpp); tests use it.
std::unique_ptr<FontProvider> MakeTestFontProvider();
// Installed outline fonts through fontconfig and FreeType; null when none can be found.
std::unique_ptr<FontProvider> MakeFreeTypeFontProvider();

}  // namespace win16::gdi
