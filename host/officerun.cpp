/*
 * Runs a caller's steps inside a live office application and keeps a text line for two kinds of
 * slot instead of letting them be carried out. The steps are handed to the application before its
 * Main starts and get its work window. The interceptor is registered with the dispatcher just
 * around them, so slots sent before or after go unrecorded. Its lines outlive Main, so the report
 * is read once Live has returned.
 */
#include "officerun.h"

#include <string>
#include <vector>

#include "app/explorer/stringtripleitem.h"
#include "kotlib/stringitem.h"
#include "officeapplication.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/request.h"
#include "tavfrm/slotinterceptor.h"

namespace {

constexpr uint32_t kAllFeatures = 0x750;
constexpr uint16_t kInsertHyperlink = 10362;
constexpr uint16_t kOpenUrl = 5501;
constexpr uint16_t kUrlItem = 5507;
constexpr uint16_t kUsualState = 32;

std::string Text(const String& r) { return std::string(r.GetStr(), r.Len()); }

class RecordingInterceptor final : public SlotInterceptor {
 public:
  bool Execute(uint16_t nSlot, Request& rRequest) override {
    if (nSlot == kInsertHyperlink) {
      const auto* p = rRequest.GetArgOf<StringTripleItem>(kInsertHyperlink);
      aLines.push_back(p ? "slot 10362: \"" + Text(p->GetName()) + "\" \"" + Text(p->GetUrl()) +
                               "\" target \"" + Text(p->GetTarget()) + "\" mode " +
                               std::to_string(p->GetMode())
                         : "slot 10362 without a hyperlink");
      rRequest.Done();
      return true;
    }
    if (nSlot == kOpenUrl) {
      const auto* p = rRequest.GetArgOf<StringItem>(kUrlItem);
      aLines.push_back("open " + (p ? Text(p->GetValue()) : std::string("(no URL)")));
      rRequest.Done();
      return true;
    }
    return false;
  }
  uint16_t GetState(uint16_t nSlot, std::unique_ptr<PoolItem>&) override {
    return nSlot == kInsertHyperlink ? kUsualState : 0;
  }
  std::vector<std::string> aLines;
};

class HostRunOffice final : public RunOffice {
 public:
  HostRunOffice() : aApp(kAllFeatures, nullptr, std::string(), [](const std::string&) {}) {}
  Application& GetApplication() override { return aApp; }
  void Live(const std::function<void(WorkWindow&)>& rSteps) override {
    // The lambda refers to the caller's rSteps, which holds only while Live runs, so Main has to
    // run before Live returns.
    aApp.SetSteps([this, &rSteps](WorkWindow& rMain) {
      aApp.GetDispatcher().RegisterInterceptor(aRecorder);
      rSteps(rMain);
      aApp.GetDispatcher().UnregisterInterceptor(aRecorder);
    });
    aApp.Main(0, 1);
  }
  std::vector<std::string> GetReport() const override { return aRecorder.aLines; }

 private:
  HostOfficeApplication aApp;
  // Destroyed before aApp, so the dispatcher must no longer hold it by then; Live unregisters it
  // once the steps return.
  RecordingInterceptor aRecorder;
};

}  // namespace

std::unique_ptr<RunOffice> MakeHostRunOffice() { return std::make_unique<HostRunOffice>(); }
