// The fixture of the database module's tests: a fresh machine (virtual clock, the built-in
// font) with the GUI library started as the host starts it, a framework application of the
// tests' own with its main window, and the module's resources found as the module finds them.
// When a test ends, whatever module slot 23 holds is deleted (the library's placeholder state
// is reset), the messages still waiting are dispatched, the library ends, and the machine's GDI
// objects, DCs and global blocks must be as many as before the start.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/timer.h"
#include "kutils/string.h"
#include "tavfrm/frameworkapplication.h"

class HostSession;
class WorkWindow;

namespace win16 {
class Machine;
}  // namespace win16

class TbxTestApplication final : public FrameworkApplication {
 public:
  void Exception(uint16_t nCode) override { aExceptions.push_back(nCode); }
  std::vector<uint16_t> aExceptions;
};

// A fresh folder of the host for what a test writes (screenshots), removed when it ends; with
// TBX_TEST_SHOTS set, that folder, kept, so that the pictures can be looked at.
class TbxTestDir {
 public:
  TbxTestDir();
  ~TbxTestDir();
  const std::filesystem::path& Path() const { return aPath; }

 private:
  std::filesystem::path aPath;
  bool bKeep = false;
};

// What a dialog showed: its title, and its controls' texts and enabled states in child order.
struct ShownDialog {
  std::string aTitle;
  std::vector<std::string> aTexts;
  std::vector<bool> aEnabled;
  bool HasText(const std::string& rText) const;
  // Whether the control of that text is enabled; false when none has it.
  bool IsEnabled(const std::string& rText) const;
};

// Answers the modal dialogs of the library: each time one runs, what its active window shows
// is recorded after a few milliseconds of the machine's clock, and the key (Return: its
// default button) ends it. Call Expect before each dialog runs, one dialog at a time.
class DialogAnswers : public Timer {
 public:
  DialogAnswers();
  ~DialogAnswers() override;
  void Expect(uint8_t nKey = 0x0D);
  int32_t OnTimeout() override;
  std::vector<ShownDialog> aShown;

 private:
  uint16_t nPending = 0;
};

class TbxTest : public ::testing::Test {
 protected:
  TbxTest();
  ~TbxTest() override;
  void SetUp() override;
  void TearDown() override;

  TbxTestApplication& App() { return *pApp; }
  WorkWindow& MainWindow() { return *pMain; }
  win16::Machine& Machine();
  // Handles every message waiting, user events among them, as the message loop does.
  static void Pump();
  // Makes the DOS folder and those above it that are missing; false when it cannot.
  static bool MakeFolders(const String& rFolder);
  // Writes a file of the machine (a DOS path) with the bytes.
  static bool WriteFile(const String& rFile, const std::string& rBytes);
  // The bytes of a file of the machine; empty when it cannot be read.
  static std::string ReadFile(const String& rFile);

 private:
  std::unique_ptr<HostSession> pSession;
  std::unique_ptr<TbxTestApplication> pApp;
  std::unique_ptr<WorkWindow> pMain;
  std::vector<int64_t> aCensus;
  bool bStarted = false;
};
