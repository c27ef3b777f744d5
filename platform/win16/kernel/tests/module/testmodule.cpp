// A code module for the loader's tests.
#include "win16/kernel.h"

namespace {

int Add(int a, int b) { return a + b; }
int counter = 0;
int Bump() { return ++counter; }

const win16::ModuleExport kExports[] = {
    {"Add", 1, win16::ExportAddress(&Add)},
    {"BumpCounter", 7, win16::ExportAddress(&Bump)},
};

}  // namespace

extern "C" const win16::ExportTable win16_export_table{kExports};
