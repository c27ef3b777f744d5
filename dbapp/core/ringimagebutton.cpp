/*
 * Defines just the destructor; the ring behaviour comes from RingMember.
 */
#include "core/ringimagebutton.h"

RingImageButton::~RingImageButton() = default;
