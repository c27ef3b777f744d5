// The script of the run job: one step a line, words separated by blanks, a text in double
// quotes where it may hold blanks, '#' starting a comment. The README lists the steps.
//
// The whole script is read and checked before its first step runs: every step must be known,
// have its arguments, and keep its values in their ranges; nothing may follow "quit"; keys
// need an open document to take them, a document named must have been opened (and not
// closed) by the steps before it, and a message box needs an answer queued before it. What
// only the run can tell (a window that a key or a click closed, a name opened again) is found
// when the step runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

enum class StepKind : uint8_t {
  Frame,        // X Y W H
  Open,         // NAME
  Demo,         // KIND ARGUMENTS... (a demo document named KIND)
  Activate,     // NAME
  Close,        // NAME
  Minimize,     // NAME
  Maximize,     // NAME
  Restore,      // NAME
  Tile,         //
  TileStacked,  //
  TileSide,     //
  Cascade,      //
  CloseAll,     //
  Type,         // TEXT
  Key,          // a chord of keys
  Move,         // X Y
  Down,         // X Y
  Up,           // X Y
  Click,        // X Y
  Wait,         // MS
  Answer,       // ID
  Message,      // TEXT
  Url,          // TEXT [TARGET]
  Slot,         // NAME [ARG...]
  Screenshot,   //
  Quit,         //
  DbRegister,   // NAME DIR (the database module's run)
  DbOpen,       // URL (the same)
  ClipboardDump,  //
  Drop,         // FILE X Y (a file of this computer, dropped as the file manager drops it)
  OpenFile,     // PATH (a DOS path of the machine)
  Drag,         // X1 Y1 X2 Y2: press, move in steps, release
  Explorer,     // FOLDER (a DOS path of the machine)
  Expand,       // PATH of an explorer entry
  Select,       // PATH of an explorer entry
  Menu,         // ID of a context-menu command
  Profile,      // GROUP KEY VALUE: a setting of the program's profile
  DbSample,     // DIR (the database module's run)
  DbGrid,       // NAME TABLE [edit] (the same; the document is named TABLE)
  RightClick,   // X Y
  DbSql,        // NAME SQL [VIEW]: a statement of the database in a query document's view
  View,         // ID: the active frame switched to the view
  Config,       // KEY VALUE: the application's configuration entry
  DbBrowse,     // NAME QUERY: the stored query in a browse window (the document is named QUERY)
};

struct RunStep {
  int nLine = 0;      // the line of the script, for messages
  std::string aText;  // the line as written, without its comment
  StepKind eKind = StepKind::Screenshot;
  std::string aWord;              // the name or the text of the steps that take one
  std::vector<int32_t> aNumbers;  // the numbers of the steps that take them, in order
  std::vector<uint8_t> aKeys;     // the virtual keys of a chord, pressed in order
  // The words after the step's name (demo), or after its first word (url, slot, profile,
  // db-open, db-sql). db-open with a database NAME: aNumbers holds 0 (table) or 1 (query) and
  // the view id; db-sql: the view id.
  std::vector<std::string> aArgs;
};

struct RunScript {
  bool bMDIMode = false;     // "mdi" before the first other step
  bool bOfficeMode = false;  // "office" before the first other step
  std::vector<RunStep> aSteps;
};

// Reads and checks the script; false with a message naming the line and the fault.
bool ParseRunScript(const std::string& rSource, RunScript& rScript, std::string& rMessage);
// The same for a file; false, saying why, when it cannot be read.
bool ReadRunScript(const std::filesystem::path& rPath, RunScript& rScript, std::string& rMessage);
