// How the dispatcher runs a slot. At once (0 or CALLMODE_NOW) runs it before Execute returns
// and hands back its result item; CALLMODE_LATER queues it as a user event of the application,
// run from the message loop after the current slot returned, in posting order, without a
// result for the caller. CALLMODE_NOW wins when both bits are given. The other two bits only
// mark the request: a keyboard call, and a call of a program or macro, for which the framework
// shows no user interface of its own.
#pragma once

#include <cstdint>

constexpr uint16_t CALLMODE_NOW = 0x0001;
constexpr uint16_t CALLMODE_LATER = 0x0002;
constexpr uint16_t CALLMODE_KEYBOARD = 0x0004;
constexpr uint16_t CALLMODE_API = 0x0008;

constexpr bool IsCallLater(uint16_t nMode) {
  return (nMode & CALLMODE_LATER) != 0 && (nMode & CALLMODE_NOW) == 0;
}
