// The tests' slot table, interface "TestShell" (id 900) over it, and a shell of it whose slot
// functions record every call. The table, as a module would declare it:
//   5000 ".Alpha"    arguments Name (5001, text) and Flag (5002, flag), answers "alpha:" Name
//   5003 (unnamed)   reachable by id only
//   5004 ".Toggle"   a flag property: its state is the shell's flag, a call sets it
//   5005 ".Blocked"  disabled
//   5006 ".Framework" no execute function: the framework's own
//   10487 ".DeleteDatabaseConnection" argument DBName (10487, text)
//   12006 ".Address." a structured value of 14 members (City 80 ... ZIPCode 93)
// The state groups: {5000, 5003, 10487} of the usual state, {5004, 5005} of the shell's state
// function, {5006} alone, {12006} alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tavfrm/shell.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"

constexpr uint16_t TEST_INTERFACE = 900;
constexpr uint16_t SLOT_ALPHA = 5000;
constexpr uint16_t ARG_NAME = 5001;
constexpr uint16_t ARG_FLAG = 5002;
constexpr uint16_t SLOT_UNNAMED = 5003;
constexpr uint16_t SLOT_TOGGLE = 5004;
constexpr uint16_t SLOT_BLOCKED = 5005;
constexpr uint16_t SLOT_FRAMEWORK = 5006;
constexpr uint16_t SLOT_DELETE_CONNECTION = 10487;
constexpr uint16_t SLOT_ADDRESS = 12006;

extern const SlotRecord aTestSlots[];
extern const uint16_t nTestSlotCount;

// What a slot function saw.
struct SlotCall {
  uint16_t nSlot;
  const Shell* pShell;
  uint16_t nMember;
  std::string aArgs;  // "id=value" of every argument, in id order, joined by ","
  uint16_t nCallMode;

  friend bool operator==(const SlotCall&, const SlotCall&) = default;
};

class TestShell final : public Shell {
 public:
  TestShell();
  ~TestShell() override;
  const SlotInterface* GetInterface() const override { return &aInterface; }

  SlotInterface aInterface;
  bool bFlag = false;
  std::vector<SlotCall> aCalls;  // of every TestShell and of calls without a shell
  uint32_t nStateCalls = 0;
};

// The calls of slot functions that reached no shell.
std::vector<SlotCall>& ShellessCalls();
