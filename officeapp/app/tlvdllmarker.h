// TlvDllMarker: the empty object whose presence in the shared objects tells the suite's other
// modules that a module bridge was installed ("PlwDll", "RstDll", "EqDll", "TbxDll"). It logs
// "new tlv.NAME" and "delete tlv.NAME". The formula marker also stands in the formula module's
// application data slot until the stub takes it (its maker puts it there).
#pragma once

#include <string>

class TlvDllMarker {
 public:
  explicit TlvDllMarker(const char* pName);
  TlvDllMarker(const TlvDllMarker&) = delete;
  TlvDllMarker& operator=(const TlvDllMarker&) = delete;
  ~TlvDllMarker();

  const std::string& GetName() const { return aName; }

 private:
  std::string aName;
};
