// QimOptionsPage: a page of the dialogs library's options dialogs (ids 10155 to 10200, 12000,
// 12001, 12006, 12007 and the general page 10060): it shows its id and records, into the
// application's call log, each call it gets ("qim.OptionsPage.Reset", ".FillItemSet",
// ".Prepare", with its id). Its preparation (QimPrepareOptionsPage) is what the dialog that
// shows it hands it: a value, and for page 10060 the path list's handle and the addresses of
// the six values the dialog keeps for it.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/fixed.h"
#include "tavfrm/frameworktabpage.h"

struct QimGeneralValues {
  uint32_t nPathList = 0;
  uint16_t* pValue1 = nullptr;
  uint16_t* pValue2 = nullptr;
  uint8_t* pValue3 = nullptr;
  uint16_t* pValue4 = nullptr;
  uint16_t* pValue5 = nullptr;
  uint8_t* pValue6 = nullptr;
};

class QimOptionsPage final : public FrameworkTabPage {
 public:
  QimOptionsPage(Window* pNewParent, const ItemSet& rSet, uint16_t nNewId);
  ~QimOptionsPage() override;

  uint16_t GetPageId() const { return nId; }
  bool IsPrepared() const { return bPrepared; }
  uint32_t GetPreparedValue() const { return nPrepared; }
  const QimGeneralValues& GetGeneralValues() const { return aGeneral; }
  uint16_t GetResetCount() const { return nResets; }

  bool FillItemSet(ItemSet& rOutput) override;
  void Reset(const ItemSet& rInput) override;

  void Prepare(uint32_t nValue, const QimGeneralValues* pGeneral);

 private:
  uint16_t nId;
  std::unique_ptr<FixedText> pTitle;
  bool bPrepared = false;
  uint32_t nPrepared = 0;
  uint16_t nResets = 0;
  QimGeneralValues aGeneral;
};

// The library's creation function of the page; null for an id it has no page of.
TabPageCreateFunc GetOptionsPageCreator(uint16_t nPageId);
// The preparation of pages 12001 (with the value) and 12007; false for another page.
bool QimPrepareOptionsPage(FrameworkTabPage& rPage, uint32_t nValue);
// The preparation of the general page 10060; false for another page.
bool QimPrepareGeneralPage(FrameworkTabPage& rPage, const QimGeneralValues& rValues);
