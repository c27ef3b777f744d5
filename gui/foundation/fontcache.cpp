/*
 * Hands out native fonts on request. Acquire turns a Font into the native fields it needs, looks
 * for an entry with the same fields and creates one if there is none; Release gives an entry back
 * to the list, which frees entries through Destroy. Colours, outline, shadow and kerning are not
 * part of the request, so fonts differing in them alone share an entry.
 */
#include "fontcache.h"

#include <new>

#include "nativeobjectdevice.h"

namespace {

// The native fields a font asks for.
FontCacheEntry RequestOf(const NativeObjectDevice* pDevice, const Font& rFont) {
  FontCacheEntry a;
  // Without a device the font's size is taken as device units.
  Size aSize = pDevice ? pDevice->LogicSizeToDevice(rFont.GetSize()) : rFont.GetSize();
  a.nWidth = aSize.Width();
  a.nHeight = aSize.Height();
  a.aName = rFont.GetName();
  a.nCharSet = rFont.GetCharSet();
  a.nFamily = rFont.GetFamily();
  a.nPitch = rFont.GetPitch();
  a.nWeight = rFont.GetWeight();
  a.nCharOrientation = rFont.GetCharOrientation();
  a.nOrientation = rFont.GetOrientation();
  a.bItalic = rFont.GetItalic() != 0;
  uint16_t nUnder = rFont.GetUnderline();
  uint16_t nStrike = rFont.GetStrikeout();
  bool bWordLine = rFont.IsWordLineMode();
  // Turned text has plain lines only, drawn by GDI.
  if (a.nOrientation != 0 || a.nCharOrientation != 0) {
    bWordLine = false;
    nUnder = nUnder ? FONTLINE_SINGLE : FONTLINE_NONE;
    nStrike = nStrike ? FONTLINE_SINGLE : FONTLINE_NONE;
  }
  // Without lines the flags stay 0, so word-line mode alone makes no separate entry.
  if (nUnder == FONTLINE_NONE && nStrike == FONTLINE_NONE) {
  } else if (bWordLine) {
    a.bSelfLines = 1;
  } else {
    a.bUnderline = nUnder == FONTLINE_SINGLE;
    a.bStrikeout = nStrike == FONTLINE_SINGLE;
    // Double underline with single strikeout gives bUnderline 0, bStrikeout 1 and bSelfLines 1.
    a.bSelfLines = nUnder > FONTLINE_SINGLE || nStrike > FONTLINE_SINGLE;
  }
  return a;
}

// Compares what RequestOf fills in; handle, use count and link are left out, as they differ
// between request and entry.
bool SameKey(const FontCacheEntry& a, const FontCacheEntry& b) {
  return a.nWidth == b.nWidth && a.nHeight == b.nHeight && a.nWeight == b.nWeight &&
         a.bItalic == b.bItalic && a.bUnderline == b.bUnderline && a.bStrikeout == b.bStrikeout &&
         a.bSelfLines == b.bSelfLines && a.aName.Equals(b.aName) && a.nCharSet == b.nCharSet &&
         a.nFamily == b.nFamily && a.nPitch == b.nPitch &&
         a.nCharOrientation == b.nCharOrientation && a.nOrientation == b.nOrientation;
}

}  // namespace

FontCacheEntry* FontCache::Acquire(const NativeObjectDevice* pDevice, const Font& rFont) {
  FontCacheEntry aRequest = RequestOf(pDevice, rFont);
  if (FontCacheEntry* p = aList.Take([&](const FontCacheEntry& r) { return SameKey(r, aRequest); }))
    return p;
  FontCacheEntry* p = new (std::nothrow) FontCacheEntry(aRequest);
  if (!p) return nullptr;
  CreateNative(*p, pDevice && pDevice->IsPrinter());
  // Without its native font an entry is no use (see BrushCache::Acquire).
  if (!p->hFont) {
    // Not in the list yet, so it is destroyed directly.
    Destroy(p);
    return nullptr;
  }
  aList.Insert(p);
  return p;
}

void FontCache::Destroy(FontCacheEntry* pEntry) {
  DeleteNative(*pEntry);
  delete pEntry;
}

void FontCache::Release(FontCacheEntry* pEntry) { aList.Release(pEntry, &Destroy); }

void FontCache::Clear() { aList.Clear(&Destroy); }
