/*
 * Keeps the help switches as bytes of the task's record, set and read through two helpers that
 * take a pointer to the member. Without a record, setting does nothing and a switch reads as off.
 * Balloon and quick help also maintain a combined flag, which lets the pointer filter leave early
 * when both are off.
 */
#include "app/help.h"

#include "app/globaldata.h"

namespace {

void SetFlag(uint8_t GlobalData::*pFlag, bool bOn) {
  if (GlobalData* p = GetGlobalData()) p->*pFlag = bOn ? 1 : 0;
}

bool GetFlag(uint8_t GlobalData::*pFlag) {
  const GlobalData* p = GetGlobalData();
  return p && p->*pFlag;
}

}  // namespace

Help::~Help() = default;

String Help::GetHelpText(uint32_t) { return String(); }

Help* GetAppHelp() {
  const GlobalData* p = GetGlobalData();
  return p ? p->pHelp : nullptr;
}

void Help::EnableHelpRequests() { SetFlag(&GlobalData::bHelpRequestsOn, true); }
void Help::DisableHelpRequests() { SetFlag(&GlobalData::bHelpRequestsOn, false); }
bool Help::AreHelpRequestsEnabled() { return GetFlag(&GlobalData::bHelpRequestsOn); }
void Help::EnableContextHelp() { SetFlag(&GlobalData::bContextHelpOn, true); }
// Blocks a new context-help mode but does not end a running one, since EndContextHelp looks at the
// mode alone.
void Help::DisableContextHelp() { SetFlag(&GlobalData::bContextHelpOn, false); }
bool Help::IsContextHelpEnabled() { return GetFlag(&GlobalData::bContextHelpOn); }
bool Help::IsContextHelpMode() { return GetFlag(&GlobalData::bContextHelpMode); }

// Balloon and quick help share the any-help flag: it stays while either is on.
void Help::EnableBalloonHelp() {
  SetFlag(&GlobalData::bBalloonHelpOn, true);
  SetFlag(&GlobalData::bAnyHelpOn, true);
}
void Help::DisableBalloonHelp() {
  SetFlag(&GlobalData::bBalloonHelpOn, false);
  // With quick help still on, the shared flag stays 1; with both off it drops to 0.
  if (!IsQuickHelpOn()) SetFlag(&GlobalData::bAnyHelpOn, false);
}
bool Help::IsBalloonHelpOn() { return GetFlag(&GlobalData::bBalloonHelpOn); }
void Help::EnableQuickHelp() {
  SetFlag(&GlobalData::bQuickHelpOn, true);
  SetFlag(&GlobalData::bAnyHelpOn, true);
}
void Help::DisableQuickHelp() {
  SetFlag(&GlobalData::bQuickHelpOn, false);
  if (!IsBalloonHelpOn()) SetFlag(&GlobalData::bAnyHelpOn, false);
}
bool Help::IsQuickHelpOn() { return GetFlag(&GlobalData::bQuickHelpOn); }
