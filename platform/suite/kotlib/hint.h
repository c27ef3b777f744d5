// Hint: what a broadcaster tells its listeners. Kinds of hints derive from it and take part in
// the type test (IsA), by which a listener picks out the hints it acts on.
#pragma once

#include "foundation/typedobject.h"

class Hint : public TypedObject {
 public:
  Hint() = default;
  ~Hint() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
};
