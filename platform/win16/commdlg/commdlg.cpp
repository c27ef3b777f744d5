// The module "COMMDLG": its entry points by name, for programs that bind them at run time.
#include "win16.h"

namespace win16 {

namespace {

// The ordinals are the module's own; programs bind these by name.
const ModuleExport kExports[] = {
    {"GETOPENFILENAME", 1, ExportAddress(&GetOpenFileName)},
    {"GETSAVEFILENAME", 2, ExportAddress(&GetSaveFileName)},
    {"CHOOSECOLOR", 3, ExportAddress(&ChooseColor)},
    {"CHOOSEFONT", 4, ExportAddress(&ChooseFont)},
    {"PRINTDLG", 5, ExportAddress(&PrintDlg)},
    {"COMMDLGEXTENDEDERROR", 6, ExportAddress(&CommDlgExtendedError)},
    {"GETFILETITLE", 7, ExportAddress(&GetFileTitle)},
};
const ExportTable kTable{kExports};

}  // namespace

namespace commdlg {

void RegisterModule(Machine& machine) { machine.RegisterModule("COMMDLG", &kTable); }

}  // namespace commdlg

}  // namespace win16
