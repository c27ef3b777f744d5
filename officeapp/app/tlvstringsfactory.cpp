/*
 * Answers a class name with a newly allocated object that this code keeps no pointer to; null also
 * means memory ran out.
 */
#include "tlvstringsfactory.h"

#include <new>

#include "tlvstringsobj.h"

TlvStringsFactory::~TlvStringsFactory() = default;

MacroShellObject* TlvStringsFactory::Create(const String& rClassName) {
  if (!rClassName.Equals(String("Strings"))) return nullptr;
  return new (std::nothrow) TlvStringsObj;
}
