/*
 * Owns the table's entries as heap objects in an untyped list and searches them from the front, so
 * that of two entries with the same key the earlier one answers.
 */
#include "app/dataformattable.h"

#include <new>

DataFormatTable::~DataFormatTable() {
  for (uint32_t n = 0; n < aEntries.Count(); ++n) delete At(n);
}

bool DataFormatTable::Append(const String& rName, const String& rSecondName, uint32_t nId,
                             uint16_t nSysFormat) {
  auto* pEntry = new (std::nothrow) DataFormatEntry{rName, rSecondName, nId, nSysFormat};
  if (!pEntry) return false;
  // The list holds the entry only when Insert succeeds; after a failure it must be freed here.
  if (aEntries.Insert(pEntry)) return true;
  delete pEntry;
  return false;
}

const DataFormatEntry* DataFormatTable::FindName(const String& rName) const {
  for (uint32_t n = 0; n < aEntries.Count(); ++n)
    if (At(n)->aName.Equals(rName)) return At(n);
  return nullptr;
}

const DataFormatEntry* DataFormatTable::FindId(uint32_t nId) const {
  for (uint32_t n = 0; n < aEntries.Count(); ++n)
    if (At(n)->nId == nId) return At(n);
  return nullptr;
}

const DataFormatEntry* DataFormatTable::FindSysFormat(uint16_t nSysFormat) const {
  for (uint32_t n = 0; n < aEntries.Count(); ++n)
    if (At(n)->nSysFormat == nSysFormat) return At(n);
  return nullptr;
}
