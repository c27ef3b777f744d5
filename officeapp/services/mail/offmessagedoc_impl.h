// OffMessageDoc_Impl: the document of one mail or news message. It holds no text of its own:
// its message is an entry of the framework's message cache, whose items carry the header
// values and the message object; the view (OffMessageView_Impl) shows it in three frames.
//
// A stored message file (outside bytes, read by Load and DetectMessageFile):
//   offset 0  four ASCII letters, the tag: "mail", "news" or "anch"
//   offset 4  a 32-bit value (little-endian); "news" and "anch" only take 0 or 1
//   offset 8  a stream text (16-bit length, its characters): goes into the document's title
//   then      "mail": a mail record of the message library (pellib/pelmailrecord.h);
//             "news": a news article, its header then its body bytes;
//             "anch": the framework's stored reference (tavfrm/storedmessagereference.h)
// Its one writer is the framework's (tavfrm/messagedocumentwriter.h).
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/countedobject.h"
#include "kutils/string.h"
#include "tavfrm/documentshell.h"
#include "tavfrm/messagecacheentry.h"

class OffMessageView_Impl;
class SlotInterceptor;
class Stream;

// Bits of the document's `MessageDocFlags`.
constexpr uint8_t MESSAGE_DOC_CLOSE_ANSWERED = 0x01;  // the close query answered "close"
constexpr uint8_t MESSAGE_DOC_WITH_SOURCE = 0x04;     // opened with a source document
constexpr uint8_t MESSAGE_DOC_STAMP_SENDER = 0x08;    // the next save stamps the sender

// The longest text of a stored message file that is read.
constexpr uint16_t MESSAGE_FILE_MAX_TEXT = 0xFFFF;

class OffMessageDoc_Impl final : public DocumentShell {
 public:
  explicit OffMessageDoc_Impl(uint16_t nMode = 0);
  ~OffMessageDoc_Impl() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  const SlotInterface* GetInterface() const override;

  uint8_t GetMessageDocFlags() const { return nMessageDocFlags; }
  void SetMessageDocFlags(uint8_t nFlags) { nMessageDocFlags = nFlags; }

  OffMessageView_Impl* GetView() const { return pView; }
  void SetView(OffMessageView_Impl* pNewView) { pView = pNewView; }
  MessageCacheEntry* GetMessageEntry() const { return pEntry.Get(); }
  void SetMessageEntry(CountedRef<MessageCacheEntry> pNewEntry) { pEntry = std::move(pNewEntry); }
  const String& GetFileName() const { return aFileName; }
  void ClearFileName() { aFileName = String(); }
  // The slot interceptor joins the view's dispatcher while the view is the document's.
  void ConnectView(ViewShell& rView) override;
  void DisconnectView(ViewShell& rView) override;

  using DocumentShell::Load;
  using DocumentShell::Save;
  bool Load(Medium& rMedium) override;
  bool Save(Medium& rMedium) override;
  bool PrepareClose(bool bUI = true) override;
  bool InitNew(JoStorage* pNewStorage) override;

  // The class id of the document's type library record.
  static String GetClassIdText();

 private:
  // The message of a stored file's body after the header (tag, value, text).
  bool LoadBody(Stream& rStream, const char* pTag, uint32_t nValue, const Medium& rMedium);
  bool IsMessageModified(class ViewFrame& rFrame) const;

  uint8_t nMessageDocFlags = 0;
  OffMessageView_Impl* pView = nullptr;
  std::unique_ptr<SlotInterceptor> pInterceptor;
  CountedRef<MessageCacheEntry> pEntry;
  String aFileName;
};
