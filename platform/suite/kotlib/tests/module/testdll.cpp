// A library that the loader's tests load by name: its entries are exported in upper case.
#include "win16/kernel.h"

namespace {

int nInitCalls = 0;
int InitTestDll() { return ++nInitCalls; }

const win16::ModuleExport kExports[] = {
    {"_INITTESTDLL", 1, win16::ExportAddress(&InitTestDll)},
};

}  // namespace

extern "C" const win16::ExportTable win16_export_table{kExports};
