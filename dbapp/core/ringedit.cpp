/*
 * Lets the edit handle the change first, then reports it to the owner.
 */
#include "core/ringedit.h"

RingEdit::~RingEdit() = default;

void RingEdit::Modify() {
  Edit::Modify();
  GetOwner().ControlModified(this);
}
