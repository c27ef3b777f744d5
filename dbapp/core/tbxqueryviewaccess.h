// TbxQueryViewAccess: how the core reaches the query view shells of the database views (the
// SQL text, design and browse views of a query document): which view shell is one of them,
// the statement it shows and whether it changed that statement. The views implement it; the
// query document asks it of the view its frame shows.
#pragma once

#include "kutils/string.h"

class Shell;

class TbxQueryViewAccess {
 public:
  virtual ~TbxQueryViewAccess() = default;
  // Whether the view shell is a query view, and whether it is the SQL text view.
  virtual bool IsQueryView(const Shell& rView) const = 0;
  virtual bool IsTextView(const Shell& rView) const = 0;
  // The statement the view shows.
  virtual String GetStatement(const Shell& rView) const = 0;
  virtual void SetStatement(Shell& rView, const String& rText) = 0;
  // Set when the user changed the statement in the view; the document clears it after taking
  // the statement over.
  virtual bool IsModified(const Shell& rView) const = 0;
  virtual void SetModified(Shell& rView, bool bModified) = 0;
};
