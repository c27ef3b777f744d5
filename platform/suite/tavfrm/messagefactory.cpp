/*
 * Makes empty message objects whose ownership passes to the caller.
 */
#include "tavfrm/messagefactory.h"

#include <new>

#include "pelmessage.h"

std::unique_ptr<PelMessage> MessageFactory::CreateMessage() const {
  return std::unique_ptr<PelMessage>(new (std::nothrow) PelMessage);
}
