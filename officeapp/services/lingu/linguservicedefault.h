// LinguServiceDefault: the default linguistic service: every status operation answers done,
// every text operation an empty text; operations 9, 15 and 16 are left to the module that
// derives from it. It keeps a second text.
#pragma once

#include <cstdint>

#include "services/lingu/linguservicebase.h"

class LinguServiceDefault : public LinguServiceBase {
 public:
  uint16_t Operation4() override;
  uint16_t Operation5() override;
  void Operation6() override {}
  uint16_t Operation7() override;
  uint16_t Operation8() override;
  uint16_t Operation10() override;
  virtual void Operation12() {}
  virtual uint16_t Operation13();
  virtual uint16_t Operation14();
  virtual uint16_t Operation15() = 0;
  virtual uint16_t Operation16() = 0;

  String& GetSecondText() { return aSecondText; }

 protected:
  ~LinguServiceDefault() override;

 private:
  String aSecondText;
};
