/*
 * Defines just the destructor; the ring behaviour comes from RingMember.
 */
#include "core/ringpushbutton.h"

RingPushButton::~RingPushButton() = default;
