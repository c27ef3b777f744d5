// RingPushButton: a push button of a FocusRingWindow's ring.
#pragma once

#include "controls/button.h"
#include "core/ringmember.h"

class RingPushButton final : public RingMember<PushButton> {
 public:
  using RingMember::RingMember;
  ~RingPushButton() override;
};
