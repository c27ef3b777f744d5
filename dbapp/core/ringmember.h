// RingMember: what every control of a FocusRingWindow's ring does: it joins the ring when it
// is made from the window's resource and tells the window when it gets and loses the focus.
#pragma once

#include "core/focusringwindow.h"

class ResourceId;

template <class TControl>
class RingMember : public TControl {
 public:
  RingMember(FocusRingWindow& rNewOwner, const ResourceId& rResId)
      : TControl(&rNewOwner, rResId), rOwner(rNewOwner) {
    rOwner.AddToRing(*this);
  }

  void GetFocus() override {
    TControl::GetFocus();
    rOwner.SetCurrentControl(this);
  }
  void LoseFocus() override {
    TControl::LoseFocus();
    rOwner.ClearCurrentControl();
  }

 protected:
  FocusRingWindow& GetOwner() const { return rOwner; }

 private:
  FocusRingWindow& rOwner;
};
