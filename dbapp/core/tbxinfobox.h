// TbxInfoBox: the GUI library's information box (window type 305) read from a resource of the
// database module; given an argument, the box's message shows it in place of its first "#".
#pragma once

#include "app/messagedialog.h"

class String;
class TbxResId;

class TbxInfoBox : public InfoMessageDialog {
 public:
  TbxInfoBox(Window* pNewParent, const TbxResId& rResId, const String& rArgument);
  ~TbxInfoBox() override;
};
