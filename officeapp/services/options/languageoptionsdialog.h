// LanguageOptionsDialog: the general and language options (resource 16605): five pages of the
// dialogs library, the language page (16700) and the spelling flags page (16701). It keeps the
// six values of the library's general page 10060, which it prepares with them and the path
// list, and gives that page its own set over the GUI-extension library's pool.
#pragma once

#include <cstdint>
#include <memory>

#include "tavfrm/frameworktabdialog.h"

class ItemSet;

class LanguageOptionsDialog final : public FrameworkTabDialog {
 public:
  static constexpr uint16_t RESOURCE_ID = 16605;
  static constexpr uint16_t GENERAL_PAGE = 10060;

  LanguageOptionsDialog(Window* pNewParent, const ItemSet& rSet);
  ~LanguageOptionsDialog() override;

  uint16_t nValue1 = 5;
  uint16_t nValue2 = 5;
  uint8_t bValue3 = 0;
  uint16_t nValue4 = 0;
  uint16_t nValue5 = 0;
  uint8_t bValue6 = 0;

 protected:
  void PageCreated(uint16_t nId, FrameworkTabPage& rPage) override;
  std::unique_ptr<ItemSet> CreateInputItemSet(uint16_t nId) override;
};
