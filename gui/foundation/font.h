// Font: a font description, shared between copies and copied on write. Fonts made without
// attributes share the static default (no names, size 0 by 0, black on white, all else 0).
// Character set, family, pitch and weight hold the library's values, which the native layer
// maps to the Windows ones.
#pragma once

#include <cstdint>

#include "color.h"
#include "kutils/size.h"
#include "kutils/string.h"
#include "sharedimpl.h"

class ResourceId;

enum FontAlign : uint16_t { ALIGN_TOP = 0, ALIGN_BASELINE = 1, ALIGN_BOTTOM = 2 };

// The kinds of underline and strikeout: the native font draws a single line, the output device
// the others.
enum FontLineKind : uint16_t {
  FONTLINE_NONE = 0,
  FONTLINE_SINGLE = 1,
  FONTLINE_DOUBLE = 2,
  FONTLINE_DOTTED = 3,
};

struct Font_Impl {
  uint16_t nRefCount = 1;
  String aName;
  String aStyleName;
  Size aSize;  // width 0 lets the device choose it
  Color aColor{COL_BLACK};
  Color aFillColor{COL_WHITE};
  uint16_t nCharSet = 0;
  uint16_t nFamily = 0;
  uint16_t nPitch = 0;
  uint16_t nAlign = ALIGN_TOP;
  uint16_t nWeight = 0;
  uint16_t nUnderline = 0;  // 0 none, 1 single; other kinds the device draws itself
  uint16_t nStrikeout = 0;
  uint16_t nItalic = 0;
  int16_t nCharOrientation = 0;  // tenths of a degree: each character
  int16_t nOrientation = 0;      // tenths of a degree: the text line
  uint8_t bWordLine = 0;
  uint8_t bOutline = 0;
  uint8_t bShadow = 0;
  uint8_t bKerning = 0;
  uint8_t bTransparent = 0;
};

class Font {
 public:
  Font();
  Font(const String& rName, const Size& rSize);
  Font(const String& rName, const String& rStyleName, const Size& rSize);
  Font(uint16_t nFamily, const Size& rSize);
  explicit Font(const ResourceId& rResId);

  void SetColor(const Color& rColor);
  void SetFillColor(const Color& rColor);
  void SetFamily(uint16_t nFamily);
  void SetName(const String& rName);
  void SetStyleName(const String& rStyleName);
  void SetSize(const Size& rSize);
  void SetCharSet(uint16_t nCharSet);
  void SetPitch(uint16_t nPitch);
  void SetAlign(uint16_t nAlign);
  void SetOrientation(int16_t nOrientation);
  void SetCharOrientation(int16_t nOrientation);
  void SetWeight(uint16_t nWeight);
  void SetUnderline(uint16_t nUnderline);
  void SetStrikeout(uint16_t nStrikeout);
  void SetWordLineMode(bool b);
  void SetItalic(uint16_t nItalic);
  void SetOutline(bool b);
  void SetShadow(bool b);
  void SetKerning(bool b);
  void SetTransparent(bool b);

  const Color& GetColor() const { return xImpl->aColor; }
  const Color& GetFillColor() const { return xImpl->aFillColor; }
  uint16_t GetFamily() const { return xImpl->nFamily; }
  const String& GetName() const { return xImpl->aName; }
  const String& GetStyleName() const { return xImpl->aStyleName; }
  const Size& GetSize() const { return xImpl->aSize; }
  uint16_t GetCharSet() const { return xImpl->nCharSet; }
  uint16_t GetPitch() const { return xImpl->nPitch; }
  uint16_t GetAlign() const { return xImpl->nAlign; }
  int16_t GetOrientation() const { return xImpl->nOrientation; }
  int16_t GetCharOrientation() const { return xImpl->nCharOrientation; }
  uint16_t GetWeight() const { return xImpl->nWeight; }
  uint16_t GetUnderline() const { return xImpl->nUnderline; }
  uint16_t GetStrikeout() const { return xImpl->nStrikeout; }
  bool IsWordLineMode() const { return xImpl->bWordLine != 0; }
  uint16_t GetItalic() const { return xImpl->nItalic; }
  bool IsOutline() const { return xImpl->bOutline != 0; }
  bool IsShadow() const { return xImpl->bShadow != 0; }
  bool IsKerning() const { return xImpl->bKerning != 0; }
  bool IsTransparent() const { return xImpl->bTransparent != 0; }
  bool IsSameImpl(const Font& r) const { return xImpl.IsSame(r.xImpl); }

  friend bool operator==(const Font& a, const Font& b);

  [[nodiscard]] static bool StartStatics();
  static void EndStatics();

  // A copy of its own, so that the setters that follow need no memory; false without memory
  // (the setters would then change nothing).
  [[nodiscard]] bool MakeUnique() { return xImpl.MakeUnique(); }

 private:
  Font_Impl* Writable();
  SharedImpl<Font_Impl> xImpl;
};
