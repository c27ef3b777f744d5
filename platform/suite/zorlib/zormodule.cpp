/*
 * Making and destroying a ZorModule each write to the suite log.
 */
#include "zorlib/zormodule.h"

#include "tavfrm/suitelog.h"

ZorModule::ZorModule() { LogSuiteCall("new zor.Module"); }

ZorModule::~ZorModule() { LogSuiteCall("delete zor.Module"); }
