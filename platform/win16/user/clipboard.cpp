// The clipboard of the machine: who has it open, who owns it, its formats in the order they
// were set, delayed rendering, the formats registered by name, and the viewer chain.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "gdi/gdistate.h"
#include "kernel/ansitext.h"
#include "kernel/globalheap.h"
#include "user/clipstate.h"

namespace win16 {

using namespace user;

namespace {

struct Entry {
  UINT format = 0;
  HANDLE data = 0;        // 0: announced, rendered by the owner on demand
  HGLOBAL converted = 0;  // the other text format made from this one
};

struct ClipboardState : MachineState {
  explicit ClipboardState(Machine&) {}
  void OnTaskEnded(HTASK hTask) override {
    if (open && openTask == hTask) open = false;
  }
  bool open = false;
  HWND openWindow = 0;
  HTASK openTask = 0;
  bool changed = false;  // since it was opened: the viewers are told when it closes
  HWND owner = 0;
  UINT rendering = 0;  // the format the owner is asked for now
  std::vector<Entry> entries;
  HWND viewer = 0;
  std::map<std::string, UINT> byName;  // upper-case names
  std::map<UINT, std::string> names;
  UINT next = 0xC000;
};

ClipboardState* Clip() {
  Machine* m = Machine::Current();
  return m != nullptr ? &m->State<ClipboardState>() : nullptr;
}

HTASK CallingTask() {
  Machine* m = Machine::Current();
  return m != nullptr ? m->CurrentTask() : 0;
}

// The clipboard is open for the calling task.
bool OpenHere(const ClipboardState& c) { return c.open && c.openTask == CallingTask(); }

Entry* Find(ClipboardState& c, UINT format) {
  for (Entry& e : c.entries)
    if (e.format == format) return &e;
  return nullptr;
}

bool IsGdiFormat(UINT f) {
  return f == CF_BITMAP || f == CF_DSPBITMAP || f == CF_PALETTE ||
         (f >= CF_GDIOBJFIRST && f <= CF_GDIOBJLAST);
}
bool IsPrivateFormat(UINT f) {
  return (f >= CF_PRIVATEFIRST && f <= CF_PRIVATELAST) || f == CF_OWNERDISPLAY;
}
bool IsPictureFormat(UINT f) { return f == CF_METAFILEPICT || f == CF_DSPMETAFILEPICT; }

// Whether the handle is what the format needs.
bool Fits(UINT format, HANDLE h) {
  if (IsPrivateFormat(format)) return true;
  if (IsGdiFormat(format)) {
    gdi::GdiState* g = gdi::Gdi();
    if (g == nullptr) return false;
    if (format == CF_PALETTE) return g->Find<gdi::PaletteObject>(h) != nullptr;
    if (format == CF_BITMAP || format == CF_DSPBITMAP)
      return g->Find<gdi::BitmapObject>(h) != nullptr;
    return g->Find(h) != nullptr;
  }
  GlobalHeap* heap = GlobalHeap::Current();
  if (heap == nullptr || !heap->Has(h)) return false;
  return !IsPictureFormat(format) || heap->Size(h) >= sizeof(METAFILEPICT);
}

void FreeData(UINT format, HANDLE h) {
  if (h == 0 || IsPrivateFormat(format)) return;
  if (IsGdiFormat(format)) {
    DeleteObject(h);
    return;
  }
  if (IsPictureFormat(format)) {
    // The picture's metafile goes with it; a block that is no metafile (bits a program took
    // with GetMetaFileBits) is freed as the block it is.
    GlobalHeap* heap = GlobalHeap::Current();
    if (const auto* p = static_cast<const METAFILEPICT*>(GlobalLock(h))) {
      HMETAFILE mf = heap != nullptr && heap->Size(h) >= sizeof(METAFILEPICT) ? p->hMF : 0;
      GlobalUnlock(h);
      if (mf != 0 && !DeleteMetaFile(mf) && heap->Has(mf)) GlobalFree(mf);
    }
  }
  GlobalFree(h);
}

void FreeEntry(Entry& e) {
  FreeData(e.format, e.data);
  if (e.converted != 0) GlobalFree(e.converted);
  e.data = 0;
  e.converted = 0;
}

void Own(HANDLE h, UINT format) {
  if (IsGdiFormat(format) || IsPrivateFormat(format)) return;
  if (GlobalHeap* heap = GlobalHeap::Current()) {
    heap->SetOwner(h, 0);
    if (IsPictureFormat(format))
      if (const auto* p = static_cast<const METAFILEPICT*>(GlobalLock(h))) {
        if (heap->Has(p->hMF)) heap->SetOwner(p->hMF, 0);
        GlobalUnlock(h);
      }
  }
}

// The text of a block: up to its first zero, or all of it when it has none.
std::string BlockText(HGLOBAL h) {
  const auto* p = static_cast<const char*>(GlobalLock(h));
  if (p == nullptr) return {};
  DWORD size = GlobalSize(h);
  const void* end = std::memchr(p, 0, size);
  std::string text(p,
                   end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - p) : size);
  GlobalUnlock(h);
  return text;
}

HGLOBAL TextBlock(const std::string& text) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
  auto* p = static_cast<char*>(GlobalLock(h));
  if (p == nullptr) {
    if (h != 0) GlobalFree(h);
    return 0;
  }
  std::memcpy(p, text.c_str(), text.size() + 1);
  GlobalUnlock(h);
  Own(h, CF_TEXT);
  return h;
}

HANDLE Render(ClipboardState& c, UINT format) {
  Entry* e = Find(c, format);
  if (e == nullptr) return 0;
  if (e->data == 0 && IsWindow(c.owner) && c.rendering == 0) {
    c.rendering = format;
    SendMessage(c.owner, WM_RENDERFORMAT, static_cast<WPARAM>(format), 0);
    c.rendering = 0;
    e = Find(c, format);
  }
  return e != nullptr ? e->data : 0;
}

}  // namespace

namespace user {

void ClipboardWindowDestroying(HWND hwnd) {
  ClipboardState* c = Clip();
  if (c == nullptr) return;
  if (c->viewer == hwnd) c->viewer = 0;  // the chain breaks there
  if (c->owner != hwnd) return;
  // What the owner only announced it renders now, or it is lost.
  bool delayed =
      std::any_of(c->entries.begin(), c->entries.end(), [](const Entry& e) { return e.data == 0; });
  if (delayed) SendMessage(hwnd, WM_RENDERALLFORMATS, 0, 0);
  if ((c = Clip()) == nullptr) return;
  std::erase_if(c->entries, [](const Entry& e) { return e.data == 0; });
  c->owner = 0;
}

}  // namespace user

BOOL OpenClipboard(HWND hwnd) {
  ClipboardState* c = Clip();
  if (c == nullptr || (hwnd != 0 && !IsWindow(hwnd))) return FALSE;
  if (c->open) return c->openWindow == hwnd && OpenHere(*c) ? TRUE : FALSE;
  c->open = true;
  c->openWindow = hwnd;
  c->openTask = CallingTask();
  c->changed = false;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState* c = Clip();
  if (c == nullptr || !OpenHere(*c)) return FALSE;
  c->open = false;
  c->openWindow = 0;
  if (c->changed && IsWindow(c->viewer)) SendMessage(c->viewer, WM_DRAWCLIPBOARD, 0, 0);
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState* c = Clip();
  if (c == nullptr || !OpenHere(*c)) return FALSE;
  if (IsWindow(c->owner)) SendMessage(c->owner, WM_DESTROYCLIPBOARD, 0, 0);
  if ((c = Clip()) == nullptr) return FALSE;
  for (Entry& e : c->entries) FreeEntry(e);
  c->entries.clear();
  c->owner = c->openWindow;
  c->changed = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  ClipboardState* c = Clip();
  if (c == nullptr || format == 0) return 0;
  // The owner puts what it is asked for without opening the clipboard.
  bool rendering =
      c->rendering != 0 && IsWindow(c->owner) && GetWindowTask(c->owner) == CallingTask();
  if (!OpenHere(*c) && !rendering) return 0;
  if (data != 0 && !Fits(format, data)) return 0;
  if (data != 0) Own(data, format);
  if (Entry* e = Find(*c, format)) {
    if (e->data != data) FreeEntry(*e);
    e->data = data;
  } else {
    c->entries.push_back(Entry{format, data, 0});
  }
  if (!rendering) c->changed = true;
  return data;
}

HANDLE GetClipboardData(UINT format) {
  ClipboardState* c = Clip();
  if (c == nullptr || !OpenHere(*c)) return 0;
  if (Find(*c, format) != nullptr) return Render(*c, format);
  // The other text format, converted between the ANSI and the OEM code pages.
  UINT other = format == CF_OEMTEXT ? CF_TEXT : format == CF_TEXT ? CF_OEMTEXT : 0;
  if (other == 0 || Find(*c, other) == nullptr) return 0;
  HANDLE source = Render(*c, other);
  Entry* e = Find(*c, other);
  if (source == 0 || e == nullptr) return 0;
  if (e->converted == 0) {
    std::string text = BlockText(source);
    std::string out(text.size(), '\0');
    if (format == CF_OEMTEXT)
      AnsiToOemBuff(text.c_str(), out.data(), static_cast<UINT>(text.size()));
    else
      OemToAnsiBuff(text.c_str(), out.data(), static_cast<UINT>(text.size()));
    e->converted = TextBlock(out);
  }
  return e->converted;
}

UINT EnumClipboardFormats(UINT format) {
  ClipboardState* c = Clip();
  if (c == nullptr || !OpenHere(*c) || c->entries.empty()) return 0;
  if (format == 0) return c->entries.front().format;
  for (size_t i = 0; i + 1 < c->entries.size(); ++i)
    if (c->entries[i].format == format) return c->entries[i + 1].format;
  return 0;
}

INT CountClipboardFormats() {
  ClipboardState* c = Clip();
  return c != nullptr ? static_cast<INT>(c->entries.size()) : 0;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  ClipboardState* c = Clip();
  if (c == nullptr || format == 0) return FALSE;
  if (Find(*c, format) != nullptr) return TRUE;
  if (format == CF_OEMTEXT) return Find(*c, CF_TEXT) != nullptr ? TRUE : FALSE;
  if (format == CF_TEXT) return Find(*c, CF_OEMTEXT) != nullptr ? TRUE : FALSE;
  return FALSE;
}

UINT RegisterClipboardFormat(LPCSTR name) {
  ClipboardState* c = Clip();
  if (c == nullptr || name == nullptr || name[0] == '\0') return 0;
  std::string key = AnsiUpperCopy(name);
  auto it = c->byName.find(key);
  if (it != c->byName.end()) return it->second;
  if (c->next == 0) return 0;  // every id up to 0xFFFF is taken
  UINT id = c->next;
  c->next = static_cast<UINT>(id == 0xFFFF ? 0 : id + 1);
  c->byName.emplace(key, id);
  c->names.emplace(id, name);
  return id;
}

INT GetClipboardFormatName(UINT format, LPSTR buffer, INT cchMax) {
  ClipboardState* c = Clip();
  if (c == nullptr || buffer == nullptr || cchMax <= 0) return 0;
  auto it = c->names.find(format);
  if (it == c->names.end()) return 0;
  return static_cast<INT>(CopyToBuffer(it->second, buffer, static_cast<size_t>(cchMax)));
}

HWND GetClipboardOwner() {
  ClipboardState* c = Clip();
  return c != nullptr && IsWindow(c->owner) ? c->owner : 0;
}

HWND GetOpenClipboardWindow() {
  ClipboardState* c = Clip();
  return c != nullptr && c->open ? c->openWindow : 0;
}

HWND SetClipboardViewer(HWND hwnd) {
  ClipboardState* c = Clip();
  if (c == nullptr || !IsWindow(hwnd)) return 0;
  HWND previous = c->viewer;
  c->viewer = hwnd;
  return previous;
}

HWND GetClipboardViewer() {
  ClipboardState* c = Clip();
  return c != nullptr ? c->viewer : 0;
}

BOOL ChangeClipboardChain(HWND remove, HWND next) {
  ClipboardState* c = Clip();
  if (c == nullptr || c->viewer == 0) return FALSE;
  if (c->viewer == remove) {
    c->viewer = next;
    return TRUE;
  }
  // The first viewer passes the news down the chain it keeps.
  return SendMessage(c->viewer, WM_CHANGECBCHAIN, remove, MAKELPARAM(next, 0)) != 0 ? TRUE : FALSE;
}

}  // namespace win16
