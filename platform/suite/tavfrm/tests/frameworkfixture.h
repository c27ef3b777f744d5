// The framework's tests run on a fresh machine with the GUI library started as the host starts
// it, with a framework application of the tests' own as the task's application. When a test
// ends, the messages still waiting are dispatched, the library ends, and the machine's GDI
// objects, DCs and global blocks must be as many as before the start.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "tavfrm/calllog.h"
#include "tavfrm/frameworkapplication.h"

class HostSession;

class TestApplication final : public FrameworkApplication {
 public:
  using FrameworkApplication::FrameworkApplication;
  void Init() override;
  void Exception(uint16_t nCode) override { aExceptions.push_back(nCode); }

  std::function<void(TestApplication&)> aOnInit;
  uint16_t nInitCalls = 0;
  std::vector<uint16_t> aExceptions;
};

class FrameworkTest : public ::testing::Test {
 protected:
  explicit FrameworkTest(uint32_t nFeatures = 0);
  ~FrameworkTest() override;
  void SetUp() override;
  void TearDown() override;

  TestApplication& App() { return *pApp; }
  CallLog& Log() { return pApp->GetCallLog(); }
  // Handles every message waiting, user events among them, as the message loop does.
  static void Pump();

 private:
  std::unique_ptr<HostSession> pSession;
  std::unique_ptr<TestApplication> pApp;
  std::vector<int64_t> aCensus;
  bool bStarted = false;
};

void PrintTo(const LoggedCall& r, std::ostream* pOut);
void PrintTo(const String& r, std::ostream* pOut);
