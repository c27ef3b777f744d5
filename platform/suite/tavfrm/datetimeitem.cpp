/*
 * Gives the date and time item its type identity, its stream form and its text.
 */
#include "tavfrm/datetimeitem.h"

#include <cstdio>

#include "kutils/stream.h"

namespace {
// Only the address counts: it is the item type's identity, whatever the value.
const char cDateTimeItemType = 0;
}  // namespace

DateTimeItem::~DateTimeItem() = default;

TypeId DateTimeItem::StaticType() { return &cDateTimeItemType; }

void DateTimeItem::Read(Stream& rStream, DateTime& rValue) {
  uint32_t nDate = 0;
  int32_t nTime = 0;
  // The order and widths must match Write: the unsigned date first, then the signed time.
  rStream >> nDate >> nTime;
  rValue = DateTime{Date(nDate), Time(nTime)};
}

void DateTimeItem::Write(Stream& rStream, const DateTime& rValue) {
  rStream << rValue.aDate.GetDate() << rValue.aTime.GetTime();
}

String DateTimeItem::Text(const DateTime& rValue) {
  char a[32];
  std::snprintf(a, sizeof a, "%04u-%02u-%02u %02u:%02u:%02u", rValue.aDate.GetYear(),
                rValue.aDate.GetMonth(), rValue.aDate.GetDay(), rValue.aTime.GetHour(),
                rValue.aTime.GetMin(), rValue.aTime.GetSec());
  return String(a);
}
