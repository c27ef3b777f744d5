// Opening message windows from the application's slots: a new mail, a window without a
// message of its own, the answers to a received message and a window for a stored message
// (OpenMessageWindow); and mail to an address, a name of the address book or the selected text
// (".AutoMail", ".ShowAddress").
#pragma once

#include <cstdint>

#include "kutils/string.h"

class ItemSet;
class MessageCacheEntry;
class OffMessageView_Impl;
class Request;
class Shell;

// True when a window was opened or reused; false when the frame could not be made or the
// document it held refused to go. pSource is the message the request concerns (none: none).
bool OpenMessageWindow(MessageCacheEntry* pSource, uint16_t nRequest, const ItemSet* pItems);
// The same, with the view of the window opened (null when none was).
OffMessageView_Impl* OpenMessageView(MessageCacheEntry* pSource, uint16_t nRequest,
                                     const ItemSet* pItems);

// ".AutoMail" (6305) and ".ShowAddress" (10538); the request is always finished.
void AutoMail(Shell* pShell, Request& rRequest);
// ".AutoMail" is always available: the state is left as it is.
void GetAutoMailState(Shell* pShell, ItemSet& rState);
