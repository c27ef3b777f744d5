/*
 * Turns a catalogue face and a LOGFONT into a font whose metrics are computed at once and whose
 * glyphs are drawn on request. Realize runs the chain: Find asks fontconfig for a file, Open loads
 * it or returns the one already open, and the FreeTypeFont constructor scales design units to
 * pixels. Fonts of different sizes share one FT_Face, so Glyph sets the size before loading, while
 * advances and kerning are read unscaled. Ownership runs from font to file to library, so a
 * realised font may outlive its provider. The shared face and the file map have no lock.
 */
#include "gdi/freetypefont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/fontcatalog.h"

namespace win16::gdi {

struct HostFontLibrary {
  FT_Library ft = nullptr;
  FcConfig* fc = nullptr;
  // The null tests let Make drop a half-started library: when fontconfig fails, FreeType is still
  // shut down.
  ~HostFontLibrary() {
    if (fc != nullptr) FcConfigDestroy(fc);
    if (ft != nullptr) FT_Done_FreeType(ft);
  }
};

// One opened font file; realised fonts of every size share it and set their size on use.
struct HostFontFile {
  // Keeps FreeType running while the face is open: the destructor body closes the face, and only
  // then is this member released.
  std::shared_ptr<HostFontLibrary> library;
  FT_Face face = nullptr;
  ~HostFontFile() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

namespace {

// Installed families that keep the widths of the Windows faces, best first.
std::vector<const char*> HostFamilies(const FontFace& face) {
  // Tested before pitch and family, so a symbol face gets this family whatever its other bits say.
  if (face.charSet == SYMBOL_CHARSET) return {"DejaVu Sans"};
  // The face for tiny captions is narrower than the other sans faces.
  if (SameFaceName(face.name, "Small Fonts"))
    return {"Liberation Sans Narrow", "Liberation Sans", "DejaVu Sans"};
  // The high four bits hold the family. The pitch is tested first, so a fixed-pitch face marked
  // FF_ROMAN still gets a monospaced family.
  if (face.FixedPitch() || (face.pitchAndFamily & 0xF0) == FF_MODERN)
    return {"Liberation Mono", "DejaVu Sans Mono"};
  if ((face.pitchAndFamily & 0xF0) == FF_ROMAN || (face.pitchAndFamily & 0xF0) == FF_SCRIPT)
    return {"Liberation Serif", "DejaVu Serif"};
  return {"Liberation Sans", "DejaVu Sans"};
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
long Round(double v) { return std::lround(v); }

class FreeTypeFont : public RealizedFont {
 public:
  FreeTypeFont(std::shared_ptr<HostFontFile> file, const FontFace& face, const LOGFONT& lf, INT dpi,
               bool synthesizeItalic)
      : file_(std::move(file)),
        charSet_(face.charSet),
        oblique_(synthesizeItalic) {
    // The parameter has been moved into file_ by now, so the face is read through the member.
    FT_Face f = file_->face;
    faceName_ = face.name;
    technology_ = face.technology;
    // Used as a divisor throughout, hence the fallback for a face that reports no em size.
    const double upm = f->units_per_EM > 0 ? f->units_per_EM : 2048;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    const TT_HoriHeader* hhea =
        static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(f, FT_SFNT_HHEA));
    // FreeType's descender is negative below the baseline, while usWinDescent counts downwards as
    // positive, so the fallback changes the sign.
    const double winAscent = os2 != nullptr ? os2->usWinAscent : f->ascender;
    const double winDescent = os2 != nullptr ? os2->usWinDescent : -f->descender;
    const double winHeight = std::max(1.0, winAscent + winDescent);

    HeightRequest request = RequestedHeight(lf, dpi);
    // A raster face exists only in certain cell heights, so the request is replaced by one of
    // them. The leading is the cell less its em: with upm 2048 and winHeight 2288, a cell of 16
    // has an em of 14.3 and a leading of 2.
    if (!face.Scalable()) {
      const std::vector<INT> cells = RasterCells(face, dpi);
      auto leading = [&](INT cell) {
        return static_cast<INT>(cell - Round(cell * upm / winHeight));
      };
      request = {PickRasterCell(cells, request, leading), false};
    }
    // A character height is the em itself; a cell height still includes the internal leading and
    // is scaled down by upm / winHeight.
    double em = request.characterHeight ? request.value : request.value * upm / winHeight;
    em = std::max(em, 1.0);
    long ascent = Round(winAscent * em / upm);
    long cell = request.characterHeight ? ascent + Round(winDescent * em / upm) : request.value;
    // Taking the descent as the remainder makes ascent and descent add up to the cell despite
    // rounding. With winAscent 1854 of 2288 units, a cell of 16 has ascent 13 and descent 3.
    long descent = std::max(0L, cell - ascent);
    em_ = em;
    ascent_ = ascent;

    TEXTMETRIC& tm = metrics_;
    tm.tmHeight = static_cast<INT>(cell);
    tm.tmAscent = static_cast<INT>(ascent);
    tm.tmDescent = static_cast<INT>(descent);
    tm.tmInternalLeading = static_cast<INT>(std::max(0L, cell - Round(em)));
    if (hhea != nullptr) {
      // The gap is reduced by whatever the Windows ascent and descent already add over the hhea
      // height, so that space is not counted twice.
      double gap = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
      tm.tmExternalLeading = static_cast<INT>(std::max(0L, Round(gap * em / upm)));
    }
    FillRequestMetrics(tm, face, lf, dpi);

    FT_Fixed units[256];
    for (int c = 0; c < 256; ++c) glyphs_[c] = GlyphIndex(static_cast<BYTE>(c));
    double natural = 0;
    for (int c = 0; c < 256; ++c) {
      // A failed query leaves the width at 0. FT_LOAD_NO_SCALE gives design units, so the size
      // last set on the shared face has no effect.
      units[c] = 0;
      FT_Get_Advance(f, glyphs_[c], FT_LOAD_NO_SCALE, &units[c]);
    }
    natural = static_cast<double>(units[static_cast<BYTE>('x')]) * em / upm;
    // The stretch that brings the advance of 'x' to lfWidth: an 'x' of 1024 units in 2048 is 8
    // pixels wide at em 16, so lfWidth 12 gives 1.5. Raster faces are not stretched.
    xScale_ = (lf.lfWidth > 0 && face.Scalable() && natural > 0) ? lf.lfWidth / natural : 1.0;
    long maxWidth = 0;
    for (int c = 0; c < 256; ++c) {
      advances_[c] = static_cast<INT>(Round(static_cast<double>(units[c]) * em * xScale_ / upm));
      if (c >= 0x20) maxWidth = std::max<long>(maxWidth, advances_[c]);
    }
    tm.tmAveCharWidth = os2 != nullptr && os2->xAvgCharWidth > 0
                            ? static_cast<INT>(Round(os2->xAvgCharWidth * em * xScale_ / upm))
                            : advances_[static_cast<BYTE>('x')];
    tm.tmMaxCharWidth = static_cast<INT>(maxWidth);

    const double thickness = f->underline_thickness > 0 ? f->underline_thickness : upm / 20;
    lineThickness_ = static_cast<INT>(std::max(1L, Round(thickness * em / upm)));
    // The underline position is the middle of the stroke, negative below the baseline, so half the
    // thickness is taken off to get its top row. The clamp keeps that row inside the cell even
    // when the font places it lower.
    underlineTop_ = static_cast<INT>(
        std::clamp(ascent - Round(f->underline_position * em / upm) - lineThickness_ / 2, 0L,
                   std::max(0L, cell - 1)));
    const double strike =
        os2 != nullptr && os2->yStrikeoutPosition > 0 ? os2->yStrikeoutPosition : winAscent / 3;
    strikeoutTop_ = static_cast<INT>(ascent - Round(strike * em / upm));
    escapement_ = face.Scalable() ? lf.lfEscapement : 0;
  }

  // Each failure returns an empty mask. The size has to be set on every call, since another font
  // sharing the face may have left its own.
  GlyphMask Glyph(BYTE c) const override {
    GlyphMask g;
    FT_Face f = file_->face;
    // Sizes are in 1/64 points, and at 72 dpi a point is a pixel: em 14.32 becomes 916.
    const FT_F26Dot6 height = static_cast<FT_F26Dot6>(std::lround(em_ * 64));
    const FT_F26Dot6 width = static_cast<FT_F26Dot6>(std::lround(em_ * xScale_ * 64));
    // An estimate of twice the em each way is tested before FreeType renders; the real bitmap size
    // is tested again afterwards.
    if (!MaskFits(std::lround(em_ * xScale_ * 2), std::lround(em_ * 2))) return g;
    if (FT_Set_Char_Size(f, width, height, 72, 72) != 0) return g;
    if (FT_Load_Glyph(f, GlyphIndex(c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return g;
    // Slanting works on the outline, so it must come before rendering.
    if (oblique_) FT_GlyphSlot_Oblique(f->glyph);
    if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_MONO) != 0) return g;
    const FT_Bitmap& bm = f->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO || !MaskFits(bm.width, bm.rows)) return g;
    g.left = static_cast<INT>(f->glyph->bitmap_left);
    // bitmap_top counts up from the baseline and the mask counts down from the cell top: ascent 13
    // and bitmap_top 10 give row 3.
    g.top = static_cast<INT>(ascent_ - f->glyph->bitmap_top);
    g.width = static_cast<INT>(bm.width);
    g.height = static_cast<INT>(bm.rows);
    g.bits.assign(static_cast<size_t>(bm.width) * bm.rows, 0);
    const long pitch = std::abs(bm.pitch);
    for (unsigned y = 0; y < bm.rows; ++y) {
      const unsigned char* row = bm.buffer + static_cast<long>(y) * pitch;
      for (unsigned x = 0; x < bm.width; ++x) {
        // Eight pixels share a byte, leftmost in the highest bit: x = 10 is bit 0x20 of byte 1.
        // The mask holds one element per pixel.
        if (row[x >> 3] & (0x80 >> (x & 7))) g.bits[static_cast<size_t>(y) * bm.width + x] = 1;
      }
    }
    return g;
  }

 protected:
  // Tries all 224 x 224 pairs of codes from 0x20 up, so the list comes out ordered by first and
  // then second character. Pairs that round to zero at this size are left out: -76 units of 2048
  // give -1 at em 14.32 but nothing at em 12.
  void LoadKerningPairs(std::vector<KERNINGPAIR>& pairs) const override {
    FT_Face f = file_->face;
    if (!FT_HAS_KERNING(f)) return;
    const double upm = f->units_per_EM > 0 ? f->units_per_EM : 2048;
    for (int a = 0x20; a < 256; ++a) {
      for (int b = 0x20; b < 256; ++b) {
        FT_Vector k{0, 0};
        if (FT_Get_Kerning(f, glyphs_[a], glyphs_[b], FT_KERNING_UNSCALED, &k) != 0) continue;
        long amount = Round(static_cast<double>(k.x) * em_ * xScale_ / upm);
        if (amount == 0) continue;
        KERNINGPAIR pair;
        pair.wFirst = static_cast<WORD>(a);
        pair.wSecond = static_cast<WORD>(b);
        pair.iKernAmount = static_cast<INT>(std::clamp(amount, -32767L, 32767L));
        pairs.push_back(pair);
      }
    }
  }

 private:
  // Control codes and characters without a glyph take the glyph of code 0x80. The test for 0x80
  // ends the recursion after one step; if that code has no glyph either, the result is 0, the
  // font's missing glyph.
  FT_UInt GlyphIndex(BYTE c) const {
    const char32_t u = CharSetToUnicode(charSet_, c);
    FT_UInt index = (c >= 0x20 && u != 0) ? FT_Get_Char_Index(file_->face, u) : 0;
    if (index == 0 && c != 0x80) return GlyphIndex(0x80);
    return index;
  }

  std::shared_ptr<HostFontFile> file_;
  BYTE charSet_;
  bool oblique_;
  FT_UInt glyphs_[256] = {};
  double em_ = 1;
  double xScale_ = 1;
  long ascent_ = 0;
};

}  // namespace

FreeTypeFontProvider::FreeTypeFontProvider(std::shared_ptr<HostFontLibrary> library)
    : library_(std::move(library)) {}

FreeTypeFontProvider::~FreeTypeFontProvider() = default;

std::unique_ptr<FreeTypeFontProvider> FreeTypeFontProvider::Make() {
  auto library = std::make_shared<HostFontLibrary>();
  if (FT_Init_FreeType(&library->ft) != 0) return nullptr;
  library->fc = FcInitLoadConfigAndFonts();
  if (library->fc == nullptr) return nullptr;
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<FreeTypeFontProvider> provider(new FreeTypeFontProvider(library));
  bool any = false;
  for (size_t i = 0; i < provider->Faces().size() && !any; ++i)
    any = !provider->HostFile(i, false, false).empty();
  if (!any) return nullptr;
  return provider;
}

const std::vector<FontFace>& FreeTypeFontProvider::Faces() const { return WindowsFaces(); }

std::string FreeTypeFontProvider::HostFile(size_t face, bool bold, bool italic) const {
  return Find(face, bold, italic).path;
}

// Tries the families in order of preference and returns the first one installed, or an empty path.
// Only the slant of the match is reported back, so that Realize knows whether to slant the glyphs
// itself.
FreeTypeFontProvider::HostMatch FreeTypeFontProvider::Find(size_t face, bool bold,
                                                           bool italic) const {
  if (face >= Faces().size()) return {};
  for (const char* family : HostFamilies(Faces()[face])) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    // fontconfig needs both substitutions before FcFontMatch, to apply its configuration and fill
    // in unset properties.
    FcConfigSubstitute(library_->fc, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(library_->fc, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) continue;
    HostMatch found;
    FcChar8* matchedFamily = nullptr;
    FcChar8* path = nullptr;
    // fontconfig always answers something; only a face of the family asked for will do.
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        SameFaceName(reinterpret_cast<const char*>(matchedFamily), family) &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      int slant = FC_SLANT_ROMAN;
      FcPatternGetInteger(match, FC_SLANT, 0, &slant);
      // The string belongs to the match, so it is copied before the pattern is destroyed.
      found.path = reinterpret_cast<const char*>(path);
      found.slanted = slant != FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
    if (!found.path.empty()) return found;
  }
  return {};
}

// Opened files stay in the map for the provider's lifetime. A failed open is not recorded, so the
// next request for that path tries again.
std::shared_ptr<HostFontFile> FreeTypeFontProvider::Open(const std::string& path) const {
  if (path.empty()) return nullptr;
  auto it = files_.find(path);
  if (it != files_.end()) return it->second;
  auto file = std::make_shared<HostFontFile>();
  file->library = library_;
  if (FT_New_Face(library_->ft, path.c_str(), 0, &file->face) != 0) {
    file->face = nullptr;
    return nullptr;
  }
  // GlyphIndex looks characters up by Unicode value, which needs this charmap.
  FT_Select_Charmap(file->face, FT_ENCODING_UNICODE);
  files_.emplace(path, file);
  return file;
}

std::unique_ptr<RealizedFont> FreeTypeFontProvider::Realize(size_t face, const LOGFONT& lf,
                                                            INT dpi) const {
  if (face >= Faces().size() || dpi <= 0) return nullptr;
  // Weights from 600 up ask for the bold file; 500 still takes the regular one.
  HostMatch match = Find(face, lf.lfWeight >= FW_SEMIBOLD, lf.lfItalic != 0);
  auto file = Open(match.path);
  if (!file) return nullptr;
  // Slanting is synthesised only when the file found is upright; otherwise an italic would lean
  // twice.
  return std::make_unique<FreeTypeFont>(std::move(file), Faces()[face], lf, dpi,
                                        lf.lfItalic != 0 && !match.slanted);
}

std::unique_ptr<FontProvider> MakeFreeTypeFontProvider() { return FreeTypeFontProvider::Make(); }

}  // namespace win16::gdi
