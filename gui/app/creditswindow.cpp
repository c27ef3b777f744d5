/*
 * Watches the keyboard for two words typed with Shift and Ctrl held, and opens a window that
 * scrolls lines of text upwards. Each timer step moves the origin of the map mode by one pixel,
 * shifts the contents and starts the timer again. When the text has left the top, or the user
 * closes the window, OnClose hides it and posts an event in which the window deletes itself.
 */
#include "app/creditswindow.h"

#include <cstring>
#include <new>

#include "app/appevent.h"
#include "app/application.h"
#include "app/keycode.h"
#include "foundation/font.h"
#include "foundation/mapmode.h"
#include "kutils/fraction.h"

namespace {

constexpr uint32_t kStepMs = 30;
constexpr int32_t kHeight = 270;
constexpr int32_t kMargin = 40;
constexpr int32_t kLineGap = 3;

// The lines of each variant; an empty text ends a table.
const char* const aLinesOfWord[] = {
    "inconsistency?!?",
    "",
    " ",
    "Every window knows its parent,",
    "every parent its children,",
    "and every message its way.",
    " ",
    "Most of the time.",
    "",
};
const char* const aLinesOfName[] = {
    "Kenvira",
    "The class library",
    " ",
    "Windows, dialogs and events",
    "Graphics, printing and metafiles",
    "Controls and standard windows",
    "Resources, help and sound",
    " ",
    "Thanks to everyone who tested,",
    "reported and waited.",
    "",
};

const char* const* LinesOf(bool bVariant) { return bVariant ? aLinesOfWord : aLinesOfName; }

// The watcher: one for the whole library, as the keyboard is.
struct KeyWatcher {
  char aTyped[9] = {};
  uint16_t nCount = 0;
};
KeyWatcher aWatcher;

constexpr char kShortWord[] = "QJXRW";
constexpr char kLongWord[] = "BLUMQANT";

void OpenCredits(bool bVariant) {
  // The window lives until it deletes itself.
  static_cast<void>(new (std::nothrow) CreditsWindow(Application::GetMainWindow(), bVariant));
}

}  // namespace

void WatchCreditsKeys(const KeyCode& rKeyCode) {
  constexpr uint16_t kBoth = KEY_SHIFT | KEY_CTRL;
  // A key without both modifiers starts the word over.
  if ((rKeyCode.GetFullCode() & kBoth) != kBoth) {
    aWatcher.nCount = 0;
    return;
  }
  // The low byte of the code counts from 'A', so 1 stores 'B'. The index stays below 8, because
  // the count is reset at eight keys at the latest.
  aWatcher.aTyped[aWatcher.nCount++] = static_cast<char>('A' + (rKeyCode.GetFullCode() & 0xFF));
  if (aWatcher.nCount == 5 && std::memcmp(aWatcher.aTyped, kShortWord, 5) == 0) {
    aWatcher.nCount = 0;
    OpenCredits(true);
  } else if (aWatcher.nCount == 8) {
    // The window of keys does not slide: one stray key before the short word puts its end at the
    // sixth key, where nothing is compared.
    aWatcher.nCount = 0;
    if (std::memcmp(aWatcher.aTyped, kLongWord, 8) == 0) OpenCredits(false);
  }
}

CreditsWindow::CreditsWindow(Window* pNewParent, bool bNewVariant)
    : ModelessDialog(pNewParent, WB_MOVEABLE | WB_CLOSEABLE), bVariant(bNewVariant ? 1 : 0) {
  SetText(String(bVariant ? "inconsistency?!?"
                          : "\xDC"
                            "ber Kenvira"));
  const Point aAt(70, 70);
  SetPosition(pNewParent ? pNewParent->OutputToScreen(aAt) : aAt);
  int32_t nWidest = 0;
  for (const char* const* p = LinesOf(bVariant); **p; ++p) {
    const int32_t nLineWidth = GetTextSize(String(*p)).Width();
    if (nLineWidth > nWidest) nWidest = nLineWidth;
  }
  SetOutputSize(Size(nWidest + kMargin, kHeight));
  // The first line starts just below the visible area, since this value is the y origin of the
  // text.
  nScrollPos = GetOutputSizePixel().Height();
  SetScrollOrigin();
  Font aTransparent = GetFont();
  aTransparent.SetTransparent(true);
  SetFont(aTransparent);
  Show();
  aScrollTimer.SetTimeoutHdl(Link::Create<&CreditsWindow::ScrollStep>(this));
  aScrollTimer.SetTimeout(kStepMs);
  aScrollTimer.Start();
}

CreditsWindow::~CreditsWindow() {
  aScrollTimer.Stop();
  // An event still pending would otherwise call Delete on a destroyed window.
  if (pDeleteEvent) Application::RemoveUserEvent(pDeleteEvent);
}

void CreditsWindow::SetScrollOrigin() {
  SetMapMode(MapMode(MAP_PIXEL, Point(0, nScrollPos), Fraction(1, 1), Fraction(1, 1)));
}

void CreditsWindow::Paint(const Rectangle& rRect) {
  const int32_t nWide = GetOutputSizePixel().Width();
  int32_t nLineY = 0;
  for (const char* const* p = LinesOf(bVariant != 0); **p; ++p) {
    const String aLine(*p);
    const Size aSize = GetTextSize(aLine);
    const Point aAt(nWide / 2 - aSize.Width() / 2, nLineY);
    if (Rectangle(aAt, aSize).IsOver(rRect)) DrawText(aAt, aLine);
    nLineY += aSize.Height() + kLineGap;
  }
  // ScrollStep compares its position with this height to find the end: at a height of 150 it
  // closes once nScrollPos reaches -151.
  nTextHeight = nLineY - 4;
}

void CreditsWindow::Move() {
  Invalidate();
  Update();
}

int32_t CreditsWindow::ScrollStep(Timer*) {
  if (bClosing) return 0;
  --nScrollPos;
  // The origin must move before Scroll and Update, so that the uncovered strip is painted in its
  // new place.
  SetScrollOrigin();
  Scroll(0, -1);
  Update();
  // Once the last line has left the top.
  if (-nScrollPos > nTextHeight)
    OnClose();
  else
    aScrollTimer.Start();
  return 0;
}

bool CreditsWindow::OnClose() {
  aScrollTimer.Stop();
  Hide();
  if (!bClosing) {
    bClosing = 1;
    // Deletion waits for a posted event because ScrollStep, running on this object, also calls
    // OnClose. bClosing keeps a second call from posting another event.
    pDeleteEvent = Application::PostUserEventLink(Link(this, &CreditsWindow::Delete), 0);
  }
  return true;
}

int32_t CreditsWindow::Delete(void* pWindow, void*) {
  auto* pThis = static_cast<CreditsWindow*>(pWindow);
  // Cleared first, so that the destructor does not try to remove the event being handled.
  pThis->pDeleteEvent = nullptr;
  delete pThis;
  return 0;
}
