// Received messages shown: the bytes are read by the message library and the message is shown
// as a read message, a reply and a forward into an attachment list and a header control.
// Invariants: every entry has its stored URL, and a message always shows at least its body
// (an empty one when it gives nothing to list).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/window.h"
#include "foundation/resourcemanager.h"
#include "kutils/filesystem.h"
#include "kutils/tempfile.h"
#include "messagefilefuzz.h"
#include "pellib.h"
#include "services/mail/messageattachmentlist.h"
#include "services/mail/messageconverter.h"
#include "services/mail/messageheadercontrol.h"
#include "services/mail/messageids.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/messageitemset.h"

namespace {

struct Root : Window {
  Root() : Window(WindowType::WorkWindow, nullptr, 0) {
    SetPositionAndSize(Point(0, 0), Size(400, 300));
  }
};

struct Host : MessageConverterHost, MessageAttachmentOwner {
  explicit Host(Window* pParent) : aList(pParent, 0, this), aHeader(pParent, 0, 0) {
    aState.aUnnamedFirst = "Body";
    aState.aUnnamedFurther = "Part";
    aState.aDefaultType = "text/plain";
  }
  ~Host() override {
    for (const String& r : aFiles) (void)RemoveFile(r);
  }
  MessageShowState& GetShowState() override { return aState; }
  MessageAttachmentList& GetList() override { return aList; }
  MessageComposeWindow* GetComposeWindow() override { return nullptr; }
  MessageHeaderControl* GetHeaderControl() override { return &aHeader; }
  void TickFormat(uint8_t, bool) override {}
  void SaveFormatStates() override {}
  void SetFormatsByApplication() override {}
  void ShowFirstEntry() override {}
  void HoldEmbeddedItems(MessageItemSet* pItems) override { pEmbedded = pItems; }
  void KeepTempFile(const String& rFile) override { aFiles.push_back(rFile); }
  void SetPaneFlag(uint8_t nFlag) override { aState.nFlags |= nFlag; }
  void OpenSelected() override {}

  MessageShowState aState;
  MessageAttachmentList aList;
  MessageHeaderControl aHeader;
  CountedRef<MessageItemSet> pEmbedded;
  std::vector<String> aFiles;
};

void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  messagefuzz::Session::Get();
  // The office module's resources: the labels of the header lines.
  static const std::unique_ptr<ResourceManager> pResources = [] {
    std::unique_ptr<ResourceManager> p(FrameworkApplication::CreateResourceManager("tlv"));
    Check(p != nullptr);
    ResourceManager::SetResourceManager(p.get());
    return p;
  }();
  SetTempDirectory("C:\\FUZZ");
  PelMessage aMessage;
  if (aMessage.ReadBytes(pData, static_cast<uint32_t>(nSize)) != PelStatus::Ok) return 0;
  Root aRoot;
  for (const uint16_t nRequest : {OPEN_MESSAGE_SHOW, OPEN_MESSAGE_REPLY, OPEN_MESSAGE_FORWARD}) {
    Host aHost(&aRoot);
    aHost.aState.nRequest = nRequest;
    MessageConverter::ShowMessage(&aMessage, true, aHost);
    Check(aHost.aList.GetEntryCount() >= 1);
    Check(aHost.aList.GetEntryCount() == aHost.aList.GetUrlCount());
  }
  return 0;
}
