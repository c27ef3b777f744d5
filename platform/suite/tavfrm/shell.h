// Shell: an object whose slots the framework dispatches: the application's shell part, modules,
// and later documents and views. Its slots are those of its interface and the interface's
// parents. A shell pushed on dispatchers leaves them when it ends.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/typedobject.h"
#include "kutils/string.h"

class Dispatcher;
class ItemSet;
class Request;
class SlotInterface;
struct SlotRecord;

class Shell : public TypedObject {
 public:
  Shell() = default;
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;
  ~Shell() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  // The interface whose slots the shell serves; the base answers the one set, null for none.
  virtual const SlotInterface* GetInterface() const { return pShellInterface; }
  void SetInterface(const SlotInterface* pNewInterface) { pShellInterface = pNewInterface; }

  const String& GetName() const { return aName; }
  virtual void SetName(const String& rName) { aName = rName; }

  // The record of the slot in the interface and its parents; null when none holds it.
  const SlotRecord* GetSlot(uint16_t nSlot) const;
  // Runs the slot with this shell: its record's execute function, or ExecuteOwnSlot for a
  // record without one. False when the interfaces hold no such slot.
  bool ExecuteSlot(Request& rRequest);
  // Asks the slot's state function (none: the usual state) with a set over the slot's id.
  // False when the interfaces hold no such slot.
  bool GetSlotState(uint16_t nSlot, ItemSet& rState);
  // A slot whose record has no execute function is the framework's own: the base hands it to
  // the application.
  virtual void ExecuteOwnSlot(Request& rRequest);

 private:
  friend class Dispatcher;

  const SlotInterface* pShellInterface = nullptr;
  String aName;
  std::vector<Dispatcher*> aDispatchers;  // those that hold the shell
};
