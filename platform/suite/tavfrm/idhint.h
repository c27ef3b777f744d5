// IdHint: a hint of the application's broadcaster that carries a number saying what happened.
// The framework's numbers are these; modules choose their own.
#pragma once

#include <cstdint>

#include "kotlib/hint.h"

// A module saved an object of a data source (StringHint: the data source's name, ";" and the
// object's name).
constexpr uint16_t FRAMEWORK_HINT_OBJECT_SAVED = 5002;
// Broadcast by a document: its open mode changed (its module tells, after it set the mode).
constexpr uint16_t FRAMEWORK_HINT_MODE_CHANGED = 4;
// Broadcast by a document: its title or its modified flag changed.
constexpr uint16_t FRAMEWORK_HINT_TITLE_CHANGED = 5005;
// Broadcast by a document: its document information changed.
constexpr uint16_t FRAMEWORK_HINT_INFO_CHANGED = 5006;
// Broadcast by a frame: it is about to close.
constexpr uint16_t FRAMEWORK_HINT_FRAME_CLOSING = 5007;

class IdHint : public Hint {
 public:
  explicit IdHint(uint16_t nNewId) : nHintId(nNewId) {}
  ~IdHint() override;

  uint16_t GetId() const { return nHintId; }

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

 private:
  uint16_t nHintId;
};
