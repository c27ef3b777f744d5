// The date field and box: a spin field or a combo box with a date formatter. The field's
// steps change the day, month or year under the caret; at the end of the range they go
// towards they do nothing, not even call the link.
#pragma once

#include <cstdint>

#include "controls/dateformatter.h"
#include "controls/formattedcontrol.h"

class DateField : public SteppedField<DateFormatter, Date> {
 public:
  DateField(Window* pNewParent, uint16_t nNewStyle);
  // The spin field's part, the formatter's part, then the first and the last date.
  DateField(Window* pNewParent, const ResourceId& rNewResId);
  ~DateField() override;

 protected:
  Date Stepped(const Date& rValue, bool bUp) const override;
};

class DateBox : public FormattedBox<DateFormatter, Date> {
 public:
  DateBox(Window* pNewParent, uint16_t nNewStyle);
  // The combo box's part (its entries, taken as they stand), then the formatter's part.
  DateBox(Window* pNewParent, const ResourceId& rNewResId);
  ~DateBox() override;

  // Clamped into the range.
  uint16_t InsertDate(const Date& rDate, uint16_t nPos = COMBOBOX_ENTRY_NOTFOUND);
  void RemoveDate(const Date& rDate) { RemoveValueEntry(rDate); }
  // The zero date when the entry does not read.
  Date GetDate(uint16_t nPos) const { return GetValueEntry(nPos, Date(0)); }
  uint16_t GetDatePos(const Date& rDate) const { return GetValueEntryPos(rDate); }
};
