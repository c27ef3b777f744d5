// LinguServiceBase: the abstract linguistic service object through which the suite's modules
// reach spelling, hyphenation and thesaurus, reference counted (the count's release is its
// first operation), with a text. Its operations are known by their place in the table: which
// is spelling, which hyphenation and which thesaurus is fixed by the modules that implement and
// call them; here only their order and their default answers are fixed. A status answer of
// LINGU_STATUS_DONE (4096) means done, a null pointer nothing, and a text answer is empty,
// so that a service without an engine behind it is harmless.
#pragma once

#include <cstdint>

#include "kutils/countedobject.h"
#include "kutils/string.h"

class LinguServiceBase : public CountedObject {
 public:
  LinguServiceBase() = default;

  // Operations 2 to 11 of the table (0 is the destructor, 1 the count's release).
  virtual void* Operation2();
  virtual uint16_t Operation3();
  virtual uint16_t Operation4() = 0;
  virtual uint16_t Operation5() = 0;
  virtual void Operation6() = 0;
  virtual uint16_t Operation7() = 0;
  virtual uint16_t Operation8() = 0;
  virtual uint16_t Operation9() = 0;
  virtual uint16_t Operation10() = 0;
  virtual String Operation11();

  String& GetText() { return aText; }

 protected:
  ~LinguServiceBase() override;

 private:
  String aText;
};

// The part of a service that follows its count: what the suite's modules are handed as the
// service's own data.
String* GetLinguServiceData(LinguServiceBase* pService);
