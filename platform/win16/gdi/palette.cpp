// Logical palettes and their realisation into the system palette of an 8-bit screen.
#include <algorithm>
#include <cstring>
#include <optional>

#include "gdi/gdistate.h"
#include "gdi/metafiledc.h"

namespace win16::gdi {

namespace {

constexpr size_t kMaxPaletteEntries = 1024;

// Half of the static colours sit at each end of the palette. With 20 of them in 256 slots, that
// means slots 0 to 9 and 246 to 255.
bool IsStaticSlot(size_t slot) {
  return slot < kStaticColors / 2 || slot >= kSystemPaletteSize - kStaticColors / 2;
}

// Owner 0 marks a free slot, except that static slots count as in use whoever owns them.
bool SlotInUse(const GdiState& g, size_t slot) {
  return IsStaticSlot(slot) || g.systemOwner[slot] != 0;
}

bool SlotHolds(const GdiState& g, size_t slot, const PALETTEENTRY& e) {
  const RGBQUAD& q = g.systemColors[slot];
  return q.rgbRed == e.peRed && q.rgbGreen == e.peGreen && q.rgbBlue == e.peBlue;
}

// Maps each entry of the palette to a system slot; answers how many slots took new colours.
UINT Realize(GdiState& g, HPALETTE hpal, PaletteObject& p, bool background) {
  // Clearing an owner frees the slot but leaves its colour in place until another entry takes it.
  // A background palette skips this step, so it gets only the slots that are still free.
  if (!background) {
    // The foreground palette may take every slot that is not static.
    for (HPALETTE& owner : g.systemOwner) {
      if (owner != hpal) owner = 0;
    }
  }
  // The old mapping is kept aside because a reserved entry looks up its former slot there while
  // the new mapping is filled in.
  std::vector<uint8_t> previous = std::move(p.systemIndex);
  p.systemIndex.assign(p.entries.size(), 0);
  UINT changed = 0;
  for (size_t i = 0; i < p.entries.size(); ++i) {
    const PALETTEENTRY& e = p.entries[i];
    if (e.peFlags & PC_EXPLICIT) {
      p.systemIndex[i] = e.peRed;  // the low word names the slot
      continue;
    }
    // These entries skip the search for an equal colour, so they share a slot only when no free
    // one is left.
    const bool own = (e.peFlags & (PC_RESERVED | PC_NOCOLLAPSE)) != 0;
    std::optional<size_t> found;
    if (own) {
      // A reserved entry keeps a slot of its own; again its old one when still held.
      if (i < previous.size() && g.systemOwner[previous[i]] == hpal &&
          SlotHolds(g, previous[i], e)) {
        found = previous[i];
      }
    } else {
      // Slots taken earlier in this loop are searched too, so two equal plain entries end up on
      // one slot and count once in the result.
      for (size_t slot = 0; slot < kSystemPaletteSize && !found; ++slot) {
        if (SlotInUse(g, slot) && SlotHolds(g, slot, e)) found = slot;
      }
    }
    if (!found) {
      // The lowest free slot is taken. Colour and owner are set together, since SlotInUse goes by
      // the owner and SlotHolds by the colour.
      for (size_t slot = 0; slot < kSystemPaletteSize && !found; ++slot) {
        if (SlotInUse(g, slot)) continue;
        g.systemColors[slot] = {e.peBlue, e.peGreen, e.peRed, 0};
        g.systemOwner[slot] = hpal;
        ++changed;
        found = slot;
      }
    }
    if (!found) {
      // The system palette is full: the nearest colour in use.
      int64_t best = INT64_MAX;
      for (size_t slot = 0; slot < kSystemPaletteSize; ++slot) {
        if (!SlotInUse(g, slot)) continue;
        const RGBQUAD& q = g.systemColors[slot];
        const int64_t dr = int64_t{q.rgbRed} - e.peRed, dg = int64_t{q.rgbGreen} - e.peGreen,
                      db = int64_t{q.rgbBlue} - e.peBlue;
        // The squared distance in RGB: entry (10, 20, 30) against slot (13, 16, 30) gives 9 + 16 +
        // 0 = 25. The strict comparison below leaves a tie with the lowest slot.
        const int64_t d = dr * dr + dg * dg + db * db;
        if (d < best) {
          best = d;
          found = slot;
        }
      }
    }
    p.systemIndex[i] = static_cast<uint8_t>(found.value_or(0));
  }
  return changed;
}

}  // namespace

}  // namespace win16::gdi

namespace win16 {

using namespace gdi;

// Answers 0 for a null pointer, a version other than 0x300, or a count of 0 or above the limit.
// The entries are copied, so the caller's record is not needed afterwards. No system slot is taken
// until the palette is realised.
HPALETTE CreatePalette(const LOGPALETTE* lplgpl) {
  LogCall("CreatePalette", {});
  GdiState* g = Gdi();
  if (g == nullptr || lplgpl == nullptr || lplgpl->palVersion != 0x300 ||
      lplgpl->palNumEntries == 0 || lplgpl->palNumEntries > kMaxPaletteEntries) {
    return 0;
  }
  PaletteObject p;
  p.entries.assign(lplgpl->palPalEntry, lplgpl->palPalEntry + lplgpl->palNumEntries);
  return g->Add(std::move(p));
}

// A null buffer asks for the total count, whatever the start. Otherwise the copy is cut at the
// end: 10 entries asked from index 250 of 256 give 6.
UINT GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, PALETTEENTRY* lppe) {
  GdiState* g = Gdi();
  PaletteObject* p = g ? g->Find<PaletteObject>(hpal) : nullptr;
  if (p == nullptr) return 0;
  if (lppe == nullptr) return static_cast<UINT>(p->entries.size());
  if (iStart >= p->entries.size()) return 0;
  const size_t n = std::min<size_t>(cEntries, p->entries.size() - iStart);
  std::copy_n(p->entries.begin() + iStart, n, lppe);
  return static_cast<UINT>(n);
}

// Stock palettes are refused. The range is cut at the palette's end rather than extending it, and
// the answer is the number of entries really replaced.
UINT SetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, const PALETTEENTRY* lppe) {
  LogCall("SetPaletteEntries", {hpal, iStart, cEntries});
  GdiState* g = Gdi();
  GdiObject* o = g ? g->Find(hpal) : nullptr;
  PaletteObject* p = o ? o->As<PaletteObject>() : nullptr;
  if (p == nullptr || o->stock || lppe == nullptr || iStart >= p->entries.size()) return 0;
  const size_t n = std::min<size_t>(cEntries, p->entries.size() - iStart);
  std::copy_n(lppe, n, p->entries.begin() + iStart);
  p->systemIndex.clear();  // shows its new colours once realised again
  return static_cast<UINT>(n);
}

// Changes only what the DC refers to; the system palette stays as it is until RealizePalette,
// which reads the background flag stored here. The metafile call comes first because it works from
// the handle alone, before the DC lookup can fail.
HPALETTE SelectPalette(HDC hdc, HPALETTE hpal, BOOL bForceBackground) {
  LogCall("SelectPalette", {hdc, hpal, bForceBackground});
  meta::SelectPalette(hdc, hpal);
  GdiState* g = Gdi();
  Dc* dc = FindDc(hdc);
  if (dc == nullptr || g->Find<PaletteObject>(hpal) == nullptr) return 0;
  HPALETTE previous = g->Select(*dc, hpal);
  dc->a.paletteBackground = bForceBackground != FALSE;
  return previous;
}

// Answers the number of system slots given new colours, so 0 can mean that every entry found a
// match as well as that nothing was done.
UINT RealizePalette(HDC hdc) {
  LogCall("RealizePalette", {hdc});
  if (meta::Params(hdc, META_REALIZEPALETTE, {})) return 0;  // a metafile has no system palette
  GdiState* g = Gdi();
  Dc* dc = FindDc(hdc);
  if (dc == nullptr || !g->HasPalette()) return 0;
  GdiObject* o = g->Find(dc->a.hPalette);
  PaletteObject* p = o ? o->As<PaletteObject>() : nullptr;
  if (p == nullptr || o->stock) return 0;  // the static colours are always there
  return Realize(*g, dc->a.hPalette, *p, dc->a.paletteBackground);
}

COLORREF GetNearestColor(HDC hdc, COLORREF crColor) {
  Dc* dc = FindDc(hdc);
  return dc ? NearestColor(*dc, crColor) : CLR_INVALID;
}

// The table keeps the order of the palette, so the index found in it is the palette's own. The
// mask drops the type byte of the colour: 0x02FF0000 is looked up as 0x00FF0000. A handle that is
// no palette answers 0, which is also a valid index.
UINT GetNearestPaletteIndex(HPALETTE hpal, COLORREF crColor) {
  GdiState* g = Gdi();
  PaletteObject* p = g ? g->Find<PaletteObject>(hpal) : nullptr;
  if (p == nullptr) return 0;
  std::vector<RGBQUAD> table;
  for (const PALETTEENTRY& e : p->entries) table.push_back({e.peBlue, e.peGreen, e.peRed, 0});
  return static_cast<UINT>(NearestIndex(table, crColor & 0x00FFFFFFu));
}

UINT GetSystemPaletteEntries(HDC hdc, UINT iStart, UINT cEntries, PALETTEENTRY* lppe) {
  GdiState* g = Gdi();
  if (FindDc(hdc) == nullptr || !g->HasPalette()) return 0;
  if (lppe == nullptr) return kSystemPaletteSize;
  if (iStart >= kSystemPaletteSize) return 0;
  const size_t n = std::min<size_t>(cEntries, kSystemPaletteSize - iStart);
  for (size_t i = 0; i < n; ++i) {
    const RGBQUAD& q = g->systemColors[iStart + i];
    // The fields change order here: RGBQUAD starts with blue, PALETTEENTRY with red. The flags go
    // out as 0.
    lppe[i] = {q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
  }
  return static_cast<UINT>(n);
}

}  // namespace win16
