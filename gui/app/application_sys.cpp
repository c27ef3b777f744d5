#include "app/application.h"
#include "app/globaldata.h"
#include "kutils/string.h"
#include "win16.h"

void Application::EndProgram(const String& rMessage) {
  if (!rMessage.IsEmpty()) {
    win16::FatalAppExit(0, rMessage.GetStr());
    return;
  }
  // The program's file name, cut to what the message shows.
  char aName[51] = {};
  GlobalData* pData = GetGlobalData();
  win16::GetModuleFileName(pData ? pData->aFoundation.hInstance : 0, aName, sizeof aName);
  aName[50] = 0;
  win16::FatalAppExit(0, aName);
}
