// TbxStatementForm: the statement form of a name, as a statement URL's mark carries it after
// "Statement:": the name, TAB, "1" (native) or "0", TAB, the SQL text. The text is split at
// its first two TABs only, so that the SQL keeps its own.
#pragma once

#include "kutils/string.h"

struct TbxStatementForm {
  String aName;
  bool bNative = false;
  String aSql;

  // False (nothing taken) for a name without two TABs.
  [[nodiscard]] bool Split(const String& rText);
};
