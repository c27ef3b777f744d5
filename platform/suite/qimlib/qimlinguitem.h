// QimLinguItem: the dialogs library's item that carries the linguistic service to the language
// options (only within the running task: it is never written).
#pragma once

#include "kotlib/valueitem.h"

class QimLinguItem final : public ValueItem<QimLinguItem, void*> {
 public:
  QimLinguItem(uint16_t nNewWhich, void* pService) : ValueItem(nNewWhich, pService) {}
  ~QimLinguItem() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, void*& rValue);
  static void Write(Stream& rStream, void* const& rValue);
  static String Text(void* const& rValue);
};
