// Help: the Help object asks WinHelp for the application's help file by context id or
// keyword (the application may put its own in place); F1 and the context-help mode route the
// question to a window; quick help and balloons show short texts in HelpTextWindow.
#pragma once

#include <cstdint>

#include "kutils/string.h"

class Point;
class Rectangle;

// Help ids of Start that open the index and the help on help.
constexpr uint32_t HELP_ID_INDEX = 0xFFFFFFFF;
constexpr uint32_t HELP_ID_HELPONHELP = 0xFFFFFFFE;

class Help {
 public:
  // The help file is the program's file with "HLP" for its extension.
  Help();
  virtual ~Help();

  void SetHelpFile(const String& rName) { aHelpFile = rName; }
  const String& GetHelpFile() const { return aHelpFile; }

  // False without a main window. "Index" and "HelpOnHelp" are the index and help on help.
  virtual bool Start(const String& rKeyword);
  virtual bool Start(uint32_t nHelpId);
  // The balloon text of a help id; none here.
  virtual String GetHelpText(uint32_t nHelpId);

  // The switches, kept in GlobalData.
  static void EnableHelpRequests();
  static void DisableHelpRequests();
  static bool AreHelpRequestsEnabled();
  static void EnableContextHelp();
  static void DisableContextHelp();
  static bool IsContextHelpEnabled();
  static void EnableBalloonHelp();
  static void DisableBalloonHelp();
  static bool IsBalloonHelpOn();
  static void EnableQuickHelp();
  static void DisableQuickHelp();
  static bool IsQuickHelpOn();
  // Balloon help while a tool box button is held: turned on (when it was off) until the end.
  static void StartTempBalloonHelp();
  static void EndTempBalloonHelp();

  // F1: the focus window's help request. False when disabled or no library window has it.
  static bool RequestHelp();
  // Shift+F1: clicks and menu commands ask for their help until the mode ends.
  static bool StartContextHelp();
  static bool EndContextHelp();
  static bool IsContextHelpMode();

 private:
  // The command and data of WinHelp for an id or a keyword.
  bool Call(uint16_t nCommand, intptr_t nData);

  String aHelpFile;
};

// The application's help object, or null.
Help* GetAppHelp();
// The context-help filter of the dispatch: true when it took the message, its answer in
// rResult. And the F1 key of a library window.
bool ContextHelpFilter(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam,
                       intptr_t& rResult);
// Quick and balloon help follow the pointer; the filter never takes a message.
void QuickHelpFilter(uint16_t nMsg);
bool HandleHelpKey(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t& rResult);
// Closes WinHelp for the main window when help was started.
void QuitHelp(uint16_t hMainWindow);
