// The one fixture of the GUI library's tests: a fresh machine per test with the library started
// in its task as the host starts it (HostSession), and the leak checks when the test ends: once
// the library ended, the GDI objects, DCs and global blocks are as many as before the start.
// The application object records the exceptions it is told of.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "guiprinters.h"
#include "win16.h"

class HostSession;
class RecordingApplication;

// What a test program does first, as a program using the library: the loader's call of the
// library entry.
void StartTestProgram();

// How the test's task starts.
struct LibraryTestTask {
  uint16_t hPrevInstance = 0;
  bool bMDIMode = false;
  // False: the library is not started for the test (it may call StartLibrary).
  bool bStart = true;
};

class LibraryTest : public ::testing::Test {
 protected:
  explicit LibraryTest(const win16::MachineConfig& rConfig = {}, const LibraryTestTask& rTask = {});
  ~LibraryTest() override;
  // The library runs from the construction on; the test does not run when it could not start.
  void SetUp() override;
  void TearDown() override;

  // Starts the library as the host does; the fixture ends it.
  [[nodiscard]] bool StartLibrary();
  // Ends the library before the test ends (the leak checks still follow).
  void EndLibrary();
  win16::Machine& Machine();
  // The exception codes the application object was told of, in order.
  std::vector<uint16_t>& Exceptions();

 private:
  std::unique_ptr<RecordingApplication> pApplication;
  std::unique_ptr<HostSession> pSession;
  LibraryTestTask aTask;
  std::vector<int64_t> aCensus;
};
