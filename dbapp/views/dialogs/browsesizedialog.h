// BrowseSizeDialog: the row height (resource 15618) or column width (15619) of a data grid,
// in centimetres with two decimals: the field's integer value is the grid's logic value in
// tenths of a millimetre. 0 means the grid's default (the text height or the title's width).
// The default switch shows the default (45 or 227) and, switched off, the value shown before.
#pragma once

#include <cstdint>

#include "app/dialog.h"
#include "controls/button.h"
#include "controls/fixed.h"
#include "controls/metricfield.h"

constexpr int32_t TBX_DEFAULT_ROW_HEIGHT = 45;
constexpr int32_t TBX_DEFAULT_COLUMN_WIDTH = 227;

class BrowseSizeDialog : public ModalDialog {
 public:
  BrowseSizeDialog(Window* pNewParent, int32_t nValue, bool bRowHeight);
  ~BrowseSizeDialog() override;

  int32_t GetValue() const { return aValue.GetValue(); }

  MetricField& GetField() { return aValue; }
  CheckBox& GetDefaultSwitch() { return aDefault; }

 private:
  int32_t DefaultHdl(Button* pButton);

  FixedText aLabel;
  MetricField aValue;
  CheckBox aDefault;
  OKButton aOK;
  CancelButton aCancel;
  HelpButton aHelp;
  int32_t nCurrent;
  int32_t nDefault;
};
