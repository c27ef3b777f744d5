// TlvBridgeReport: what the office application has of its module bridges, as text lines: the
// module in each bridge's application data slot (23, 25, 26, 27: empty, the stub, or the
// library's module), whether each library was tried and loaded, and the document factories
// registered with the application with their filters (name, wildcard, flags, class id).
// LoadBridgeModule loads one module by its bridge's name ("chart", "image", "formula",
// "database") as its users do, through the stub's Load.
#pragma once

#include <string>
#include <vector>

class TlvApplication;

std::vector<std::string> DescribeBridges(TlvApplication& rApp);
// False for a name that is no bridge's; rLoaded tells whether a module came of it.
bool LoadBridgeModule(const std::string& rName, bool& rLoaded);
