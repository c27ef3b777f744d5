// The state of a which id in an item set, as the slot machinery compares it: below
// ITEM_STATE_DEFAULT the slot is not available.
#pragma once

#include <cstdint>

enum ItemState : uint16_t {
  ITEM_STATE_UNKNOWN = 0,   // outside the set's ranges, or neither put nor given a default
  ITEM_STATE_DISABLED = 1,  // a state set's answer: the slot cannot be used now
  ITEM_STATE_DEFAULT = 32,  // not put; the pool's default stands for it
  ITEM_STATE_SET = 48,      // an item was put
};
