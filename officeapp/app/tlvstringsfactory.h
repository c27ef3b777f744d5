// TlvStringsFactory: the factory of "Strings" objects that the office module hands to the
// macro runtime; it makes one for the class name "Strings" (the whole name, letter case as
// written) and nothing for any other.
#pragma once

#include "mqlib/mqobjectfactory.h"

class TlvStringsFactory final : public MqObjectFactory {
 public:
  ~TlvStringsFactory() override;
  MacroShellObject* Create(const String& rClassName) override;
};
