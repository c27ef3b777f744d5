// RingEdit: an edit of a FocusRingWindow's ring; it also tells its owner when its text changed.
#pragma once

#include "controls/edit.h"
#include "core/ringmember.h"

class RingEdit : public RingMember<Edit> {
 public:
  using RingMember::RingMember;
  ~RingEdit() override;

  void Modify() override;
};
