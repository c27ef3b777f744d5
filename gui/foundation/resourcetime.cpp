/*
 * Reads the flag word, then one word per set bit, straight into the caller's time.
 */
#include "foundation/resourcetime.h"

#include "foundation/resourcevaluereader.h"

ResourceTime::ResourceTime(const ResourceId& rId, Time& rTime) {
  ResourceValueReader aReader(rId, WindowType::Time);
  uint16_t nFlags = 0;
  if (!aReader.ReadShort(nFlags)) return;
  uint16_t nValue = 0;
  // Absent parts take no space: with flags 0x0005 the second directly follows the hour.
  if ((nFlags & 0x0001) && aReader.ReadShort(nValue)) rTime.SetHour(nValue);
  if ((nFlags & 0x0002) && aReader.ReadShort(nValue)) rTime.SetMin(nValue);
  if ((nFlags & 0x0004) && aReader.ReadShort(nValue)) rTime.SetSec(nValue);
  if ((nFlags & 0x0008) && aReader.ReadShort(nValue)) rTime.Set100Sec(nValue);
}
