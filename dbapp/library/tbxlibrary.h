// The entry points of the database module library TBXAPP, which the office module binds by
// name at run time ("_" and the name, letter case aside) once the library is loaded:
//
//   ordinal 3   _CREATEOBJTBXQUERYDOCSHDLL   a new query document shell for a creation mode
//   ordinal 4   _INITTBXDLL                  the module takes slot 23 and registers its views
//   ordinal 5   _DEINITTBXDLL                the module goes
//   ordinal 24  _CREATEOBJTBXTABLEDOCSHDLL   a new table document shell
//
// InitTbxDll takes the query and table document factories from the module it finds in
// application data slot 23 (the office module's placeholder), deletes that module, puts a
// new TbxModule with the two factories there, adds the six views' factories to the two
// document factories, and registers the slot interfaces of the two document shells and the
// six view shells with the framework, in that order. When the module cannot be made the slot
// stays empty and nothing is registered. A second call replaces the module again, keeping
// only the two factories.
#pragma once

#include <cstdint>

class Shell;
struct TbxViewLayer;

void InitTbxDll();
// Deletes the module in slot 23, when there is one, and empties the slot.
void DeInitTbxDll();
// A new, unbound document shell for the creation mode, not referenced yet; null when memory
// runs out.
Shell* CreateObjTbxQueryDocShDll(uint16_t nMode);
Shell* CreateObjTbxTableDocShDll(uint16_t nMode);

// The views InitTbxDll registers: the library's own, unless another layer is given (null
// gives the library's own back), as the tests give fakes.
void SetTbxViewLayer(const TbxViewLayer* pLayer);
const TbxViewLayer& GetTbxViewLayer();
