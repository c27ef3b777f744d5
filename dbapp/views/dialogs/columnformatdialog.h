// ColumnFormatDialog: the format of a grid's column or of its whole table (resource 15606):
// the framework's tab dialog over the caller's item set with the outside library's character
// (option bit 1), number format (bit 2) and alignment (bit 4) pages. The pages get the shared
// font list and formatter items of the module's services and the alignment page the value 59.
// The dialog keeps the caller's browsed object without giving it to any page.
#pragma once

#include <cstdint>

#include "tavfrm/frameworktabdialog.h"

class TbxDbObject;

constexpr uint16_t TBX_FORMAT_PAGE_CHARACTER = 1;
constexpr uint16_t TBX_FORMAT_PAGE_NUMBER = 2;
constexpr uint16_t TBX_FORMAT_PAGE_ALIGNMENT = 4;

class ColumnFormatDialog : public FrameworkTabDialog {
 public:
  // bTableTitle: the whole table is formatted (the title becomes the dialog's string 5).
  ColumnFormatDialog(Window* pNewParent, const ItemSet& rSet, TbxDbObject* pNewObject,
                     uint16_t nPageBits, bool bTableTitle);
  ~ColumnFormatDialog() override;

  TbxDbObject* GetObject() const { return pObject; }

 protected:
  void PageCreated(uint16_t nId, FrameworkTabPage& rPage) override;

 private:
  TbxDbObject* pObject;
};
