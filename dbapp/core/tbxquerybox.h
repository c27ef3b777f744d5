// TbxQueryBox: the GUI library's question box (window type 308) read from a resource of the
// database module; given an argument, the box's message shows it in place of its first "#".
#pragma once

#include "app/messagedialog.h"

class String;
class TbxResId;

class TbxQueryBox : public QueryMessageDialog {
 public:
  TbxQueryBox(Window* pNewParent, const TbxResId& rResId, const String& rArgument);
  TbxQueryBox(Window* pNewParent, const TbxResId& rResId);
  ~TbxQueryBox() override;
};
