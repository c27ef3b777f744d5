/*
 * Finds where the configuration file lies, reads its time stamp and passes reads and writes on to
 * the Windows profile functions.
 */
#include "app/globaldata.h"
#include "app/iniconfig.h"
#include "foundation/profilebuffer.h"
#include "win16.h"

namespace {

// Find-first's mask: every entry but volume labels.
constexpr win16::UINT kAnyFile = 0xF7;

}  // namespace

String IniConfig::GetDefaultFileName() {
  char aModule[281] = {};
  const GlobalData* pData = GetGlobalData();
  const win16::INT nLen =
      win16::GetModuleFileName(pData ? pData->aFoundation.hInstance : 0, aModule, 281);
  String aName(aModule, static_cast<uint16_t>(nLen > 0 ? nLen : 0));
  // Takes the extension to be three letters long: C:\APP\DEMO.EXE gets INI at its end here, and
  // the loop below leaves DEMO.INI.
  if (aName.Len() >= 3) aName.Replace(static_cast<uint16_t>(aName.Len() - 3), 3, "INI");
  for (uint16_t n = aName.Len(); n > 0; --n) {
    if (aName.GetChar(n - 1) == '\\' || aName.GetChar(n - 1) == ':') {
      aName.Erase(0, n);
      break;
    }
  }
  return InFolder(GetWindowsDir(), aName);
}

String IniConfig::GetWindowsDir() {
  char aDir[145] = {};
  const win16::UINT nLen = win16::GetWindowsDirectory(aDir, 145);
  // When the buffer is too small the system returns the size it needs, so the length is held to
  // the 144 characters the buffer has room for.
  return String(aDir, static_cast<uint16_t>(nLen < 145 ? nLen : 144));
}

void IniConfig::GetFileTime(uint32_t& rTime, uint32_t& rDate) const {
  win16::DOSFIND aFind;
  if (win16::DosFindFirst(aFileName.GetStr(), kAnyFile, &aFind) != 0) {
    rTime = rDate = 0;
    return;
  }
  rTime = aFind.wr_time;
  rDate = aFind.wr_date;
}

String IniConfig::ReadProfile(const String& rGroup, const char* pKey,
                              const String& rDefault) const {
  return ReadProfileString(rGroup.GetStr(), pKey, rDefault.GetStr(), aFileName.GetStr());
}

bool IniConfig::HasProfileKey(const String& rGroup, const String& rKey, String& rValue) const {
  // A key the file has answers the same whatever the default; a missing one answers the
  // default, so two different defaults tell them apart.
  rValue = ReadProfile(rGroup, rKey.GetStr(), "\x01");
  // Any other answer came from the file. The marker itself is ambiguous, so the key is read again
  // with another default; getting the first marker back then means that the file really stores it.
  if (!rValue.Equals("\x01")) return true;
  return ReadProfile(rGroup, rKey.GetStr(), "\x02").Equals("\x01");
}

void IniConfig::WriteProfile(const char* pGroup, const char* pKey, const char* pValue) const {
  win16::WritePrivateProfileString(pGroup, pKey, pValue, aFileName.GetStr());
}
