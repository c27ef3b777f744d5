// RingComboBox: a combo box of a FocusRingWindow's ring; it also tells its owner when its text
// changed.
#pragma once

#include "controls/edit.h"
#include "core/ringmember.h"

class RingComboBox : public RingMember<ComboBox> {
 public:
  using RingMember::RingMember;
  ~RingComboBox() override;

  void Modify() override;
};
