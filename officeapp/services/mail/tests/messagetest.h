// The message document's tests: the framework's fixture with the message document type
// registered as the application's start registers it, and stored message files written as the
// framework's writer and the message library write them.
#pragma once

#include <memory>
#include <string>

#include "foundation/resourcemanager.h"
#include "frameworkfixture.h"
#include "kutils/string.h"
#include "tavfrm/documentfactory.h"

class OffMessageDoc_Impl;
class OffMessageView_Impl;
class PelMailRecord;

class ViewFrame;

// What the shell command writes to its output (the tests run Python's readers so).
std::string CommandOutput(const std::string& rCommand);

// The message document type as the application's start registers it (factory, interfaces,
// view), with the office module's resources current while it is kept.
struct MessageClasses {
  // False (with a test failure) when a part cannot be registered.
  bool Register();
  void Release();
  std::unique_ptr<DocumentFactory> pFactory;
  std::unique_ptr<ResourceManager> pResources;
  ResourceManager* pOldResources = nullptr;
};

class MessageTest : public FrameworkTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The header of a stored message file: the tag, the 32-bit value, the text.
  static std::string Header(const char* pTag, uint32_t nValue, const std::string& rText);
  static std::string MailFile(PelMailRecord& rRecord, const std::string& rText = "a text");
  // Slot 5501 with the URL into a new top frame; the frame of its result.
  ViewFrame* Open(const String& rUrl);
  static OffMessageDoc_Impl* DocumentOf(ViewFrame* pFrame);
  // The record written as C:\MSG\NAME and opened; the view of its window (null on failure).
  OffMessageView_Impl* OpenMail(PelMailRecord& rRecord, const char* pName);

  std::unique_ptr<DocumentFactory> pFactory;
  // The office module's resources, the task's current ones while the test runs.
  std::unique_ptr<ResourceManager> pResources;
  ResourceManager* pOldResources = nullptr;
};
