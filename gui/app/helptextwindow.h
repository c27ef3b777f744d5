// The small top-level window of quick help (a yellow box with one line) and balloons (a
// rounded box with a tail, the text wrapped over up to 49 lines). One shared window follows
// the pointer; a delayed one shows after the balloon delay and hides when the pointer leaves
// the rectangle it explains.
#pragma once

#include <cstdint>

#include "app/systemwindow.h"
#include "app/timer.h"
#include "foundation/brush.h"
#include "foundation/pen.h"
#include "kutils/string.h"

// Placement flags: the anchor at the rectangle's left, right, top or bottom (else its
// centre); the text is a control text with tilde mnemonics.
constexpr uint16_t HELPPLACE_LEFT = 0x01;
constexpr uint16_t HELPPLACE_RIGHT = 0x04;
constexpr uint16_t HELPPLACE_TOP = 0x08;
constexpr uint16_t HELPPLACE_BOTTOM = 0x20;
constexpr uint16_t HELPPLACE_ANY = 0x3F;
constexpr uint16_t HELPPLACE_MNEMONICS = 0x40;

class HelpTextWindow : public WorkWindow {
 public:
  static constexpr uint16_t kMaxLines = 49;

  HelpTextWindow();
  ~HelpTextWindow() override;

  void Paint(const Rectangle& rRect) override;
  void RequestHelp(const HelpEvent&) override {}

  // Shows the text at the anchor (quick help or balloon); forced shows it again even when
  // only the rectangle changed.
  void ShowText(const Point& rAnchor, const String& rText, bool bNewBalloon, uint16_t nNewFlags,
                uint16_t nNewPlacement, bool bForce);
  void HideText();
  // Lays out and shows (the timer's work too).
  void LayoutAndShow();

  const String& GetText() const { return aText; }
  uint16_t GetLineCount() const { return nLineCount; }
  uint16_t GetLineStart(uint16_t n) const { return aLineStart[n]; }
  uint16_t GetQuadrant() const { return nPlacement; }
  bool IsDelayed() const { return bDelayed != 0; }

  Point aAnchor;
  Rectangle aHelpRect{0, 0, -32767, -32767};
  String aStatusText;
  uint8_t bDelayed = 0;

 private:
  int32_t TimeoutHdl(Timer*);
  void LayoutQuickHelp(int32_t& rX, int32_t& rY, int32_t& rW, int32_t& rH);
  void LayoutBalloon(int32_t& rX, int32_t& rY, int32_t& rW, int32_t& rH);

  String aText;
  String aWrapText;
  Pen aBorderPen;
  Pen aNullPen;
  Brush aFillBrush;
  Brush aNullBrush;
  Timer aTimer;
  uint16_t aLineStart[kMaxLines + 1] = {};
  uint16_t nLineCount = 0;
  uint16_t nPlacement = 0;
  uint16_t nFlags = 0;
  uint8_t bBalloon = 0;
  uint8_t bStatusShown = 0;
};

// The shared window's operations.
void ShowQuickHelp(const Rectangle& rRect, const String& rText, const String& rStatusText,
                   uint16_t nFlags);
void ShowBalloon(const Point& rAnchor, const String& rText);
void CloseHelpWindow(bool bForce);
