// MqObjectFactory: a factory that a library hands to the macro runtime so that macros can make
// objects of its classes by class name ("Strings").
#pragma once

#include "kutils/string.h"

class MacroShellObject;

class MqObjectFactory {
 public:
  virtual ~MqObjectFactory();
  // A new object of the class (the caller owns it); null when the factory has no such class.
  virtual MacroShellObject* Create(const String& rClassName) = 0;
};
