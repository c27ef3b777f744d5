// SlotRecord: one row of a slot table. A module declares the slots of an interface as one
// static, read-only array of these records (the framework walks it by the record's size); the
// state groups are rings through pNextSlot, each in table order, the last record pointing back
// to the first.
//
// The field order and the widths of the numbers are those of the table format; the pointers
// are native.
#pragma once

#include <cstdint>

class ItemSet;
class Request;
class Shell;
struct SlotArgument;
struct SlotValueType;

// Called with the shell that serves the slot (null when there is none) and the request.
using SlotExecFunc = void (*)(Shell* pShell, Request& rRequest);
// Called with the shell and the state set, which asks for the slot's id: the function puts the
// state item, disables the id, or leaves it for the slot's usual state.
using SlotStateFunc = void (*)(Shell* pShell, ItemSet& rState);

// The master field of every record.
constexpr uint16_t SLOT_NO_MASTER = 0xFFFF;

struct SlotRecord {
  uint16_t nSlotId;
  uint16_t nGroupId;  // the function group, 0 for none
  uint32_t nHelpId;
  uint32_t nFlags;     // passed through as the table has them
  uint16_t nMasterId;  // SLOT_NO_MASTER
  uint16_t nValue;
  SlotExecFunc pExecFunc;    // null: the framework handles the slot itself
  SlotStateFunc pStateFunc;  // null: the slot's usual state
  const SlotValueType* pType;
  const char* pName;        // the macro name (".DataSelect"); null for slots of menus only
  const char* pSecondName;  // the same text
  const SlotRecord* pLinkedSlot;
  const SlotRecord* pNextSlot;  // the next record of the same state group
  const SlotArgument* pFirstArgument;
  uint16_t nArgumentCount;
  uint32_t nReserved;
};
