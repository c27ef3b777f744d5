/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "tavfrm/childwindowswitch.h"

ChildWindowSwitch::~ChildWindowSwitch() = default;
