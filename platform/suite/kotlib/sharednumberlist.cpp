/*
 * Appends numbers until the list holds nLimit entries, then refuses.
 */
#include "kotlib/sharednumberlist.h"

SharedNumberList::~SharedNumberList() = default;

bool SharedNumberList::Append(int32_t nValue) {
  if (aEntries.size() >= nLimit) return false;
  aEntries.push_back(nValue);
  return true;
}
