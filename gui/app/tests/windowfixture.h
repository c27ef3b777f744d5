// What the window tests share: the library fixture with a pump on the virtual clock, a root
// work window to hang children on, and windows that record the handler calls they get.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/globaldata.h"
#include "app/idlehandler.h"
#include "app/timer.h"
#include "app/window.h"
#include "libraryfixture.h"
#include "win16.h"

namespace wintest {

// The handler calls of the recording windows, in order, as "name:Handler value".
using CallLog = std::vector<std::string>;

// Except in PreNotify, each handler writes its log line before it calls the base class, so calls
// made from inside the base handler come later in the log. Resize, Move and SettingsChanged only
// log and never reach the base; GetFocus, LoseFocus and Notify always do.
class RecordingWindow : public Window {
 public:
  RecordingWindow(CallLog& rNewLog, const char* pNewName, Window* pNewParent, uint16_t nNewStyle,
                  WindowType eNewType = WindowType::Window)
      : Window(eNewType, pNewParent, nNewStyle), rLog(rNewLog), aName(pNewName) {}

  void MouseMove(const MouseEvent& r) override {
    Log("MouseMove", r.aPos, r.nMode);
    if (bPassDown) Window::MouseMove(r);
  }
  void MouseButtonDown(const MouseEvent& r) override {
    Log("MouseButtonDown", r.aPos, r.nClicks);
    if (bPassDown) Window::MouseButtonDown(r);
  }
  void MouseButtonUp(const MouseEvent& r) override {
    Log("MouseButtonUp", r.aPos, r.nClicks);
    if (bPassDown) Window::MouseButtonUp(r);
  }
  void KeyInput(const KeyEvent& r) override {
    // Key code and character are both logged as decimal numbers, so an 'a' appears as 97 and not
    // as a letter.
    rLog.push_back(aName + ":KeyInput " + std::to_string(r.aKeyCode.GetFullCode()) + " " +
                   std::to_string(r.cChar));
    if (bPassDown) Window::KeyInput(r);
  }
  void Paint(const Rectangle& r) override {
    rLog.push_back(aName + ":Paint " + std::to_string(r.Left()) + "," + std::to_string(r.Top()) +
                   "," + std::to_string(r.Right()) + "," + std::to_string(r.Bottom()));
    if (bPassDown) Window::Paint(r);
  }
  void Resize() override {
    rLog.push_back(aName + ":Resize " + std::to_string(GetOutputSizePixel().Width()) + "x" +
                   std::to_string(GetOutputSizePixel().Height()));
  }
  void Move() override {
    rLog.push_back(aName + ":Move " + std::to_string(GetPosition().X()) + "," +
                   std::to_string(GetPosition().Y()));
  }
  void GetFocus() override {
    rLog.push_back(aName + ":GetFocus");
    Window::GetFocus();
  }
  void LoseFocus() override {
    rLog.push_back(aName + ":LoseFocus");
    Window::LoseFocus();
  }
  void Command(const CommandEvent& r) override {
    rLog.push_back(aName + ":Command " + std::to_string(r.nCommand) + " " +
                   std::to_string(r.bMouseEvent));
    if (bPassDown) Window::Command(r);
  }
  void SettingsChanged(uint16_t nChange, const uint32_t* pData) override {
    // Only the first word of the data is logged. A null pointer gives 0 too, so the log cannot
    // tell it from a record that begins with 0.
    rLog.push_back(aName + ":SettingsChanged " + std::to_string(nChange) + " " +
                   std::to_string(pData ? pData[0] : 0));
  }
  int32_t Notify(NotifyEvent& r) override {
    // The cast yields null for a sender that is not a recording window, and the log then shows "?"
    // instead of a name.
    const auto* pFrom = dynamic_cast<RecordingWindow*>(r.pWindow);
    rLog.push_back(aName + ":Notify " + std::to_string(r.nCode) + " from " +
                   (pFrom ? pFrom->aName : std::string("?")));
    return Window::Notify(r);
  }
  int32_t PreNotify(NotifyEvent& r) override {
    if (bRecordPreNotify) {
      const auto* pFrom = dynamic_cast<RecordingWindow*>(r.pWindow);
      rLog.push_back(aName + ":PreNotify " + std::to_string(r.nCode) + " from " +
                     (pFrom ? pFrom->aName : std::string("?")));
    }
    // The code is compared after the logging above, so with bRecordPreNotify set a swallowed
    // notification still leaves its PreNotify line.
    if (nSwallow == r.nCode) return 1;
    return Window::PreNotify(r);
  }

  // When false, the mouse, key, paint and command handlers only log, and the base class does not
  // act on the event.
  bool bPassDown = true;
  bool bRecordPreNotify = false;
  uint16_t nSwallow = 0;

 private:
  void Log(const char* pWhat, const Point& rPos, uint16_t nValue) {
    rLog.push_back(aName + ":" + pWhat + " " + std::to_string(rPos.X()) + "," +
                   std::to_string(rPos.Y()) + " " + std::to_string(nValue));
  }

  // Held by reference: the log must outlive the window. Tests pass the fixture's aLog, which lives
  // longer than the windows local to a test body.
  CallLog& rLog;
  std::string aName;
};

// Runs an action on an object once the virtual clock has passed 50 ms.
template <class T>
class ActionTimer : public Timer {
 public:
  // Both members are set before Start runs, so a timeout always finds them. The object is held by
  // reference and must outlive the timer.
  ActionTimer(void (*pNewAction)(T&), T& rNewObject) : pAction(pNewAction), rObject(rNewObject) {
    SetTimeout(50);
    Start();
  }
  int32_t OnTimeout() override {
    pAction(rObject);
    return 0;
  }

 private:
  void (*pAction)(T&);
  T& rObject;
};

// A plain top-level work window: the root of a test's tree.
class RootWindow : public RecordingWindow {
 public:
  // The name is fixed, so the log lines of two root windows sharing one log could not be told
  // apart.
  explicit RootWindow(CallLog& rNewLog, uint16_t nNewStyle = WB_MOVEABLE | WB_BORDER)
      : RecordingWindow(rNewLog, "root", nullptr, nNewStyle, WindowType::WorkWindow) {}
};

class WindowTest : public LibraryTest {
 protected:
  WindowTest() = default;
  explicit WindowTest(const LibraryTestTask& rTask) : LibraryTest({}, rTask) {}
  explicit WindowTest(const win16::MachineConfig& rConfig, const LibraryTestTask& rTask = {})
      : LibraryTest(rConfig, rTask) {}

  static void Pump() {
    win16::MSG aMsg;
    // PM_REMOVE takes each message out of the queue; without it the loop would find the same one
    // again and never end. Messages posted by a handler are dispatched in the same call.
    while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) {
      win16::TranslateMessage(&aMsg);
      win16::DispatchMessage(&aMsg);
    }
  }
  // Feeds the input script step by step, dispatching what each step causes.
  static void RunScript() {
    // What is already queued is handled before the first step is fed, so its effects do not mix
    // with those of the script.
    Pump();
    while (win16::input::FeedNext()) Pump();
  }
  // As RunScript, each message through the application's one dispatch.
  static void RunScriptDispatched() {
    win16::MSG aMsg;
    // The queue is emptied before FeedNext is asked again, so the messages of the last step are
    // dispatched before the loop ends.
    for (;;) {
      while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) DispatchOneMessage(&aMsg);
      if (!win16::input::FeedNext()) break;
    }
  }
  GlobalData& Global() { return *GetGlobalData(); }
  static std::string ClassOf(uint16_t hWnd) {
    char a[32] = {};
    win16::GetClassName(hWnd, a, sizeof a);
    return a;
  }
  static uint32_t StyleOf(uint16_t hWnd) {
    // The long is signed and WS_POPUP is its top bit; as unsigned, a style compares and masks
    // without sign extension.
    return static_cast<uint32_t>(win16::GetWindowLong(hWnd, win16::GWL_STYLE));
  }

  // Only the calls of the handlers named.
  CallLog Only(std::initializer_list<const char*> aWhat) const {
    // A plain substring search over the whole line: "Move" also finds "MouseMove", and "b:" picks
    // a window by its name. The order of the log is kept.
    CallLog a;
    for (const std::string& r : aLog)
      for (const char* p : aWhat)
        if (r.find(p) != std::string::npos) {
          a.push_back(r);
          // A line that matches several of the names is taken only once.
          break;
        }
    return a;
  }

  CallLog aLog;
};

}  // namespace wintest
