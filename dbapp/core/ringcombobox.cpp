/*
 * Lets the combo box handle the change first, then reports it to the owner.
 */
#include "core/ringcombobox.h"

RingComboBox::~RingComboBox() = default;

void RingComboBox::Modify() {
  ComboBox::Modify();
  GetOwner().ControlModified(this);
}
