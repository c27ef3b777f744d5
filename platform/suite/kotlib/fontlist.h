// FontList: the face names of the fonts that a window's device offers, and those of a second
// device (a printer) besides, sorted and each once, for the font lists of dialog pages. It is
// made once for a window and shared by the pages through a FontListItem.
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/string.h"

class OutputDevice;

class FontList {
 public:
  // Either device may be null. With bAll the second device's faces join the first's; without
  // it only the faces both offer are listed (what prints as it shows).
  FontList(OutputDevice* pDevice, OutputDevice* pSecondDevice, bool bAll);
  FontList(const FontList&) = delete;
  FontList& operator=(const FontList&) = delete;
  ~FontList();

  uint16_t Count() const { return static_cast<uint16_t>(aNames.size()); }
  // Empty past the end.
  String GetName(uint16_t nPos) const;
  // Letter case ignored.
  bool HasName(const String& rName) const;

 private:
  std::vector<String> aNames;  // ascending, letter case ignored
};
