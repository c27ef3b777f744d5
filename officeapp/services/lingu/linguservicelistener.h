// LinguServiceListener: a linguistic service that is also a listener of the GUI utilities: the
// service, then the listener, a counted object it holds (a reference of its own, given back
// when it ends) and a list of the deriving module's entries (emptied when it ends; the list
// owns none of them). Through its listener part it ends whole, and the listener's hints go
// nowhere. It comes in three variants of one layout: the first two leave every operation after
// the third to the module deriving from them, the third answers them as LinguServiceListener3
// says.
#pragma once

#include <cstdint>

#include "kotlib/listener.h"
#include "kutils/list.h"
#include "services/lingu/linguservicebase.h"

class LinguServiceListener : public LinguServiceBase, public Listener {
 public:
  // Takes a reference to the held object (none for null).
  explicit LinguServiceListener(CountedObject* pHeld = nullptr);

  CountedObject* GetHeld() const { return pHeldObject; }
  List& GetEntries() { return aEntries; }
  uint8_t GetState() const { return nState; }
  void SetState(uint8_t n) { nState = n; }

 protected:
  ~LinguServiceListener() override;

 private:
  CountedObject* pHeldObject;
  List aEntries;
  uint8_t nState = 0;
};

class LinguServiceListener1 : public LinguServiceListener {
 public:
  using LinguServiceListener::LinguServiceListener;

 protected:
  ~LinguServiceListener1() override;
};

class LinguServiceListener2 : public LinguServiceListener {
 public:
  using LinguServiceListener::LinguServiceListener;

 protected:
  ~LinguServiceListener2() override;
};

// Answers done for every status operation, operation 8 with the state byte in its low bits
// (done OR state); operation 13 is left to the module deriving from it.
class LinguServiceListener3 : public LinguServiceListener {
 public:
  using LinguServiceListener::LinguServiceListener;

  uint16_t Operation4() override;
  uint16_t Operation5() override;
  void Operation6() override {}
  uint16_t Operation7() override;
  uint16_t Operation8() override;
  uint16_t Operation9() override;
  uint16_t Operation10() override;
  virtual uint16_t Operation12();
  virtual uint16_t Operation13() = 0;

 protected:
  ~LinguServiceListener3() override;
};
