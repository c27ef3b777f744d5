// User events that carry a text: the event's 32-bit data is a key under which the text waits
// until the receiver takes it (a pointer does not fit the data), so that a module can tell
// the application of a path without knowing who listens.
#pragma once

#include <cstdint>

#include "kutils/string.h"

struct UserEvent;

// Posts the application user event nId whose data is the text's key; null (nothing kept)
// when it cannot be posted.
UserEvent* PostUserEventText(uint32_t nId, const String& rText);
// The text of an event's data, handed out once; empty for a key that holds none.
String TakeUserEventText(int32_t nData);
