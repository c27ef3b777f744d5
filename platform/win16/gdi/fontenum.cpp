/*
 * Walks a provider's faces and hands a description of each font to a callback. VisitFonts selects
 * the faces, AddFace the sizes or styles of each, and Describe realises one font to obtain its
 * metrics. A false from the callback travels back through AddFace and ends the walk.
 * EnumerateFonts runs the same walk with a callback that collects every entry.
 */
#include "gdi/fontenum.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "gdi/fontcatalog.h"

namespace win16::gdi {

namespace {

// Cuts the text so that the terminator fits: a 32-byte buffer takes at most 31 characters. `size`
// must not be 0, or `size - 1` would wrap round.
void CopyName(char* to, size_t size, std::string_view from) {
  const size_t n = from.size() < size ? from.size() : size - 1;
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

EnumeratedFont Describe(const FontProvider& provider, size_t index, INT height, INT weight,
                        bool italic, const std::string& style, INT dpi) {
  const FontFace& face = provider.Faces()[index];
  LOGFONT request;
  request.lfHeight = height;
  request.lfWeight = weight;
  request.lfItalic = italic ? 1 : 0;
  CopyName(request.lfFaceName, sizeof request.lfFaceName, face.name);
  EnumeratedFont e;
  std::unique_ptr<RealizedFont> font = provider.Realize(index, request, dpi);
  // The cast assigns only the TEXTMETRIC part and leaves the ntm fields alone. If the face cannot
  // be realised, the entry is still returned, with its metrics at their initial values.
  if (font) static_cast<TEXTMETRIC&>(e.ntm) = font->Metrics();
  const TEXTMETRIC& tm = e.ntm;
  LOGFONT& lf = e.elf.elfLogFont;
  lf.lfHeight = tm.tmHeight;
  lf.lfWidth = tm.tmAveCharWidth;
  lf.lfWeight = tm.tmWeight;
  lf.lfItalic = tm.tmItalic;
  lf.lfCharSet = face.charSet;
  lf.lfOutPrecision = face.Scalable() ? OUT_STROKE_PRECIS : OUT_STRING_PRECIS;
  lf.lfClipPrecision = CLIP_STROKE_PRECIS;
  lf.lfQuality = face.Scalable() ? DRAFT_QUALITY : PROOF_QUALITY;
  lf.lfPitchAndFamily = face.pitchAndFamily;
  CopyName(lf.lfFaceName, sizeof lf.lfFaceName, face.name);
  std::string full = face.name;
  // The full name leaves out "Regular" but adds other styles, as in "Arial Bold"; elfStyle keeps
  // the style either way.
  if (!style.empty() && style != "Regular") full += " " + style;
  CopyName(e.elf.elfFullName, sizeof e.elf.elfFullName, full);
  CopyName(e.elf.elfStyle, sizeof e.elf.elfStyle, style);
  if (face.technology == FontTechnology::TrueType) {
    e.fontType = TRUETYPE_FONTTYPE;
    e.ntm.ntmSizeEM = static_cast<UINT>(kEnumEmHeight);
    e.ntm.ntmCellHeight = static_cast<UINT>(tm.tmHeight);
    e.ntm.ntmAvgWidth = static_cast<UINT>(tm.tmAveCharWidth);
  } else if (face.technology == FontTechnology::Raster) {
    e.fontType = RASTER_FONTTYPE;
  }
  if (italic) e.ntm.ntmFlags |= NTM_ITALIC;
  if (weight >= FW_BOLD) e.ntm.ntmFlags |= NTM_BOLD;
  // Regular is flagged only when neither of the other two flags applies, while bold and italic can
  // be set together.
  if (!italic && weight < FW_BOLD) e.ntm.ntmFlags |= NTM_REGULAR;
  return e;
}

// False when the visit stopped.
bool AddFace(const FontVisit& visit, const FontProvider& provider, size_t index, INT dpi,
             bool allStyles) {
  const FontFace& face = provider.Faces()[index];
  auto add = [&](INT height, INT weight, bool italic, const std::string& style) {
    EnumeratedFont e = Describe(provider, index, height, weight, italic, style, dpi);
    return visit(e);
  };
  // Raster cells are passed as positive heights, meaning cell heights. Without `allStyles` only
  // the first, smallest cell is reported.
  if (!face.Scalable()) {
    for (INT cell : RasterCells(face, dpi)) {
      if (!add(cell, FW_NORMAL, false, {})) return false;
      if (!allStyles) break;
    }
    return true;
  }
  // The negative height asks for a character height, so the em rather than the cell measures
  // kEnumEmHeight.
  if (face.styles.empty()) return add(-kEnumEmHeight, FW_NORMAL, false, {});
  for (const FontStyle& s : face.styles) {
    if (!add(-kEnumEmHeight, s.weight, s.italic, s.name)) return false;
    if (!allStyles) break;
  }
  return true;
}

}  // namespace

// A name that matches no face visits nothing and still returns true. Substitutes are not
// consulted, so "Helv" finds only a face of exactly that name.
bool VisitFonts(const FontProvider& provider, const char* face, INT dpi, const FontVisit& visit) {
  const auto& faces = provider.Faces();
  if (face == nullptr || *face == '\0') {
    for (size_t i = 0; i < faces.size(); ++i) {
      if (!AddFace(visit, provider, i, dpi, false)) return false;
    }
    return true;
  }
  const std::string_view name(face, strnlen(face, LF_FACESIZE));
  for (size_t i = 0; i < faces.size(); ++i) {
    // The loop goes on after a match, so faces sharing a name are all visited.
    if (SameFaceName(faces[i].name, name) && !AddFace(visit, provider, i, dpi, true)) return false;
  }
  return true;
}

std::vector<EnumeratedFont> EnumerateFonts(const FontProvider& provider, const char* face,
                                           INT dpi) {
  std::vector<EnumeratedFont> out;
  VisitFonts(provider, face, dpi, [&](EnumeratedFont& e) {
    out.push_back(e);
    return true;
  });
  return out;
}

}  // namespace win16::gdi
