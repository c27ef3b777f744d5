// TbxErrorBox: the GUI library's stop box (window type 307) read from a resource of the
// database module; given an argument, the box's message shows it in place of its first "#".
#pragma once

#include "app/messagedialog.h"

class String;
class TbxResId;

class TbxErrorBox : public ErrorMessageDialog {
 public:
  TbxErrorBox(Window* pNewParent, const TbxResId& rResId, const String& rArgument);
  TbxErrorBox(Window* pNewParent, const TbxResId& rResId);
  ~TbxErrorBox() override;
};
