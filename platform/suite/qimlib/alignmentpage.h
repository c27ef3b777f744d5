// AlignmentPage: the horizontal alignment of a column's text (page 10090, slot 10226):
// standard, left, centred or right. The value its dialog gives it is kept and not read. Only
// a changed alignment is written.
#pragma once

#include <cstdint>

#include "controls/button.h"
#include "qimlib/qimitempage.h"

constexpr uint16_t QIM_PAGE_ALIGNMENT = 10090;
constexpr uint16_t QIM_SLOT_ALIGNMENT = 10226;

class AlignmentPage : public QimItemPage {
 public:
  AlignmentPage(Window* pNewParent, const ItemSet& rSet);
  ~AlignmentPage() override;
  static FrameworkTabPage* Create(Window* pParent, const ItemSet& rSet);

  void SetPageValue(uint16_t nValue) override { nPageValue = nValue; }
  uint16_t GetPageValue() const { return nPageValue; }
  void Reset(const ItemSet& rInput) override;
  bool FillItemSet(ItemSet& rOutput) override;

  // 0 standard, 1 left, 2 centred, 3 right.
  RadioButton& GetButton(uint16_t nAlignment) { return *aButtons[nAlignment]; }

 private:
  uint16_t Checked() const;

  RadioButton aStandard, aLeft, aCenter, aRight;
  RadioButton* aButtons[4] = {&aStandard, &aLeft, &aCenter, &aRight};
  uint16_t nShown = 0;
  uint16_t nPageValue = 0;
};
