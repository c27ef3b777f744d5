/*
 * An index of 18 or more reads one shared empty text and writes nothing.
 */
#include "core/addressrecord.h"

const String& AddressRecord::GetText(uint16_t nIndex) const {
  static const String aNone;
  return nIndex < ADDRESS_TEXT_COUNT ? aTexts[nIndex] : aNone;
}

void AddressRecord::SetText(uint16_t nIndex, const String& rText) {
  if (nIndex < ADDRESS_TEXT_COUNT) aTexts[nIndex] = rText;
}
