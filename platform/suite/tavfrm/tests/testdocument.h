// The tests' document type: documents that keep the text of the file they were loaded from,
// a view that shows the text in a window, and a factory "TestDoc" with two filters: "Test
// Document" for files that begin with "TDOC" (told by its detection function), "Test Text"
// for "*.txt" files (told by its wildcard). Views 12229 (the text) and 12228 (a second view
// of the same text). Every document and view counts its life in TestDocumentType's record,
// and either can be told to refuse closing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/window.h"
#include "kutils/string.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/documentshell.h"
#include "tavfrm/viewshell.h"

constexpr uint16_t TEST_VIEW_TEXT = 12229;
constexpr uint16_t TEST_VIEW_OTHER = 12228;
constexpr uint32_t TEST_DETECT_UNREADABLE = 3861;

struct TestDocumentRecord {
  int nDocuments = 0;  // alive
  int nDocumentsMade = 0;
  int nLoads = 0;
  int nSaves = 0;
  int nViews = 0;  // alive
  std::vector<uint16_t> aViewsMade;
  int nFilterRegistrations = 0;
  int nViewInits = 0;
  int nRefreshes = 0;  // of the views
  bool bRefuseDocumentClose = false;
  bool bRefuseViewClose = false;
  std::vector<bool> aCloseQuestions;  // bUI of each PrepareClose of a document
};

class TestDocument final : public DocumentShell {
 public:
  explicit TestDocument(uint16_t nMode);
  ~TestDocument() override;
  bool Load(Medium& rMedium) override;
  bool Save(Medium& rMedium) override;
  bool PrepareClose(bool bUI) override;
  uint32_t GetMiscStatus() const override;

  std::string aText;
  bool bStoreInFile = true;  // the text is the file's content, not a storage's
};

class TestView final : public ViewShell {
 public:
  TestView(ViewFrame& rOnFrame, uint16_t nViewId);
  ~TestView() override;
  bool PrepareClose(bool bUI) override;
  String GetSelectionText(bool bComplete) override;
  void Refresh() override;

  uint16_t nId;
  std::unique_ptr<Window> pTextWindow;
};

class TestDocumentType {
 public:
  // The factory, known to the current application; nNumber tells factories apart.
  explicit TestDocumentType(uint16_t nNumber = 0);
  ~TestDocumentType();

  DocumentFactory& Factory() { return aFactory; }
  static TestDocumentRecord& Record();

 private:
  DocumentFactory aFactory;
};

// Writes a file of the machine (a DOS path) with the bytes.
bool WriteMachineFile(const String& rName, const std::string& rBytes);
std::string ReadMachineFile(const String& rName);
