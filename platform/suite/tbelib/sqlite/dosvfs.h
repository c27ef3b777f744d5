// The files SQLite opens are DOS paths of the machine's root: the engine's VFS maps a DOS path
// to its file in the root, and refuses every file outside it (journals lie beside their
// database, so they follow).
#pragma once

namespace tbe {

constexpr const char* kDosVfs = "tbe-dos";

// Registers the VFS once (not as the default one); false when SQLite has none to build on.
bool RegisterDosVfs();

}  // namespace tbe
