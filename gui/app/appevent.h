// Events the program posts to itself and application events between instances. A user event
// is delivered once the current message is done; an application event ("Open", "Print", ...)
// comes from the command line, from another instance through DDE, or from the shell's execute
// commands. Every instance answers DDE in its main window under its module's name.
#pragma once

#include <cstdint>

#include "kutils/link.h"
#include "kutils/string.h"

struct UserEvent {
  uint32_t nId;  // 0 for an event with a link
  int32_t nData;
  Link* pLink;      // a copy of the caller's link, or null
  uint8_t bPosted;  // 0: removed, freed without being delivered
};

class ApplicationAddress {
 public:
  ApplicationAddress() = default;
  explicit ApplicationAddress(const String& rWindow) : aWindow(rWindow) {}
  ApplicationAddress(const String& rName, const String& rExtra, const String& rWindow)
      : aName(rName), aExtra(rExtra), aWindow(rWindow) {}
  ApplicationAddress(const String& rName, uint16_t nNewInstance)
      : aName(rName), nInstance(nNewInstance) {}

  // Equal when both know the same started instance and carry the same name.
  friend bool operator==(const ApplicationAddress& a, const ApplicationAddress& b) {
    return a.nInstance != 0 && a.nInstance == b.nInstance && a.aName == b.aName;
  }

  String aName;
  String aExtra;
  String aWindow;  // a window handle in decimal: the only window an event goes to
  uint16_t nInstance = 0;
};

class AppEvent {
 public:
  AppEvent(const String& rSenderName, const ApplicationAddress& rSender, const String& rEventName,
           const String& rData)
      : aSenderName(rSenderName), aEventName(rEventName), aData(rData), aSender(rSender) {}

  String aSenderName;
  String aEventName;
  String aData;  // for "Open" and "Print" the file names, one per line
  ApplicationAddress aSender;
};

// The bits of ProcessCommandLine.
constexpr uint16_t CMDLINE_OPEN = 0x0001;
constexpr uint16_t CMDLINE_PRINT = 0x0002;
constexpr uint16_t CMDLINE_EMBEDDING = 0x0004;

// The topic of the library's own conversations.
constexpr const char* kAppEventTopic = "KNAppEvent";

// Delivers a posted user event (1144) or application event (1154) and frees its record.
// GlobalData's pfnPostedEvent points here from the library start.
bool DeliverPostedEvent(uint16_t nMsg, intptr_t lParam);
// The DDE server of the main window, for WM_DDE_INITIATE to WM_DDE_LAST.
void HandleAppEventDDE(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam);

// The execute command grammar: Open(...) gives 1, Print(...) 2, with the file names one per
// line in rList; 0 for anything else.
uint16_t ParseExecuteCommand(const char* pCommand, String& rList);
// The DDE service name of a program's path: its file name without extension.
String ServiceNameOfProgram(const String& rProgram);
