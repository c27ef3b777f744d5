// DateTimeItem: an item holding a date and a time of day (a message's date), written as the
// date's and the time's packed numbers, 32 bits each.
#pragma once

#include <cstdint>

#include "kotlib/valueitem.h"
#include "kutils/date.h"
#include "kutils/time.h"

struct DateTime {
  Date aDate = Date(0u);
  Time aTime = Time(0);

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

class DateTimeItem final : public ValueItem<DateTimeItem, DateTime> {
 public:
  explicit DateTimeItem(uint16_t nNewWhich, DateTime aNewValue = {})
      : ValueItem(nNewWhich, aNewValue) {}
  DateTimeItem(uint16_t nNewWhich, const Date& rDate, const Time& rTime)
      : ValueItem(nNewWhich, DateTime{rDate, rTime}) {}
  ~DateTimeItem() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, DateTime& rValue);
  static void Write(Stream& rStream, const DateTime& rValue);
  // "YYYY-MM-DD HH:MM:SS".
  static String Text(const DateTime& rValue);
};
