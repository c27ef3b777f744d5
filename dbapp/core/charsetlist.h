// CharSetList: the character sets a data source may have, their names as the user sees them
// (string 15717) and their codes, the "charset" values, in the same order (string 15718).
#pragma once

#include "kutils/string.h"

class Link;
class ListBox;

class CharSetList {
 public:
  CharSetList();

  // Empty when the code (the name) is not in the list.
  String GetCharSetName(const String& rCode) const;
  String GetCharSetCode(const String& rName) const;
  // Fills the box with the names and has it call the handler when the user chooses one.
  void FillList(ListBox& rBox, const Link& rSelectHdl) const;
  // Selects the name of the code; nothing when the code is not in the list.
  void Select(ListBox& rBox, const String& rCode) const;
  // The code of the selected name; empty when none is selected.
  String GetSelectedCode(const ListBox& rBox) const;

 private:
  String aNames;
  String aCodes;
};
