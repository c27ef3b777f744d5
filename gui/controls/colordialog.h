// The colour and font dialogs over the system's common dialogs: each keeps the value it edits
// (a colour; a font with the printer whose fonts it offers) and takes the choice back.
#pragma once

#include <cstdint>

#include "app/systemdialog.h"
#include "foundation/color.h"
#include "foundation/font.h"

class Printer;

class ColorDialog : public SystemDialog {
 public:
  ColorDialog(Window* pNewParent, uint16_t nNewStyle);
  ColorDialog(Window* pNewParent, const ResourceId& rNewResId);
  ~ColorDialog() override;

  // The custom colours carry over from one colour dialog of the task to the next.
  int16_t Execute() override;
  void SetColor(const Color& rColor) { aColor = rColor; }
  const Color& GetColor() const { return aColor; }

  static uint16_t Hook(uint16_t hNative, uint16_t nMsg, uint16_t wParam, intptr_t lParam);

 private:
  Color aColor;
};

class FontDialog : public SystemDialog {
 public:
  FontDialog(Window* pNewParent, uint16_t nNewStyle);
  FontDialog(Window* pNewParent, const ResourceId& rNewResId);
  ~FontDialog() override;

  // The font's size counts in tenths of a point here.
  int16_t Execute() override;
  void SetFont(const Font& rFont) { aFont = rFont; }
  const Font& GetFont() const { return aFont; }
  // Null: the screen's fonts.
  void SetPrinter(Printer* pNewPrinter) { pPrinter = pNewPrinter; }
  Printer* GetPrinter() const { return pPrinter; }
  void SetFixedPitchOnly(bool b) { bFixedOnly = b ? 1 : 0; }
  bool IsFixedPitchOnly() const { return bFixedOnly != 0; }

  static uint16_t Hook(uint16_t hNative, uint16_t nMsg, uint16_t wParam, intptr_t lParam);

 private:
  Font aFont;
  Printer* pPrinter = nullptr;
  uint8_t bFixedOnly = 0;
};
