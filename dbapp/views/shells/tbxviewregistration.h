// How the database module's view shells join the framework when the library starts: a shell's
// interface over its static slot table, with the module's interface as its parent when the
// module has one, and a view factory that goes to the module's "Query" or "Table" document
// factory.
#pragma once

#include <cstdint>
#include <new>

#include "tavfrm/viewfactory.h"
#include "tavfrm/viewframe.h"

class DocumentFactory;
class SlotInterface;
struct SlotRecord;
struct TypeLibraryRecord;

// No resource is registered with the interface.
constexpr uint16_t TBX_NO_OBJECT_BAR = 0;

// Makes the interface (the library's slot types set up first), registers it with the
// application under its id, registers the resource under the position code (nResource not
// TBX_NO_OBJECT_BAR) and completes it. A failed allocation gives a null interface, which the
// later calls take unchanged. Nothing when there is no application or it has an interface of
// the id already (a view factory's set-up registers its shell's interface again). Answers the
// interface made, null for none.
SlotInterface* RegisterTbxViewInterface(const char* pName, uint16_t nId,
                                        const TypeLibraryRecord* pTypeLibrary,
                                        const SlotRecord* pSlots, uint16_t nCount,
                                        uint16_t nResource, uint16_t nPosition);
// Makes the view factory, whose set-up is the shell's interface registration, and adds it to
// the document factory pDocuments points at; nothing when there is none. Answers the factory,
// null when it was not made.
ViewFactory* RegisterTbxViewFactory(ViewCreateFunc pCreate, ViewInitFunc pInit, uint16_t nViewId,
                                    DocumentFactory** pDocuments);

// A view factory's create function for a shell class made on its frame: null when memory is
// short.
template <class T>
ViewShell* CreateTbxView(ViewFrame* pFrame, ViewShell*) {
  return pFrame ? new (std::nothrow) T(*pFrame) : nullptr;
}
