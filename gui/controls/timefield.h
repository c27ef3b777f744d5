// The time field and box: a spin field or a combo box with a time formatter. The field's
// steps change the hours, minutes, seconds or hundredths under the caret; at the end of the
// range they go towards they do nothing, not even call the link.
#pragma once

#include <cstdint>

#include "controls/formattedcontrol.h"
#include "controls/timeformatter.h"

class TimeField : public SteppedField<TimeFormatter, Time> {
 public:
  TimeField(Window* pNewParent, uint16_t nNewStyle);
  // The spin field's part, the formatter's part, then the first and the last time.
  TimeField(Window* pNewParent, const ResourceId& rNewResId);
  ~TimeField() override;

 protected:
  Time Stepped(const Time& rValue, bool bUp) const override;
};

// The entries are kept in the field's own format, so that a time inserted is found and
// removed again after the format changed and the entries were formatted anew.
class TimeBox : public FormattedBox<TimeFormatter, Time> {
 public:
  TimeBox(Window* pNewParent, uint16_t nNewStyle);
  // The combo box's part (its entries, taken as they stand), then the formatter's part.
  TimeBox(Window* pNewParent, const ResourceId& rNewResId);
  ~TimeBox() override;

  // Clamped into the range.
  uint16_t InsertTime(const Time& rTime, uint16_t nPos = COMBOBOX_ENTRY_NOTFOUND);
  void RemoveTime(const Time& rTime) { RemoveValueEntry(rTime); }
  // The zero time when the entry does not read.
  Time GetTime(uint16_t nPos) const { return GetValueEntry(nPos, Time(0)); }
  uint16_t GetTimePos(const Time& rTime) const { return GetValueEntryPos(rTime); }
};
