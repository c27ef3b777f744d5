/*
 * Maps a scroll bar with 32-bit positions onto a native bar with a much smaller range.
 * UpdateNative chooses a divisor that squeezes the range into native steps; both conversions
 * between thumb and native position depend on it, so it runs again whenever the range or the
 * visible size changes. Scroll messages reach HandleScrollBarMessage from the window procedure or
 * the registered entry, move the thumb and call the scroll handler, and the moves are summed for
 * the end-scroll call. A handler may delete the bar, so a deletion guard is checked before members
 * are touched again.
 */
#include <algorithm>

#include "app/eventlibrary.h"
#include "app/globaldata.h"
#include "app/resourcepart.h"
#include "app/windowdispatch.h"
#include "app/windowfactory.h"
#include "controls/scrollbar.h"
#include "foundation/brush.h"
#include "foundation/winversion.h"
#include "kutils/keyedtable.h"
#include "win16.h"

namespace {

constexpr const char* kOwnClass = "KNOLESCRBAR";
constexpr int kObjectLong = 4;  // window long 0 holds the program tag
constexpr uint16_t kDragStyle = 0x4000;
// The native bar takes ranges of at most this width.
constexpr int64_t kNativeSpan = 32767;

bool HandleScrollBarMessageEntry(uint16_t nCode, intptr_t lParam) {
  HandleScrollBarMessage(nCode, lParam, nullptr);
  return true;
}

[[maybe_unused]] const bool bRegistered =
    RegisterWindowConstructor(WindowType::ScrollBar, &ConstructControl<ScrollBar>) &&
    (SetScrollBarMessageProc(&HandleScrollBarMessageEntry), true);

// "KNOLESCRBAR" once per task, before the first scroll bar is made: the creation picks the
// class by whether it is there.
Window* WithOwnClass(Window* pParent) {
  // Called from the base initialiser, so the class is registered before Control's constructor
  // runs; the parent is only passed through. A failed RegisterClass leaves the flag unset and the
  // next scroll bar tries again.
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || pGlobal->bOleScrollBarRegistered) return pParent;
  win16::WNDCLASS aClass;
  const uint16_t hInstance = pGlobal->aFoundation.hInstance;
  if (win16::GetClassInfo(hInstance, kOwnClass, &aClass)) {
    pGlobal->bOleScrollBarRegistered = 1;
    return pParent;
  }
  aClass = win16::WNDCLASS{};
  aClass.style = 0;
  aClass.lpfnWndProc = &ScrollBarWindowProc;
  aClass.cbWndExtra = 8;
  aClass.hInstance = hInstance;
  aClass.hCursor = win16::LoadCursor(0, win16::IDC_ARROW);
  aClass.hbrBackground = static_cast<win16::HBRUSH>(win16::COLOR_WINDOW + 1);
  aClass.lpszClassName = kOwnClass;
  if (win16::RegisterClass(&aClass)) pGlobal->bOleScrollBarRegistered = 1;
  return pParent;
}

int32_t Clamp32(int64_t n) {
  return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

}  // namespace

ScrollBar::ScrollBar(Window* pNewParent, uint16_t nNewStyle)
    : Control(WindowType::ScrollBar, WithOwnClass(pNewParent), nNewStyle) {
  Init();
}

ScrollBar::ScrollBar(Window* pNewParent, const ResourceId& rNewResId)
    : Control(WindowType::ScrollBar, WithOwnClass(pNewParent), rNewResId) {
  Init();
  WindowResourcePart aPart(*this);
  uint16_t aWords[6] = {};
  for (uint16_t& rWord : aWords)
    if (!aPart.Short(rWord)) return;
  auto Word = [&](int n) { return static_cast<int32_t>(static_cast<int16_t>(aWords[n])); };
  // The thumb is set last: SetThumbPos clamps to the range and visible size in force, and
  // UpdateNative, which both of those setters run, overwrites the thumb from the native position.
  SetRange(Range{Word(0), Word(1)});
  SetLineSize(Word(4));
  SetPageSize(Word(3));
  SetVisibleSize(Word(5));
  SetThumbPos(Word(2));
}

ScrollBar::~ScrollBar() = default;

void ScrollBar::Init() {
  if (pCreateRecord) {
    bOwnClass = pCreateRecord->bOwnScrollBarClass;
    if (bOwnClass) nBar = pCreateRecord->nOrientation == 0 ? win16::SB_HORZ : win16::SB_VERT;
  }
  bDragMode = (GetStyle() & kDragStyle) ? 1 : 0;
  SetRange(Range{0, 100});
}

void ScrollBar::Scroll() { aScrollHdl.Call(this); }
void ScrollBar::EndScroll() { aEndScrollHdl.Call(this); }

// The highest thumb position. Range 0 to 100 with visible size 10 gives 90; a visible size larger
// than the range gives nMinRange, which the other methods take as nothing to scroll.
int64_t ScrollBar::Top() const {
  return std::max<int64_t>(int64_t{nMaxRange} - nVisibleSize, nMinRange);
}

// The divisor keeps the native range within what the native bar takes, for any 32-bit range.
int32_t ScrollBar::NativeMax() const {
  const int64_t nSpan = Top() - nMinRange;
  return static_cast<int32_t>((nSpan + nDivisor - 1) / nDivisor);
}

// Capped at Top because NativeMax rounds up. For range 0 to 100001 and visible size 0 the divisor
// is 4 and NativeMax is 25001; 25001 * 4 = 100004 comes back as 100001.
int32_t ScrollBar::ThumbOfNative(uint16_t nNative) const {
  if (Top() <= nMinRange) return nMinRange;
  return static_cast<int32_t>(
      std::min<int64_t>(int64_t{nMinRange} + int64_t{nNative} * nDivisor, Top()));
}

// Rounds down: with divisor 4, thumbs 8 to 11 above the minimum share native position 2.
// SetThumbPos has already clamped the thumb, so the difference is not negative.
int32_t ScrollBar::NativeOfThumb(int32_t nThumb) const {
  return static_cast<int32_t>((int64_t{nThumb} - nMinRange) / nDivisor);
}

void ScrollBar::UpdateNative() {
  const int64_t nSpan = int64_t{nMaxRange} - nVisibleSize - nMinRange;
  // Rounded up so that the native range stays within kNativeSpan: a span of 32767 needs 1, a span
  // of 32768 needs 2. It must be set before NativeMax and ThumbOfNative are called below.
  nDivisor =
      nSpan <= 0
          ? 1u
          : static_cast<uint32_t>(std::max<int64_t>(1, (nSpan + kNativeSpan - 1) / kNativeSpan));
  const uint16_t hBar = BarHandle();
  int32_t nNative = 0;
  if (nSpan > 0) {
    if (bOwnClass) {
      win16::EnableScrollBar(hBar, nBar, win16::ESB_ENABLE_BOTH);
    } else if (!IsEnabled()) {
      Enable(true);
    }
    win16::SetScrollRange(hBar, nBar, 0, static_cast<win16::INT>(NativeMax()), win16::TRUE);
    // The thumb is derived again from the native position, so its value can change here without a
    // call to the scroll handler: native 50 with divisor 1 means 60 once the minimum is 10.
    nNative = hBar ? win16::GetScrollPos(hBar, nBar) : 0;
  } else {
    win16::SetScrollPos(hBar, nBar, 0, win16::TRUE);
    if (bOwnClass)
      win16::EnableScrollBar(hBar, nBar, win16::ESB_DISABLE_BOTH);
    else
      Enable(false);
  }
  nThumbPos = ThumbOfNative(static_cast<uint16_t>(std::clamp(nNative, 0, 0xFFFF)));
}

void ScrollBar::SetRange(const Range& rRange) {
  if (rRange == GetRange()) return;
  // Negative limits become 0 and a maximum below the minimum is raised to it, so 50 to 20 is kept
  // as 50 to 50. The -1 marker in SB_THUMBPOSITION relies on the minimum not being negative.
  nMinRange = std::max(rRange.nMin, 0);
  nMaxRange = std::max(std::max(rRange.nMax, 0), nMinRange);
  UpdateNative();
}

void ScrollBar::SetVisibleSize(int32_t nSize) {
  if (nSize == nVisibleSize) return;
  // A negative size becomes the largest one, which leaves no span to scroll, so UpdateNative
  // disables the bar.
  nVisibleSize = nSize < 0 ? INT32_MAX : nSize;
  UpdateNative();
}

int32_t ScrollBar::SetThumbPos(int32_t nPos) {
  if (Top() <= nMinRange) return nThumbPos;
  const auto nNew = static_cast<int32_t>(std::clamp<int64_t>(nPos, nMinRange, Top()));
  if (nNew != nThumbPos) {
    win16::SetScrollPos(BarHandle(), nBar, static_cast<win16::INT>(NativeOfThumb(nNew)),
                        win16::TRUE);
    nThumbPos = nNew;
  }
  return nThumbPos;
}

// A line or page step: the move is kept inside the range and reported as it happened.
void ScrollBar::Step(uint16_t nStepKind, int64_t nNewPos) {
  const int64_t nOld = nThumbPos;
  const int64_t nTop = Top();
  // NativeOfThumb can fall short at the end: in the range 0 to 100001 the last position gives
  // 25000, one less than NativeMax.
  const bool bAtTop =
      (nStepKind == SCROLL_LINEDOWN || nStepKind == SCROLL_PAGEDOWN) && nNewPos >= nTop;
  // With range 0 to 100, visible size 0, thumb 95 and page size 10, the target 105 becomes 100 and
  // the reported move is 5.
  nNewPos = std::clamp<int64_t>(nNewPos, nMinRange, nTop);
  SetThumbPos(static_cast<int32_t>(nNewPos));
  // A step to the end shows the native thumb at the end, whatever the divisor rounds to.
  if (bAtTop && nTop > nMinRange)
    win16::SetScrollPos(BarHandle(), nBar, static_cast<win16::INT>(NativeMax()), win16::TRUE);
  Report(nStepKind, nNewPos - nOld);
}

bool ScrollBar::Report(uint16_t nReportKind, int64_t nMoved) {
  nDelta = static_cast<int32_t>(nMoved);
  nEndDelta = Clamp32(int64_t{nEndDelta} + nDelta);
  nScrollType = nReportKind;
  // The handler may delete this object; false then tells the caller to leave it alone. nScrollType
  // and nDelta describe the move only while the handler runs.
  DeletionGuard aGuard(GetDeletionNotifier());
  Scroll();
  if (aGuard.IsDeleted()) return false;
  nScrollType = SCROLL_DONTKNOW;
  nDelta = 0;
  return true;
}

void HandleScrollBarMessage(uint16_t nCode, intptr_t lParam, ScrollBar* pScrollBar) {
  const auto nNative = static_cast<uint16_t>(lParam & 0xFFFF);
  if (!pScrollBar) {
    const auto hControl = static_cast<uint16_t>((lParam >> 16) & 0xFFFF);
    GlobalData* pGlobal = GetGlobalData();
    if (!hControl || !pGlobal || !pGlobal->pControlTable) return;
    auto* pWindow = static_cast<Window*>(
        pGlobal->pControlTable->Get(win16::GetWindowWord(hControl, win16::GWW_ID)));
    // The table is searched by control id alone, so the handle and the type must match before the
    // cast to ScrollBar.
    if (!pWindow || pWindow->GetWindowHandle() != hControl ||
        pWindow->GetType() != WindowType::ScrollBar)
      return;
    pScrollBar = static_cast<ScrollBar*>(pWindow);
  }
  ScrollBar& r = *pScrollBar;
  // Held in 64 bits so that adding a line or page size near INT32_MAX cannot overflow before Step
  // clamps the result.
  const int64_t nThumb = r.nThumbPos;
  switch (nCode) {
    case win16::SB_LINEUP: r.Step(SCROLL_LINEUP, nThumb - r.nLineSize); break;
    case win16::SB_LINEDOWN: r.Step(SCROLL_LINEDOWN, nThumb + r.nLineSize); break;
    case win16::SB_PAGEUP: r.Step(SCROLL_PAGEUP, nThumb - r.nPageSize); break;
    case win16::SB_PAGEDOWN: r.Step(SCROLL_PAGEDOWN, nThumb + r.nPageSize); break;
    case win16::SB_THUMBTRACK:
      // The native bar moves its thumb by itself while it is dragged.
      if (r.bDragMode) {
        const int32_t nNew = r.ThumbOfNative(nNative);
        r.nThumbPos = nNew;
        r.Report(SCROLL_DRAG, nNew - nThumb);
      }
      break;
    case win16::SB_THUMBPOSITION: {
      const int32_t nNew = r.ThumbOfNative(nNative);
      if (!r.bDragMode) {
        r.SetThumbPos(nNew);
        if (!r.Report(SCROLL_DRAG, nNew - nThumb)) break;
      } else {
        // The steps were reported while dragging; the native bar is brought to the place.
        r.nThumbPos = -1;
      }
      // In drag mode nThumbPos may already equal nNew, and SetThumbPos would then skip the native
      // call; the -1, which no clamped position equals, forces it. With nothing to scroll
      // SetThumbPos hands the -1 back, and the real position is restored here.
      if (r.SetThumbPos(nNew) == -1) r.nThumbPos = nNew;
      break;
    }
    case win16::SB_ENDSCROLL: {
      // EndScroll sees the total as nDelta: three line steps of 1 give 3.
      r.nDelta = r.nEndDelta;
      DeletionGuard aGuard(r.GetDeletionNotifier());
      r.EndScroll();
      if (aGuard.IsDeleted()) break;
      r.nDelta = 0;
      r.nEndDelta = 0;
      break;
    }
    default: break;
  }
  FlushDeferredReleases();
}

intptr_t ScrollBarWindowProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  intptr_t nResult = 0;
  if (PreFilterMessage(hWnd, nMsg, wParam, lParam, nResult)) return nResult;
  GlobalData* pGlobal = GetGlobalData();
  auto* pWindow = reinterpret_cast<Window*>(win16::GetWindowLong(hWnd, kObjectLong));
  switch (nMsg) {
    case win16::WM_CREATE:
      pWindow = pGlobal ? pGlobal->pCreateWindow : nullptr;
      win16::SetWindowLong(hWnd, kObjectLong, reinterpret_cast<intptr_t>(pWindow));
      if (pWindow) pWindow->SetWindowHandle(hWnd);
      break;
    case win16::WM_DESTROY:
      if (pWindow) pWindow->SetWindowHandle(0);
      break;
    case win16::WM_HSCROLL:
    case win16::WM_VSCROLL:
      if (pWindow && pWindow->GetType() == WindowType::ScrollBar)
        HandleScrollBarMessage(wParam, lParam, static_cast<ScrollBar*>(pWindow));
      return 0;
    case kHelpRequestMessage:
      if (pWindow) HandleHelpRequest(*pWindow, wParam, lParam);
      break;
    default:
      // Answers with the object's address when wParam names this program's instance. Testing
      // GetKNWinMsg for 0 keeps an unregistered message from matching message number 0.
      if (pWindow && pGlobal && GetKNWinMsg() && nMsg == GetKNWinMsg() && wParam != 0 &&
          wParam == pGlobal->aFoundation.hInstance)
        return reinterpret_cast<intptr_t>(pWindow);
      break;
  }
  return win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
}

uint16_t IsScrollBarOldLook() { return IsNewLook() ? 0 : 1; }

ScrollBarBox::ScrollBarBox(Window* pNewParent, uint16_t nNewStyle)
    : Window(WindowType::ScrollBarBox, pNewParent, nNewStyle) {
  Init();
}

ScrollBarBox::ScrollBarBox(Window* pNewParent, const ResourceId& rNewResId)
    : Window(WindowType::ScrollBarBox, pNewParent, rNewResId) {
  Init();
}

ScrollBarBox::~ScrollBarBox() = default;

void ScrollBarBox::Init() { SetBackgroundBrush(Brush(Color(COL_SCROLLBAR), BRUSH_SOLID)); }
