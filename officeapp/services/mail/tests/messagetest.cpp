/*
 * Registers the message document type for a test, builds stored message files in memory and opens
 * them through the dispatcher. SetUp registers through a local MessageClasses and takes over what
 * it made; TearDown undoes this in the order windows, factory, resources. OpenMail joins the other
 * helpers: the record becomes file bytes, the file is opened by its path, and the view is fetched
 * from the resulting frame's document.
 */
#include "messagetest.h"

#include <cstdio>

#include "foundation/resourcemanager.h"
#include "kotlib/stringitem.h"
#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "pellib.h"
#include "services/mail/messageregistration.h"
#include "services/mail/offmessagedoc_impl.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/callmode.h"
#include "tavfrm/frameitem.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"
#include "testdocument.h"

bool MessageClasses::Register() {
  pOldResources = ResourceManager::GetResourceManager();
  pResources.reset(FrameworkApplication::CreateResourceManager("tlv"));
  EXPECT_NE(pResources, nullptr);
  if (!pResources) return false;
  ResourceManager::SetResourceManager(pResources.get());
  pFactory = RegisterMessageDocFactory(0);
  EXPECT_NE(pFactory, nullptr);
  const bool bDone = pFactory && RegisterMessageDocInterface(nullptr) &&
                     RegisterMessageViewInterface(nullptr) && RegisterMessageViewFactory(0);
  EXPECT_TRUE(bDone);
  return bDone;
}

void MessageClasses::Release() {
  // The factory goes while its resources are still current, and the old manager is put back before
  // the new one is deleted, so the current pointer never dangles.
  pFactory.reset();
  ResourceManager::SetResourceManager(pOldResources);
  pResources.reset();
}

void MessageTest::SetUp() {
  FrameworkTest::SetUp();
  MessageClasses aClasses;
  ASSERT_TRUE(aClasses.Register());
  // MessageClasses has no destructor that calls Release, so the local's end leaves the
  // registration's resources current; the fixture must keep all three values for TearDown.
  pFactory = std::move(aClasses.pFactory);
  pResources = std::move(aClasses.pResources);
  pOldResources = aClasses.pOldResources;
}

void MessageTest::TearDown() {
  App().GetDesktop().CloseAll();
  Pump();
  pFactory.reset();
  ResourceManager::SetResourceManager(pOldResources);
  pResources.reset();
  FrameworkTest::TearDown();
}

std::string MessageTest::Header(const char* pTag, uint32_t nValue, const std::string& rText) {
  MemoryStream aStream;
  // Four bytes exactly, without a terminating zero, so the tag needs at least four characters.
  aStream.Write(pTag, 4);
  aStream << nValue;
  aStream.WriteByteString(String(rText.c_str()));
  return std::string(reinterpret_cast<const char*>(aStream.GetBuffer()), aStream.GetEnd());
}

std::string MessageTest::MailFile(PelMailRecord& rRecord, const std::string& rText) {
  MemoryStream aStream;
  EXPECT_EQ(rRecord.Write(aStream), PelStatus::Ok);
  return Header("mail", 0, rText) +
         std::string(reinterpret_cast<const char*>(aStream.GetBuffer()), aStream.GetEnd());
}

ViewFrame* MessageTest::Open(const String& rUrl) {
  const StringItem aUrl(ITEM_URL, rUrl);
  const StringItem aTarget(ITEM_TARGET, String("_blank"));
  std::unique_ptr<PoolItem> pResult =
      App().GetDispatcher().Execute(SLOT_OPEN, CALLMODE_NOW, {&aUrl, &aTarget});
  // A null result and an item of another type both end as null here.
  auto* pItem = dynamic_cast<FrameItem*>(pResult.get());
  return pItem ? pItem->GetFrame() : nullptr;
}

OffMessageDoc_Impl* MessageTest::DocumentOf(ViewFrame* pFrame) {
  return pFrame ? dynamic_cast<OffMessageDoc_Impl*>(pFrame->GetDocument()) : nullptr;
}

OffMessageView_Impl* MessageTest::OpenMail(PelMailRecord& rRecord, const char* pName) {
  const String aPath = String("C:\\MSG\\") + pName;
  if (!MakeDirectories("C:\\MSG") || !WriteMachineFile(aPath, MailFile(rRecord))) return nullptr;
  OffMessageDoc_Impl* pDocument = DocumentOf(Open(aPath));
  return pDocument ? pDocument->GetView() : nullptr;
}

std::string CommandOutput(const std::string& rCommand) {
  std::string aOutput;
  if (FILE* p = popen(rCommand.c_str(), "r")) {
    char aBuffer[4096];
    size_t n;
    while ((n = fread(aBuffer, 1, sizeof aBuffer, p)) > 0) aOutput.append(aBuffer, n);
    // The exit status is dropped; a pipe that cannot be opened gives an empty string.
    pclose(p);
  }
  return aOutput;
}
