// EventHint: an event of the application's life, with the document it concerns (null for the
// application's own events).
#pragma once

#include <cstdint>

#include "kotlib/hint.h"

class Shell;

// The document is about to close.
constexpr uint16_t FRAMEWORK_EVENT_DOC_CLOSING = 5004;
// The document was saved.
constexpr uint16_t FRAMEWORK_EVENT_DOC_SAVED = 5012;

class EventHint : public Hint {
 public:
  EventHint(uint16_t nNewEventId, Shell* pNewDocument)
      : nEventId(nNewEventId), pDocument(pNewDocument) {}
  ~EventHint() override;

  uint16_t GetEventId() const { return nEventId; }
  Shell* GetDocument() const { return pDocument; }

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

 private:
  uint16_t nEventId;
  Shell* pDocument;
};
