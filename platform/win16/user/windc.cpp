// Window DCs: GetDC, GetWindowDC, ReleaseDC, and the visible area of a window on the screen.
// A window draws on the screen only where neither a window above it nor (with the clip styles)
// a sibling or child covers it.
#include <algorithm>
#include <memory>

#include "gdi/dc.h"
#include "gdi/drawdc.h"
#include "user/userstate.h"

namespace win16 {

using namespace user;

namespace {

void SubtractVisibleAbove(UserState& s, const Wnd& parent, HWND self, RectSet& area) {
  for (HWND h : parent.children) {
    if (h == self) break;  // the ones after are beneath
    Wnd* o = FindWnd(s, h);
    if (o != nullptr && (o->style & WS_VISIBLE) != 0) area.Subtract(ScreenWindowRect(*o));
  }
}

}  // namespace

namespace user {

gdi::Region ToRegion(const RectSet& area) {
  gdi::Region r;
  for (const RECT& a : area.Rects())
    r = gdi::Region::Combine(r, gdi::Region::FromBox(a.left, a.top, a.right, a.bottom),
                             gdi::RegionOp::Or);
  return r;
}

RectSet FromRegion(const gdi::Region& region) {
  RectSet area;
  for (const gdi::Band& b : region.Bands())
    for (const gdi::Span& sp : b.spans)
      area.Add(RECT{static_cast<INT>(sp.left), static_cast<INT>(b.top), static_cast<INT>(sp.right),
                    static_cast<INT>(b.bottom)});
  return area;
}

RectSet VisibleArea(Wnd& w, bool client) {
  UserState& s = *State();
  RectSet area;
  if (!ReallyVisible(w)) return area;
  area.Add(client ? ScreenClientRect(w) : ScreenWindowRect(w));
  // Ancestors' client areas bound it; siblings above cut it where clipping is asked for
  // (top-level windows always clip each other).
  const Wnd* cur = &w;
  while (cur->hwnd != s.desktop) {
    Wnd* parent = FindWnd(s, cur->parent);
    if (parent == nullptr) break;
    area.Intersect(ScreenClientRect(*parent));
    if ((cur->style & WS_CLIPSIBLINGS) != 0 || parent->hwnd == s.desktop)
      SubtractVisibleAbove(s, *parent, cur->hwnd, area);
    cur = parent;
  }
  if ((w.style & WS_CLIPCHILDREN) != 0)
    for (HWND h : w.children)
      if (Wnd* c = FindWnd(s, h); c != nullptr && (c->style & WS_VISIBLE) != 0)
        area.Subtract(ScreenWindowRect(*c));
  return area;
}

namespace {

// Points a screen DC at the window's visible area (cut to `limit`).
void Aim(gdi::Dc& dc, Wnd& w, bool client, const RectSet* limit) {
  RectSet area = VisibleArea(w, client);
  if (limit != nullptr) {
    RectSet cut;
    for (const RECT& a : area.Rects())
      for (const RECT& b : limit->Rects()) cut.Add(RectIntersect(a, b));
    area = cut;
  }
  RECT origin = client ? ScreenClientRect(w) : ScreenWindowRect(w);
  dc.origin = POINT{origin.left, origin.top};
  dc.visRect = area.Bounds();  // an empty area still gives a DC, which draws nothing
  dc.visRgn =
      area.Rects().size() > 1 ? std::make_shared<const gdi::Region>(ToRegion(area)) : nullptr;
}

}  // namespace

HDC WindowDC(Wnd& w, bool client, const RectSet* limit) {
  HDC hdc = gdi::CreateScreenDC(POINT{}, nullptr);
  if (gdi::Dc* dc = gdi::FindDc(hdc)) Aim(*dc, w, client, limit);
  return hdc;
}

HDC ClientDC(Wnd& w, const RectSet* limit) {
  UINT style = w.cls != nullptr ? w.cls->style : 0;
  HDC* slot = (style & CS_OWNDC) != 0     ? &w.ownDc
              : (style & CS_CLASSDC) != 0 ? &w.cls->classDc
                                          : nullptr;
  if (slot == nullptr) return WindowDC(w, true, limit);
  if (gdi::FindDc(*slot) == nullptr) *slot = gdi::CreateScreenDC(POINT{}, nullptr);
  if (gdi::Dc* dc = gdi::FindDc(*slot)) Aim(*dc, w, true, limit);
  return *slot;
}

bool IsOwnedDC(HDC hdc) {
  UserState* s = State();
  if (s == nullptr || hdc == 0) return false;
  for (const WndClass& c : s->classes)
    if (c.classDc == hdc) return true;
  for (const auto& [h, w] : s->windows)
    if (w->ownDc == hdc) return true;
  return false;
}

}  // namespace user

HDC GetDC(HWND hwnd) {
  UserState* s = State();
  if (s == nullptr) return 0;
  if (hwnd == 0) return gdi::CreateScreenDC(POINT{0, 0}, nullptr);
  Wnd* w = FindWnd(*s, hwnd);
  return w != nullptr ? ClientDC(*w, nullptr) : 0;
}

HDC GetWindowDC(HWND hwnd) {
  UserState* s = State();
  if (s == nullptr) return 0;
  if (hwnd == 0) return gdi::CreateScreenDC(POINT{0, 0}, nullptr);
  Wnd* w = FindWnd(*s, hwnd);
  return w != nullptr ? WindowDC(*w, false, nullptr) : 0;
}

INT ReleaseDC(HWND, HDC hdc) {
  gdi::Dc* dc = gdi::FindDc(hdc);
  if (dc == nullptr || dc->kind != gdi::DcKind::Screen) return 0;
  if (IsOwnedDC(hdc)) return 1;  // stays with its window or class
  return DeleteDC(hdc) ? 1 : 0;
}

}  // namespace win16
