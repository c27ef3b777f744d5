// The common dialogs' tests: a machine with an owner window, files in its root, and the
// questions that found no answer written down instead of ending the run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "win16.h"

namespace cdtest {

using namespace win16;

class CommonDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unanswered_.clear();
    modal::SetUnansweredHandler(
        [](const modal::Question&, const char* message) { unanswered_.push_back(message); });
    input::SetExhaustedHandler([](const char*) {});
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "CdTestOwner";
    RegisterClass(&wc);
    owner_ = CreateWindow("CdTestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400,
                          0, 0, 0, nullptr);
  }
  // Writes a file at a DOS path of drive C ("C:\DOCS\A.TXT"), folders made as needed.
  void WriteFile(const std::string& dosPath, const std::string& bytes = "x") {
    std::filesystem::path p = machine_.Root() / "c";
    std::string part;
    for (char ch : dosPath.substr(3) + "\\") {
      if (ch == '\\') {
        p /= part;
        part.clear();
      } else {
        part += ch;
      }
    }
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // The kinds of the questions asked, in order.
  static std::vector<std::string> Kinds() {
    std::vector<std::string> kinds;
    for (const modal::Question& q : modal::Asked()) kinds.push_back(q.kind);
    return kinds;
  }
  // The items of a list box or combo box of a dialog.
  static std::vector<std::string> Items(HWND dialog, WORD id, bool combo) {
    std::vector<std::string> items;
    const LRESULT n = SendDlgItemMessage(dialog, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char text[64] = {};
      SendDlgItemMessage(dialog, id, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(text));
      items.emplace_back(text);
    }
    return items;
  }
  // Types a text and presses Enter.
  static void Type(const std::string& text) {
    for (char c : text) input::Script({input::Char(static_cast<BYTE>(c))});
    input::Script({input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN)});
  }

  Machine machine_;
  HWND owner_ = 0;
  static inline std::vector<std::string> unanswered_;
};

}  // namespace cdtest
