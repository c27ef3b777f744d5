// RingImageButton: an image button of a FocusRingWindow's ring.
#pragma once

#include "controls/imagebutton.h"
#include "core/ringmember.h"

class RingImageButton final : public RingMember<ImageButton> {
 public:
  using RingMember::RingMember;
  ~RingImageButton() override;
};
