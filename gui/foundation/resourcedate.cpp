/*
 * Applies the date parts a resource announces, each as soon as its word is read.
 */
#include "foundation/resourcedate.h"

#include "foundation/resourcevaluereader.h"

ResourceDate::ResourceDate(const ResourceId& rId, Date& rDate) {
  ResourceValueReader aReader(rId, WindowType::Date);
  uint16_t nFlags = 0;
  if (!aReader.ReadShort(nFlags)) return;
  uint16_t nValue = 0;
  // With flags 0x0005 the second word is the day: absent parts take no space.
  if ((nFlags & 0x0001) && aReader.ReadShort(nValue)) rDate.SetYear(nValue);
  if ((nFlags & 0x0002) && aReader.ReadShort(nValue)) rDate.SetMonth(nValue);
  if ((nFlags & 0x0004) && aReader.ReadShort(nValue)) rDate.SetDay(nValue);
}
