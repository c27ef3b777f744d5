// MessageAttachmentWindow: the window of a message window's attachment frame ("mail-attach").
// It lists the message's body and attachments (MessageAttachmentList) and, while a message is
// written, offers four boxes for the formats the body is sent in. Choosing an entry shows it
// in the body frame ("mail-body"); a program or an archive is only ever offered for saving.
// It follows its message document's item set and shows the message the set holds.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/window.h"
#include "controls/button.h"
#include "kotlib/controls/tabbar.h"
#include "kotlib/listener.h"
#include "kutils/countedobject.h"
#include "kutils/string.h"
#include "services/mail/messageattachmentlist.h"
#include "services/mail/messageconverter.h"
#include "services/mail/messagepanes.h"
#include "tavfrm/urlhandler.h"

class DocumentShell;
class MessageItemSet;
class OffMessageView_Impl;
class PelMessage;
class Stream;
class ViewFrame;

constexpr uint16_t RID_ATTACHMENT_WINDOW = 16522;
// The messages the window keeps at most.
constexpr size_t ATTACHMENT_WINDOW_KEPT = 5;
// The configuration key of the default mail formats.
constexpr uint16_t CONFIG_MAIL_FORMATS = 128;
// The tab pages: the list, the format boxes.
constexpr uint16_t ATTACHMENT_PAGE_LIST = 1;
constexpr uint16_t ATTACHMENT_PAGE_FORMATS = 2;

class MessageAttachmentWindow final : public Window,
                                      public Listener,
                                      public MessageAttachPane,
                                      public MessageAttachmentOwner,
                                      public MessageConverterHost,
                                      public UrlPane {
 public:
  // pView may be null (a window of its own, without a message window around it).
  MessageAttachmentWindow(Window* pParentWindow, ViewFrame* pNewFrame, OffMessageView_Impl* pView);
  ~MessageAttachmentWindow() override;

  void SetDocumentItemSet(MessageItemSet* pSet) override;
  void ShowSelectedEntry();
  // A program ("exe") or archive ("zip") of at least 512 bytes; empty otherwise.
  static String SniffBinaryAttachment(const String& rUrl);
  static String SniffBinaryStream(Stream& rStream);
  // The formats a body of the application (its short name) can be sent in.
  static uint8_t FormatsOfApplication(const String& rApplication);
  // The application of the filter the document was loaded with (else of its factory).
  static String ApplicationOf(const DocumentShell& rDocument);
  void InsertReplyTemplate(ViewFrame& rFrame);
  bool HasRichFormat() const;
  bool IsModified() const override;
  void ClearModified();
  void AttachFile(const String& rFileName) override;
  // Takes the message; the oldest goes once more than five are kept.
  PelMessage* KeepMessage(std::unique_ptr<PelMessage> pMessage);
  void SelectTab();

  // The formats whose boxes are ticked (MESSAGE_FORMAT_*), and the boxes themselves.
  uint8_t GetTickedFormats() const;
  CheckBox& GetFormatBox(uint8_t nFormat);
  MessageAttachmentList& GetAttachmentList() { return aList; }
  TabBar& GetTabBar() { return aTabs; }
  uint16_t GetShownIndex() const { return nShownIndex; }
  size_t GetKeptCount() const { return aKept.size(); }
  const PelMessage* GetKept(size_t nIndex) const { return aKept[nIndex].get(); }
  // The frame a broadcast of a framework frame left (read by sending), or null.
  ViewFrame* GetNotifiedFrame() const { return pNotifiedFrame; }
  void SetNotifiedFrame(ViewFrame* pNewFrame) { pNotifiedFrame = pNewFrame; }
  uint16_t GetRequest() const { return aState.nRequest; }
  ViewFrame* GetFrame() const { return pFrame; }
  // The message window's body frame, null when there is none.
  ViewFrame* GetBodyFrame() const;
  bool IsComposing() const;

  // MessageAttachPane
  String GetNewsgroupsText() const override { return aState.aNewsgroups; }
  void BuildOutgoing(MessageItemSet& rSet) override;
  bool TakeNotifiedFrame() override;
  Window* GetDialogParent() override { return this; }
  // MessageAttachmentOwner
  void SetPaneFlag(uint8_t nFlag) override { aState.nFlags |= nFlag; }
  void OpenSelected() override { ShowSelectedEntry(); }
  // MessageConverterHost
  MessageShowState& GetShowState() override { return aState; }
  MessageAttachmentList& GetList() override { return aList; }
  MessageComposeWindow* GetComposeWindow() override;
  MessageHeaderControl* GetHeaderControl() override;
  void TickFormat(uint8_t nFormat, bool bTick) override;
  void SaveFormatStates() override;
  void SetFormatsByApplication() override;
  void ShowFirstEntry() override;
  void HoldEmbeddedItems(MessageItemSet* pItems) override;
  void KeepTempFile(const String& rFile) override;
  // UrlPane
  Window* GetPaneWindow() override { return this; }

  void Resize() override;
  void Notify(Broadcaster& rBroadcaster, const Hint& rHint) override;

 private:
  void ApplyDefaultFormats();
  int32_t SelectTabHdl(TabBar* pBar);
  int32_t SelectEntryHdl(TreeListBox* pBox);
  // Saves a modified body document of the body frame into a new file; the file, or empty.
  String SaveBody();
  void ShowFromItems(MessageItemSet& rSet);
  void KeepItemsCopy(const MessageItemSet& rSet);

  // The kept messages outlive the list, whose cache parts read their bodies.
  std::vector<std::unique_ptr<PelMessage>> aKept;
  MessageAttachmentList aList;
  CheckBox aText;
  CheckBox aHtml;
  CheckBox aRtf;
  CheckBox aOwn;
  bool aSaved[4] = {};
  TabBar aTabs;
  MessageShowState aState;
  uint16_t nShownIndex = 0xFFFF;
  ViewFrame* pFrame;
  OffMessageView_Impl* pMessageView;
  CountedRef<MessageItemSet> pEmbedded;
  CountedRef<MessageItemSet> pItems;
  std::vector<String> aTempFiles;
  ViewFrame* pNotifiedFrame = nullptr;
};
