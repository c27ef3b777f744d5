// MessageItemHint: what a message item set tells its listeners when an item was put into it or
// taken out: the item's id.
#pragma once

#include <cstdint>

#include "kotlib/hint.h"

class MessageItemHint : public Hint {
 public:
  explicit MessageItemHint(uint16_t nNewWhich) : nWhich(nNewWhich) {}
  ~MessageItemHint() override;

  uint16_t GetWhich() const { return nWhich; }

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

 private:
  uint16_t nWhich;
};
