/*
 * Gives the listener interface its virtual destructor, defined out of line.
 */
#include "tavfrm/statuslistener.h"

StatusListener::~StatusListener() = default;
