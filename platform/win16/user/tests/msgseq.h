// Message-sequence checking for the conformance tests: test windows log what they receive,
// each test writes the expected sequence as a table, and a mismatch prints both.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win16.h"

namespace seq {

using namespace win16;

enum Flags : unsigned {
  sent = 0x01,        // through SendMessage or a direct call
  posted = 0x02,      // taken from the queue and dispatched
  parent = 0x04,      // received by the parent window
  defwinproc = 0x08,  // received while the window was in DefWindowProc
  hook = 0x10,        // a hook call; the message field holds the hook code
  wparam = 0x20,      // compare wParam
  lparam = 0x40,      // compare lParam
};
constexpr unsigned kKinds = sent | posted | parent | defwinproc | hook;

struct Msg {
  UINT message;
  unsigned flags;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  HWND hwnd = 0;  // the window that gets it; 0: any (a hook call has none)
};

struct Entry {
  HWND hwnd;
  UINT message;
  unsigned flags;
  WPARAM wParam;
  LPARAM lParam;
};

std::vector<Entry>& Log();
inline void Clear() { Log().clear(); }
// Messages that every test ignores unless it asks for them (pointer shape, hit tests).
void Ignore(std::initializer_list<UINT> messages);
void Record(HWND hwnd, UINT message, unsigned flags, WPARAM wParam, LPARAM lParam);

// Compares the log with the table and clears the log.
::testing::AssertionResult Check(const std::vector<Msg>& expected);
std::string Name(UINT message, unsigned flags);

// Window classes "SeqWindow" (logs), "SeqParent" (logs with the parent flag), registered
// with CS_DBLCLKS; "SeqChild" logs like "SeqWindow".
void RegisterClasses();
// Logs as those classes do, then leaves the message to `def` (DefMDIChildProc, ...).
LRESULT LogThen(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, unsigned extra, WNDPROC def);
// Keeps in the log only the given messages (hook entries stay).
void Keep(std::initializer_list<UINT> messages);
// Takes every message there is, the input script included, translating and dispatching.
void Pump();
// Logs the CBT hook's codes: HCBT_CREATEWND, HCBT_DESTROYWND, HCBT_ACTIVATE, HCBT_SETFOCUS...
void HookCbt(bool on);
// One system colour set, for a test that tells it apart by its pixels.
void SetSysColor(INT index, COLORREF color);

// A fresh machine per test, with the classes registered, a failing script exhaustion, and
// the hit-test and pointer-shape messages left out of the log.
class SeqTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  Machine machine_;
};

}  // namespace seq
