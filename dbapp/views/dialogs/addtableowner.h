// AddTableOwner: what the add-table dialog needs of the query design that opened it: adding
// a table window, whether there is one, and closing the dialog (which the owner destroys
// after the current event).
#pragma once

#include "kutils/string.h"

class AddTableOwner {
 public:
  virtual ~AddTableOwner() = default;
  // A table window for the table; an empty alias lets the design choose one.
  virtual void AddTable(const String& rQualifier, const String& rName, const String& rAlias) = 0;
  virtual bool HasTableWindow() const = 0;
  virtual void CloseAddTableDialog() = 0;
};
