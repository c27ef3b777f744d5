// StringHint: an id hint with a text (5002: the data source's name, ";" and the saved object's
// name). A listener that looks for id hints hears it too.
#pragma once

#include <cstdint>

#include "kutils/string.h"
#include "tavfrm/idhint.h"

class StringHint : public IdHint {
 public:
  StringHint(uint16_t nNewId, const String& rText) : IdHint(nNewId), aText(rText) {}
  ~StringHint() override;

  const String& GetText() const { return aText; }

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

 private:
  String aText;
};
