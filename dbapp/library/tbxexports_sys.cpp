// The export table through which the machine's loader binds the library's entry points.
#include "library/tbxlibrary.h"
#include "win16.h"

namespace {

const win16::ModuleExport kExports[] = {
    {"_CREATEOBJTBXQUERYDOCSHDLL", 3, win16::ExportAddress(&CreateObjTbxQueryDocShDll)},
    {"_INITTBXDLL", 4, win16::ExportAddress(&InitTbxDll)},
    {"_DEINITTBXDLL", 5, win16::ExportAddress(&DeInitTbxDll)},
    {"_CREATEOBJTBXTABLEDOCSHDLL", 24, win16::ExportAddress(&CreateObjTbxTableDocShDll)},
};

}  // namespace

extern "C" const win16::ExportTable win16_export_table{kExports};
