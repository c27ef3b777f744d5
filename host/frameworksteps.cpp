/*
 * Carries out run steps through the application framework: opening a URL, writing a configuration
 * entry, calling a slot and switching the current frame's view. Each of these steps first asks
 * Framework for the application, which gives the reason when there is none. Numbers arrive as
 * words and go through DecimalOf, which also settles whether a slot is looked up by number or by
 * name and how its arguments are typed.
 */
#include "frameworksteps.h"

#include <charconv>
#include <memory>

#include "kotlib/generalitem.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "tavfrm/callmode.h"
#include "tavfrm/configstore.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkdesktop.h"
#include "tavfrm/macroerror.h"
#include "tavfrm/request.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"

namespace {

FrameworkApplication* Framework(const char* pStep, std::string& rWhy) {
  FrameworkApplication* p = FrameworkApplication::Get();
  if (!p) rWhy = std::string(pStep) + " needs the application framework, which this run has not";
  return p;
}

// The whole word has to be a number that fits 32 bits: "12" and "-3" pass, "12a", "+5" and
// "2147483648" do not. For "12a" rValue is still set to 12, so it may be used only after true.
bool DecimalOf(const std::string& r, int32_t& rValue) {
  const char* pEnd = r.data() + r.size();
  auto [p, ec] = std::from_chars(r.data(), pEnd, rValue);
  return !r.empty() && ec == std::errc() && p == pEnd;
}

}  // namespace

bool RunUrlStep(const std::string& rUrl, const std::string* pTarget, std::string& rWhy) {
  FrameworkApplication* pApp = Framework("url", rWhy);
  if (!pApp) return false;
  const StringItem aUrl(ITEM_URL, rUrl.c_str());
  const StringItem aTarget(ITEM_TARGET, pTarget ? pTarget->c_str() : "");
  // Without a target a null takes the item's place, so the empty text in aTarget is not passed on.
  const std::unique_ptr<PoolItem> pResult =
      pApp->GetDispatcher().Execute(SLOT_OPEN, CALLMODE_NOW, {&aUrl, pTarget ? &aTarget : nullptr});
  if (!pResult) {
    rWhy = "\"" + rUrl + "\" did not open";
    return false;
  }
  return true;
}

bool RunConfigStep(const std::string& rKey, const std::string& rValue, std::string& rWhy) {
  FrameworkApplication* pApp = Framework("config", rWhy);
  if (!pApp) return false;
  int32_t nKey = 0;
  ConfigStore* pStore = pApp->GetConfigManager();
  // The range is checked before the cast to 16 bits, which would turn 65536 into 0.
  if (!DecimalOf(rKey, nKey) || nKey <= 0 || nKey > 0xFFFF) {
    rWhy = "config needs a KEY from 1 to 65535, not \"" + rKey + "\"";
    return false;
  }
  if (!pStore) {
    rWhy = "the application has no configuration";
    return false;
  }
  pStore->WriteKey(static_cast<uint16_t>(nKey), String(rValue.c_str()));
  return true;
}

bool RunSlotStep(const std::string& rName, const std::vector<std::string>& rArgs,
                 std::string& rWhy) {
  FrameworkApplication* pApp = Framework("slot", rWhy);
  if (!pApp) return false;
  Dispatcher& rDispatcher = pApp->GetDispatcher();
  MacroSlot aSlot;
  int32_t nId = 0;
  // Only 1 to 65535 counts as a slot number, so the casts lose nothing; "0" or "70000" is looked
  // up as a name.
  const bool bNumber = DecimalOf(rName, nId) && nId > 0 && nId <= 0xFFFF;
  const bool bFound = bNumber ? rDispatcher.FindMacroSlot(static_cast<uint16_t>(nId), aSlot)
                              : rDispatcher.FindMacroSlot(String(rName.c_str()), aSlot);
  if (!bFound) {
    // A slot no shell names to macros (a design editor's save, undo and redo, which it serves
    // while it has the focus) runs as a request by its number.
    if (bNumber && rArgs.empty()) {
      // This request carries no arguments, so a step that has some fails instead of losing them.
      Request aRequest(static_cast<uint16_t>(nId), CALLMODE_NOW);
      if (rDispatcher.Execute(aRequest)) return true;
    }
    rWhy = "there is no slot \"" + rName + "\"";
    return false;
  }
  // aItems owns the items and aArgs points to them. Growing aItems moves the owning pointers but
  // not the items, so the addresses stay good until the call is over.
  std::vector<std::unique_ptr<GeneralItem>> aItems;
  std::vector<const PoolItem*> aArgs;
  for (const std::string& r : rArgs) {
    int32_t nValue = 0;
    // A number too large for 32 bits, such as 3000000000, goes as a text.
    aItems.push_back(DecimalOf(r, nValue) ? std::make_unique<GeneralItem>(0, nValue)
                                          : std::make_unique<GeneralItem>(0, String(r.c_str())));
    aArgs.push_back(aItems.back().get());
  }
  std::unique_ptr<PoolItem> pResult;
  const uint32_t nError = rDispatcher.CallMacroSlot(aSlot, aArgs, pResult);
  if (nError != MACRO_ERROR_NONE) {
    rWhy = "slot \"" + rName + "\" failed with the macro error " + std::to_string(nError);
    return false;
  }
  return true;
}

bool RunViewStep(uint16_t nViewId, std::string& rWhy) {
  if (!Framework("view", rWhy)) return false;
  ViewFrame* pFrame = ViewFrame::Current();
  if (!pFrame) {
    rWhy = "no frame is active";
    return false;
  }
  const UInt16Item aView(SLOT_SWITCH_VIEW, nViewId);
  (void)pFrame->GetDispatcher().Execute(SLOT_SWITCH_VIEW, CALLMODE_NOW, {&aView});
  // The view shown afterwards decides, not the result of Execute; a frame that already had this
  // view passes too.
  if (pFrame->GetCurViewId() != nViewId) {
    rWhy = "the frame did not switch to the view " + std::to_string(nViewId);
    return false;
  }
  return true;
}

void CloseFrameworkFrames() {
  if (FrameworkApplication* pApp = FrameworkApplication::Get()) pApp->GetDesktop().CloseAll();
}
