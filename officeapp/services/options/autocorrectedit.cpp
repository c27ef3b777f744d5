/*
 * Filters keys before the base field sees them. The space test looks at the key code alone, so
 * Space with a modifier is dropped too when spaces are not allowed.
 */
#include "services/options/autocorrectedit.h"

#include "app/keyevent.h"

AutoCorrectEdit::AutoCorrectEdit(Window* pNewParent, const ResourceId& rResId, bool bSpaces)
    : Edit(pNewParent, rResId), bSpacesAllowed(bSpaces) {}

AutoCorrectEdit::~AutoCorrectEdit() = default;

void AutoCorrectEdit::KeyInput(const KeyEvent& rEvent) {
  const KeyCode& rKey = rEvent.aKeyCode;
  if (rKey.GetCode() == KEY_RETURN) {
    if (!rKey.GetModifier() && aReturnHdl.IsSet()) aReturnHdl.Call(this);
    return;
  }
  if (rKey.GetCode() == KEY_SPACE && !bSpacesAllowed) return;
  Edit::KeyInput(rEvent);
}
