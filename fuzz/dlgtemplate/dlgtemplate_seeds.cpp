// Seeds of the dialog template target: templates written by the stand-in's template builder,
// with and without a font, with every predefined control class by its byte and some by name,
// a private dialog class, menus by number and by name, and a child dialog.
#include <string>
#include <vector>

#include "dlgmachine.h"
#include "dlgtemplate.h"
#include "fuzzhooks.h"

namespace {

using namespace win16;
using ctl::Template;

// Builds templates in memory with chained builder calls and stores the bytes of each as one seed;
// no dialog is created from them here. Controls lays out a dialog that is used twice, and the
// other templates vary the font, the class names, the dialog class, the menu or the parent.
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// A null pFace gives a template without a font, though the size of 8 is passed either way;
// controls.dlg and controls-font.dlg differ in nothing else.
Template Controls(const char* pFace) {
  Template aTemplate(kPopup, 10, 10, 160, 100, "Controls", pFace, 8);
  aTemplate.Item(1, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 8, 50, 14, "OK")
      .Item(2, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 100, 26, 50, 14, "Cancel")
      .Item(3, "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 8, 60, 80, 10, "&Check")
      .Item(4, "BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, 8, 72, 80, 10, "&Radio")
      .Item(5, "BUTTON", BS_GROUPBOX, 4, 50, 90, 40, "Group")
      .Item(6, "STATIC", SS_LEFT, 8, 8, 40, 8, "&Name:")
      .Item(7, "EDIT", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 50, 6, 44, 12, "text")
      .Item(8, "LISTBOX", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 8, 22, 40, 24, "")
      .Item(9, "COMBOBOX", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 50, 22, 44, 40, "")
      .Item(10, "SCROLLBAR", SBS_HORZ, 100, 50, 50, 8, "");
  return aTemplate;
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  dlg::Owner();
  std::vector<KnFuzzSeed> aSeeds;
  auto Add = [&](std::string aName, const Template& rTemplate) {
    aSeeds.push_back({std::move(aName), rTemplate.Bytes()});
  };
  Add("empty.dlg", Template(kPopup, 0, 0, 80, 40, "Empty"));
  Add("controls.dlg", Controls(nullptr));
  Add("controls-font.dlg", Controls("Helv"));
  // WS_VISIBLE has the dialog shown as it is created, before the target's own ShowWindow.
  Add("font-large.dlg", Template(kPopup | WS_VISIBLE, 4, 4, 120, 60, "Large", "MS Sans Serif", 24)
                            .Item(1, "STATIC", SS_CENTER, 4, 4, 100, 20, "Big text")
                            .Item(2, "BUTTON", BS_DEFPUSHBUTTON, 30, 30, 50, 14, "OK"));
  // Classes by name: the predefined ones in another case, which the byte cannot give.
  Add("classes-by-name.dlg", Template(kPopup, 0, 0, 120, 60, "Names")
                                 .Item(1, "Button", BS_CHECKBOX | WS_TABSTOP, 4, 4, 60, 10, "Named")
                                 .Item(2, "Edit", WS_BORDER | WS_TABSTOP, 4, 18, 60, 12, "edit")
                                 .Item(3, "Static", SS_RIGHT, 4, 34, 60, 8, "right"));
  // The class is registered with DefDlgProc, so the target still demands that this dialog's
  // procedure saw WM_INITDIALOG.
  Add("private-class.dlg", Template(kPopup, 0, 0, 100, 50, "Private")
                               .Class(dlg::kPrivateClass)
                               .Item(1, "BUTTON", BS_PUSHBUTTON, 4, 4, 40, 14, "Push"));
  // WORD{100} passes the menu as a number, where menu-name.dlg passes a string.
  Add("menu-ordinal.dlg", Template(WS_POPUP | WS_CAPTION, 0, 0, 100, 50, "Menu")
                              .Menu(WORD{100})
                              .Item(1, "EDIT", WS_BORDER, 4, 4, 60, 12, ""));
  Add("menu-name.dlg", Template(WS_POPUP | WS_CAPTION, 0, 0, 100, 50, "Menu", "Helv", 10)
                           .Menu("MAINMENU")
                           .Class(dlg::kPrivateClass)
                           .Item(1, "LISTBOX", WS_BORDER | WS_VSCROLL, 4, 4, 60, 30, ""));
  // WS_CHILD makes the target's window the parent rather than the owner, so the position counts
  // from its client area.
  Add("child.dlg", Template(WS_CHILD | WS_VISIBLE | DS_SETFONT, 4, 4, 100, 50, "", "Helv", 8)
                       .Item(1, "EDIT", WS_BORDER | WS_TABSTOP, 4, 4, 60, 12, "child")
                       .Item(2, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 20, 40, 14, "OK"));
  return aSeeds;
}

// Owner keeps its window in a static, so this call makes the machine, the classes and the window,
// and later calls return the same handle.
void KnFuzzSetUp() { dlg::Owner(); }
