// The object table: handles, stock objects, selection, deletion, GetObject and the census.
#include <cstring>

#include "gdi/gdistate.h"
#include "gdi/geometry.h"
#include "gdi/metafiledc.h"
#include "gdi/statecache.h"
#include "win16/draw.h"

namespace win16::gdi {

namespace {

// The twenty colours that every 8-bit screen keeps, in system palette order.
constexpr COLORREF kStaticColorRefs[kStaticColors] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
    RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};

// The static colours sit at the two ends of the system palette: 0 to 9 keep their index, and the
// rest are pushed to the top. Index 10 lands on kSystemPaletteSize - 10 and index 19 on
// kSystemPaletteSize - 1, so the slots in between stay free of them.
int StaticSlot(int i) { return i < 10 ? i : kSystemPaletteSize - kStaticColors + i; }

struct StockFont {
  INT index;
  INT height;
  INT width;
  INT weight;
  BYTE charSet;
  BYTE pitchAndFamily;
  const char* face;
};

// Raster fonts of a 96-dpi screen. Character sets: 0 ANSI, 255 OEM; pitch and family:
// 0x31 fixed modern, 0x22 variable swiss.
constexpr StockFont kStockFonts[] = {
    {OEM_FIXED_FONT, 12, 8, 400, 255, 0x31, "Terminal"},
    {ANSI_FIXED_FONT, 13, 8, 400, 0, 0x31, "Courier"},
    {ANSI_VAR_FONT, 13, 5, 400, 0, 0x22, "Helv"},
    {SYSTEM_FONT, 16, 7, 700, 0, 0x22, "System"},
    {DEVICE_DEFAULT_FONT, 16, 7, 700, 0, 0x22, "System"},
    {SYSTEM_FIXED_FONT, 15, 8, 400, 0, 0x31, "Fixedsys"},
};

// Leaves the handle for Add to fill in. The stock flag set here makes DeleteObject keep the object
// and lets a stock bitmap sit in several memory DCs at once.
GdiObject Stock(decltype(GdiObject::data) data) {
  GdiObject o;
  o.stock = true;
  o.data = std::move(data);
  return o;
}

BrushObject SolidBrush(COLORREF c, UINT style = BS_SOLID) {
  BrushObject b;
  b.logBrush.lbStyle = style;
  b.logBrush.lbColor = c;
  return b;
}

PenObject SolidPen(COLORREF c, INT style = PS_SOLID) {
  PenObject p;
  p.logPen.lopnStyle = static_cast<UINT>(style);
  p.logPen.lopnColor = c;
  return p;
}

// Answers with a pointer into the DC's own attributes, so Select can read the old handle and write
// the new one through it. Regions have no slot and get null, which Select turns into a 0 answer.
HGDIOBJ* SlotFor(DcAttributes& a, ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Pen: return &a.hPen;
    case ObjectKind::Brush: return &a.hBrush;
    case ObjectKind::Font: return &a.hFont;
    case ObjectKind::Bitmap: return &a.hBitmap;
    case ObjectKind::Palette: return &a.hPalette;
    case ObjectKind::Region: return nullptr;
  }
  return nullptr;
}

}  // namespace

// Replaces zero or negative sizes with defaults, 1024 by 768 at 96 dpi, and reduces the depth to
// two choices: 8 stays 8, while 16 or 32 becomes 24. The stock objects must be made here, since
// NewDc selects several of them into a fresh DC.
GdiState::GdiState(Machine& m) : machine(m) {
  const MachineConfig& config = m.Config();
  screenWidth = config.screenWidth > 0 ? config.screenWidth : 1024;
  screenHeight = config.screenHeight > 0 ? config.screenHeight : 768;
  screenBits = config.screenBitsPerPixel == 8 ? 8 : 24;
  screenDpi = config.screenDpi > 0 ? config.screenDpi : 96;
  screenStride = DibStride(screenWidth, screenBits);
  screenPixels.assign(static_cast<size_t>(screenStride) * static_cast<size_t>(screenHeight), 0);

  systemColors.assign(kSystemPaletteSize, RGBQUAD{});
  for (int i = 0; i < kStaticColors; ++i)
    systemColors[StaticSlot(i)] = ToRgbQuad(kStaticColorRefs[i]);

  // Goes through the Add overload that takes a whole GdiObject, because the other one wraps bare
  // data in a new object and the stock flag would be lost.
  auto addStock = [this](INT index, GdiObject o) { stock[index] = Add(std::move(o)); };
  addStock(WHITE_BRUSH, Stock(SolidBrush(RGB(255, 255, 255))));
  addStock(LTGRAY_BRUSH, Stock(SolidBrush(RGB(192, 192, 192))));
  addStock(GRAY_BRUSH, Stock(SolidBrush(RGB(128, 128, 128))));
  addStock(DKGRAY_BRUSH, Stock(SolidBrush(RGB(64, 64, 64))));
  addStock(BLACK_BRUSH, Stock(SolidBrush(RGB(0, 0, 0))));
  addStock(NULL_BRUSH, Stock(SolidBrush(0, BS_NULL)));
  addStock(WHITE_PEN, Stock(SolidPen(RGB(255, 255, 255))));
  addStock(BLACK_PEN, Stock(SolidPen(RGB(0, 0, 0))));
  addStock(NULL_PEN, Stock(SolidPen(0, PS_NULL)));
  for (const StockFont& f : kStockFonts) {
    FontObject font;
    font.logFont.lfHeight = f.height;
    font.logFont.lfWidth = f.width;
    font.logFont.lfWeight = f.weight;
    font.logFont.lfCharSet = f.charSet;
    font.logFont.lfPitchAndFamily = f.pitchAndFamily;
    std::strncpy(font.logFont.lfFaceName, f.face, LF_FACESIZE - 1);
    addStock(f.index, Stock(std::move(font)));
  }
  PaletteObject palette;
  for (COLORREF c : kStaticColorRefs) {
    palette.entries.push_back({GetRValue(c), GetGValue(c), GetBValue(c), 0});
    palette.systemIndex.push_back(0);
  }
  for (int i = 0; i < kStaticColors; ++i)
    palette.systemIndex[i] = static_cast<uint8_t>(StaticSlot(i));
  addStock(DEFAULT_PALETTE, Stock(std::move(palette)));

  // A memory DC starts out with this bitmap. One pixel needs a single bit, but the row takes two
  // bytes because bitmap rows are padded to 16 bits. The handle goes to stockBitmap, not to the
  // table that GetStockObject reads.
  BitmapObject one;
  one.width = 1;
  one.height = 1;
  one.bitCount = 1;
  one.stride = 2;
  one.bits.assign(2, 0);
  stockBitmap = Add(Stock(std::move(one)));
}

GdiState::~GdiState() { CurrentState<GdiState>::Forget(this); }

GdiState* Gdi() { return CurrentState<GdiState>::Get(); }

HGDIOBJ GdiState::Add(GdiObject object) {
  HANDLE h = handles.NewHandle();
  if (h == 0) return 0;
  object.handle = h;
  handles.Put(h, std::make_unique<GdiObject>(std::move(object)));
  return h;
}

HGDIOBJ GdiState::Add(decltype(GdiObject::data) data) {
  HANDLE h = handles.NewHandle();
  if (h == 0) return 0;
  auto o = std::make_unique<GdiObject>();
  o->handle = h;
  o->data = std::move(data);
  handles.Put(h, std::move(o));
  return h;
}

// The kind and hdc must be set before the selections, as Select checks the kind before it accepts
// a bitmap and hands hdc to Deselect. The handle table owns the Dc; the pointer returned is
// borrowed and ends with the table's entry. Null means that no handle could be had.
Dc* GdiState::NewDc(DcKind kind) {
  HANDLE h = handles.NewHandle();
  if (h == 0) return nullptr;
  auto dc = std::make_unique<Dc>();
  dc->hdc = h;
  dc->kind = kind;
  Dc* raw = dc.get();
  handles.Put(h, std::move(dc));
  Select(*raw, stock[BLACK_PEN]);
  Select(*raw, stock[WHITE_BRUSH]);
  Select(*raw, stock[SYSTEM_FONT]);
  Select(*raw, stock[DEFAULT_PALETTE]);
  if (kind == DcKind::Memory) Select(*raw, stockBitmap);
  return raw;
}

const std::vector<RGBQUAD>* GdiState::TableFor(uint16_t bitCount) const {
  switch (bitCount) {
    case 1: return &MonoColors();
    case 4: return &VgaColors();
    case 8: return &systemColors;
    default: return nullptr;
  }
}

// The surface points into the bitmap's own storage and copies no pixels, so it must not outlive
// the bitmap or a resize of its bits.
Surface GdiState::SurfaceOf(BitmapObject& bm) {
  Surface s;
  s.bits = bm.bits.data();
  s.stride = bm.stride;
  s.width = bm.width;
  s.height = bm.height;
  s.bitCount = bm.bitCount;
  s.colors = TableFor(bm.bitCount);
  s.mono = bm.bitCount == 1;
  return s;
}

Surface GdiState::ScreenSurface() {
  Surface s;
  s.bits = screenPixels.data();
  s.stride = screenStride;
  s.width = screenWidth;
  s.height = screenHeight;
  s.bitCount = screenBits;
  s.colors = TableFor(screenBits);
  return s;
}

// Puts h into the DC slot for its kind and returns the handle that was there; a refusal gives 0.
// With pen A in the slot at count 1 and pen B at 0, selecting B leaves A at 0 and B at 1 and
// returns A. DeleteObject relies on these counts, so a slot must not be changed without them.
HGDIOBJ GdiState::Select(Dc& dc, HGDIOBJ h) {
  GdiObject* o = Find(h);
  if (o == nullptr) return 0;
  HGDIOBJ* slot = SlotFor(dc.a, o->Kind());
  if (slot == nullptr) return 0;
  if (auto* bm = o->As<BitmapObject>()) {
    // Bitmaps go into memory DCs alone, and an ordinary one into a single DC at a time.
    // selectedInto names that DC; stock bitmaps skip the test and are not marked below.
    if (dc.kind != DcKind::Memory) return 0;
    if (!o->stock && bm->selectedInto != 0 && bm->selectedInto != dc.hdc) return 0;
  }
  HGDIOBJ previous = *slot;
  if (previous == h) return previous;
  Deselect(previous, dc.hdc);
  *slot = h;
  ++o->selectCount;
  if (auto* bm = o->As<BitmapObject>(); bm != nullptr && !o->stock) bm->selectedInto = dc.hdc;
  return previous;
}

// The owner mark is cleared only when it names the DC being left, so a call for another DC cannot
// release a bitmap's claim. The count stops at zero.
void GdiState::Deselect(HGDIOBJ h, HDC from) {
  GdiObject* o = Find(h);
  if (o == nullptr) return;
  if (o->selectCount > 0) --o->selectCount;
  if (auto* bm = o->As<BitmapObject>(); bm != nullptr && bm->selectedInto == from) {
    bm->selectedInto = 0;
  }
}

namespace {

// Whether any machine's log was ever switched on: until then every call skips the log at
// once, without looking for its machine.
bool gAnyCallLog = false;

}  // namespace

bool CallLogOn() {
  if (!gAnyCallLog) return false;
  GdiState* g = Gdi();
  return g != nullptr && g->logging;
}

// Writes the name and the numbers with single spaces between, so SelectObject with 5 and 12 adds
// the line "SelectObject 5 12". The logging flag is tested as well as gAnyCallLog, which stays
// true after a log is switched off.
void LogCall(const char* name, std::initializer_list<int64_t> args) {
  if (!gAnyCallLog) return;
  GdiState* g = Gdi();
  if (g == nullptr || !g->logging) return;
  std::string line = name;
  for (int64_t v : args) line += " " + std::to_string(v);
  g->log.push_back(std::move(line));
}

void LogCall(const char* name, std::initializer_list<int64_t> args,
             const std::vector<int64_t>& list) {
  if (!gAnyCallLog) return;
  GdiState* g = Gdi();
  if (g == nullptr || !g->logging) return;
  std::string line = name;
  for (int64_t v : args) line += " " + std::to_string(v);
  for (int64_t v : list) line += " " + std::to_string(v);
  g->log.push_back(std::move(line));
}

}  // namespace win16::gdi

namespace win16 {

using namespace gdi;

HGDIOBJ GetStockObject(INT fnObject) {
  LogCall("GetStockObject", {fnObject});
  GdiState* g = Gdi();
  if (g == nullptr || fnObject < 0 || fnObject >= static_cast<INT>(g->stock.size())) return 0;
  return g->stock[static_cast<size_t>(fnObject)];
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj) {
  LogCall("SelectObject", {hdc, hgdiobj});
  // Called before any check here, so the metafile code gets the handles even when hdc or the
  // object is unknown below.
  meta::SelectObject(hdc, hgdiobj);
  GdiState* g = Gdi();
  Dc* dc = g ? FindDc(hdc) : nullptr;
  GdiObject* o = g ? g->Find(hgdiobj) : nullptr;
  // Palettes go through SelectPalette. A region becomes the clip region, and the answer is
  // the clip's kind instead of a handle.
  if (dc == nullptr || o == nullptr || o->Kind() == ObjectKind::Palette) return 0;
  if (o->Kind() == ObjectKind::Region) return static_cast<HGDIOBJ>(SelectClipRgn(hdc, hgdiobj));
  return g->Select(*dc, hgdiobj);
}

BOOL DeleteObject(HGDIOBJ hgdiobj) {
  LogCall("DeleteObject", {hgdiobj});
  GdiState* g = Gdi();
  GdiObject* o = g ? g->Find(hgdiobj) : nullptr;
  if (o == nullptr) return FALSE;
  if (o->stock) return TRUE;  // harmless, and the object stays
  // An object still selected into a DC would leave the DC drawing with freed state.
  if (o->selectCount > 0) return FALSE;
  if (o->Kind() == ObjectKind::Palette) {
    for (HPALETTE& owner : g->systemOwner) {
      if (owner == hgdiobj) owner = 0;
    }
  }
  meta::ObjectDeleted(hgdiobj);
  g->handles.EraseObject(hgdiobj);
  ++g->deletions;
  return TRUE;
}

// Copies at most cbBuffer bytes and returns how many; a null buffer asks for the full size
// instead. For a palette the answer is its entry count as a WORD, so 20 entries give 2 bytes
// holding 20. Regions, unknown handles and a negative cbBuffer give 0.
INT GetObject(HGDIOBJ hgdiobj, INT cbBuffer, void* lpvObject) {
  GdiState* g = Gdi();
  GdiObject* o = g ? g->Find(hgdiobj) : nullptr;
  if (o == nullptr || cbBuffer < 0) return 0;
  // Declared out here because from may point at bm or count until the memcpy, after the branches
  // have closed.
  BITMAP bm;
  WORD count = 0;
  const void* from = nullptr;
  size_t size = 0;
  if (auto* p = o->As<PenObject>()) {
    from = &p->logPen;
    size = sizeof(LOGPEN);
  } else if (auto* b = o->As<BrushObject>()) {
    from = &b->logBrush;
    size = sizeof(LOGBRUSH);
  } else if (auto* f = o->As<FontObject>()) {
    from = &f->logFont;
    size = sizeof(LOGFONT);
  } else if (auto* bitmap = o->As<BitmapObject>()) {
    bm.bmWidth = static_cast<INT>(bitmap->width);
    bm.bmHeight = static_cast<INT>(bitmap->height);
    bm.bmWidthBytes = static_cast<INT>(bitmap->stride);
    bm.bmPlanes = 1;
    bm.bmBitsPixel = static_cast<BYTE>(bitmap->bitCount);
    from = &bm;
    size = sizeof(BITMAP);
  } else if (auto* palette = o->As<PaletteObject>()) {
    count = static_cast<WORD>(palette->entries.size());
    from = &count;
    size = sizeof(WORD);
  } else {
    return 0;
  }
  if (lpvObject == nullptr) return static_cast<INT>(size);
  size = std::min(size, static_cast<size_t>(cbBuffer));
  std::memcpy(lpvObject, from, size);
  return static_cast<INT>(size);
}

GdiCensus GetGdiCensus() {
  GdiCensus c;
  GdiState* g = Gdi();
  if (g == nullptr) return c;
  const HandleTable& h = g->handles;
  c.pens = h.LiveObjects(ObjectKind::Pen);
  c.brushes = h.LiveObjects(ObjectKind::Brush);
  c.fonts = h.LiveObjects(ObjectKind::Font);
  c.bitmaps = h.LiveObjects(ObjectKind::Bitmap);
  c.palettes = h.LiveObjects(ObjectKind::Palette);
  c.regions = h.LiveObjects(ObjectKind::Region);
  c.dcs = static_cast<int>(h.DcCount());
  return c;
}

// Turning the log off keeps the lines gathered so far; ClearGdiCallLog drops them and leaves
// logging as it was.
void SetGdiCallLog(bool bOn) {
  if (GdiState* g = Gdi()) {
    g->logging = bOn;
    gAnyCallLog = gAnyCallLog || bOn;
  }
}

// The reference follows the live log: later calls add to it and ClearGdiCallLog empties it, so
// copy it to keep a snapshot. Without a current state the answer is an empty static list.
const std::vector<std::string>& GetGdiCallLog() {
  static const std::vector<std::string> none;
  GdiState* g = Gdi();
  return g ? g->log : none;
}

void ClearGdiCallLog() {
  if (GdiState* g = Gdi()) g->log.clear();
}

uint64_t GetGdiRasterWork() { return gdi::RasterWork(); }

}  // namespace win16
