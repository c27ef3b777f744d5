// The item pool of the message item sets: the ids 501 to 620 with a default item of each id's
// kind, so that a stored item set reads back into the right kinds.
#pragma once

class ItemPool;

// Made on first use; its defaults never change.
const ItemPool& GetMessagePool();
