// The system's metrics and keyboard facts, read once at start and again when WIN.INI or the
// system settings change, so that windows, menus and floating windows read them here instead
// of asking the system each time; the application's settings record; and the small window
// helpers the dispatch and the window classes share.
#pragma once

#include <cstdint>

#include "kutils/rectangle.h"

struct SystemLook {
  uint16_t nDoubleClickTime;
  uint16_t nDoubleClickX, nDoubleClickY;
  uint16_t nDragX, nDragY;  // the double-click distances, 2 where they are 0
  uint16_t nScreenWidth, nScreenHeight;
  uint16_t aWorkArea[4];  // left, top, right, bottom
  uint16_t nMenuHeight;
  uint16_t nFrameX, nFrameY;
  uint16_t nDialogFrameX, nDialogFrameY;
  uint16_t nCaptionHeight;
  uint16_t nBorderX, nBorderY;
  uint16_t nFloatFrameX, nFloatFrameY;
  uint16_t nSmallCaptionHeight;
  uint16_t nTitleButtonX, nTitleButtonY;
  uint16_t nCornerX, nCornerY;
  uint16_t nMouseButtons;
  uint16_t nMenuItemsPerColumn;
  uint16_t nOemCharSet;
  uint16_t nScreenDpiX, nScreenDpiY;
};

// The values read last (all 0 before the library start).
const SystemLook& GetSystemLook();
// Reads the system's values, then makes sure of the settings record.
void ReadSystemLook();

// The settings record: three words, each 0x80000000 at first. While bit 31 of the first
// word is set, its bit 0 says that the system colours allow no 3D look.
struct SettingsRecord {
  uint32_t aWords[3];
};
constexpr uint32_t SETTINGS_DEFAULT = 0x80000000;
constexpr uint32_t SETTINGS_NO3D = 0x00000001;
// First word: splitters and split bars move the panes while they are dragged.
constexpr uint32_t SETTINGS_DRAGFULL = 0x00000004;
// Makes the record when it is missing (it stays missing without memory) and applies the
// rule of bit 0.
void EnsureSettings();

// RedrawWindowTree flags.
constexpr uint16_t REDRAW_NOINVALIDATE = 0x01;
constexpr uint16_t REDRAW_NOCHILDREN = 0x02;
constexpr uint16_t REDRAW_ERASE = 0x04;
constexpr uint16_t REDRAW_FRAME = 0x08;
constexpr uint16_t REDRAW_UPDATE = 0x10;
// Invalidates a window and its children (all but hExcept), redraws bordered frames and updates.
void RedrawWindowTree(uint16_t hWnd, uint16_t nFlags, uint16_t hExcept);
// The window that answers for a native window: a combo box for its edit, the main window for
// the MDI client.
uint16_t ResolveObjectWindow(uint16_t hWnd);

// Tracking rectangle styles: the low bits choose the drawing (a patterned three-pixel frame,
// a patterned filling, else a focus rectangle); from TRACK_CLIP on a clip rectangle is obeyed.
constexpr uint16_t TRACK_PATTERNFRAME = 2;
constexpr uint16_t TRACK_PATTERNFILL = 3;
constexpr uint16_t TRACK_CLIP = 0x4000;
// XOR-draws a tracking rectangle (native edges: right and bottom lie outside) on the DC;
// drawing it twice restores the DC's pixels.
void DrawTrackRect(uint16_t hDC, const Rectangle& rRect, uint16_t nStyle, const Rectangle* pClip);
// A tracking rectangle on the whole screen (inclusive edges), shown while the calls are
// nested; an unchanged rectangle and style draw nothing, the last end erases it.
void BeginScreenTracking();
void ShowScreenTrackRect(const Rectangle& rRect, uint16_t nStyle);
void EndScreenTracking();

// A native window takes another's place: its text, its window rectangle and its children
// without owner (at most 256), in their z-order. For a dialog made first as a plain window and
// shown as a native dialog.
void AdoptWindow(uint16_t hNew, uint16_t hOld);
