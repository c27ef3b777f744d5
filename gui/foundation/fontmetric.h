// FontMetric: a font together with the metrics an output device measured for it. The
// metrics are shared between copies; the device fills them through SetMetrics.
#pragma once

#include <cstdint>

#include "font.h"
#include "sharedimpl.h"

enum FontType : uint16_t {
  FONTTYPE_UNKNOWN = 0,
  FONTTYPE_RASTER = 1,
  FONTTYPE_VECTOR = 2,
  FONTTYPE_TRUETYPE = 3,
};

struct FontMetric_Impl {
  uint16_t nRefCount = 1;
  FontType eType = FONTTYPE_UNKNOWN;
  uint8_t bDevice = 0;
  int32_t nAscent = 0;  // logical units, as the rest
  int32_t nDescent = 0;
  int32_t nLeading = 0;  // internal leading
  int32_t nSlant = 0;
  uint8_t nFirstChar = 0;
  uint8_t nLastChar = 0;
};

class FontMetric : public Font {
 public:
  FontMetric();
  FontMetric& operator=(const Font& rFont) {
    Font::operator=(rFont);
    return *this;
  }

  FontType GetType() const { return xMetric->eType; }
  bool IsDeviceFont() const { return xMetric->bDevice != 0; }
  int32_t GetAscent() const { return xMetric->nAscent; }
  int32_t GetDescent() const { return xMetric->nDescent; }
  int32_t GetLeading() const { return xMetric->nLeading; }
  int32_t GetSlant() const { return xMetric->nSlant; }
  uint8_t GetFirstChar() const { return xMetric->nFirstChar; }
  uint8_t GetLastChar() const { return xMetric->nLastChar; }
  bool IsCharAvailable(uint8_t c) const {
    return c >= xMetric->nFirstChar && c <= xMetric->nLastChar;
  }

  // For the device that measured the font; the other holders keep theirs.
  void SetMetrics(const FontMetric_Impl& rMetrics);

  friend bool operator==(const FontMetric& a, const FontMetric& b);

  [[nodiscard]] static bool StartStatics();
  static void EndStatics();

 private:
  SharedImpl<FontMetric_Impl> xMetric;
};
