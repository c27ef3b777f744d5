// NumberFormatPage: the number format of a column (page 10041): the format key of slot 10085,
// chosen among the standard formats of the formatter that the shared item 10086 brings, or
// given as a code, which the formatter enters. Only a changed format is written.
#pragma once

#include <cstdint>
#include <vector>

#include "controls/edit.h"
#include "controls/fixed.h"
#include "controls/listbox.h"
#include "qimlib/qimitempage.h"

class NumberFormatter;

constexpr uint16_t QIM_PAGE_NUMBER_FORMAT = 10041;
constexpr uint16_t QIM_SLOT_FORMAT_KEY = 10085;
constexpr uint16_t QIM_SLOT_NUMBER_INFO = 10086;

class NumberFormatPage : public QimItemPage {
 public:
  NumberFormatPage(Window* pNewParent, const ItemSet& rSet);
  ~NumberFormatPage() override;
  static FrameworkTabPage* Create(Window* pParent, const ItemSet& rSet);

  void SetSharedItem(const PoolItem& rItem) override;
  void Reset(const ItemSet& rInput) override;
  bool FillItemSet(ItemSet& rOutput) override;

  ListBox& GetFormatList() { return aFormats; }
  Edit& GetCodeEdit() { return aCode; }

 private:
  int32_t SelectHdl(ListBox* pList);
  void FillFormats();
  void ShowKey(uint32_t nKey);

  FixedText aFormatText;
  ListBox aFormats;
  FixedText aCodeText;
  Edit aCode;
  NumberFormatter* pFormatter = nullptr;
  std::vector<uint32_t> aKeys;
  uint32_t nShownKey = 0;
  String aShownCode;
};
