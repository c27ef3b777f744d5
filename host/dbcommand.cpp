/*
 * Picks a database job by the first argument and hands back that job's exit code unchanged. The
 * job word is cut off before the call, so a job sees just its own words and options.
 * ParseDbOptions is the other half of the arrangement: a job calls it back to split what it
 * received into named options and plain words, then judges the number of words itself. The code
 * here works on the argument strings alone, keeps no state between calls and opens no session on
 * the machine.
 */
#include "dbcommand.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "dbaddressjob.h"
#include "dbdesignjob.h"
#include "dbformjob.h"
#include "dblistjob.h"
#include "dbqueryjob.h"
#include "dbregisterjob.h"
#include "dbremovejob.h"
#include "dbrunjob.h"
#include "dbsamplejob.h"
#include "dbstatementjob.h"
#include "dbsourcejob.h"

namespace {

// The caller picks the stream: standard output when help was asked for, standard error when the
// call was wrong, so a script that captures a job's output does not get the usage mixed into it.
// The adjacent literals join into one string, so each line has to carry its own line end. A job
// added to RunDbCommand needs its paragraph here too.
void PrintDbUsage(std::FILE* pOut) {
  std::fputs(
      "usage: knhost db register DIR --name NAME [--root ROOT]\n"
      "  Copies the dBase folder DIR (a folder of this computer) into the machine's\n"
      "  C:\\DATA\\NAME and registers it as the database NAME (1 to 8 letters, digits, '_'\n"
      "  or '-'), with its database file in the machine's database folder and its bookmark\n"
      "  in the bookmark folder; prints its tables, the registered databases and the bookmark\n"
      "  file. ROOT is the folder of this computer that holds the machine's drives, kept\n"
      "  between runs (without it, a fresh folder that goes when knhost ends).\n"
      "\n"
      "usage: knhost db list [--root ROOT]\n"
      "  Prints the registered databases, one a line with its database file, and their\n"
      "  bookmark files.\n"
      "\n"
      "usage: knhost db remove NAME [--root ROOT]\n"
      "  Unregisters the database NAME and deletes its bookmarks (its data stays).\n"
      "\n"
      "usage: knhost db statement NAME SQL [--root ROOT]\n"
      "  Opens the statement SQL on the database NAME and prints what its analysis finds:\n"
      "  its tables, columns, criteria and ordering, and its number of records.\n"
      "\n"
      "usage: knhost db form NAME FORM -o DIR [--name FILE] [--root ROOT]\n"
      "  Shows the form FORM of the database NAME as the module shows it, copies the frameset\n"
      "  file it wrote into the folder DIR of this computer and prints it. With --name, the\n"
      "  file FILE of this computer is first stored as the new form FORM.\n"
      "\n"
      "usage: knhost db query NAME SQL [--native] [--csv OUT] [--sort COLUMN[,desc]]\n"
      "                       [--filter COLUMN=VALUE] [--where TEXT] [--root ROOT]\n"
      "  Runs the statement on the database NAME and writes its rows as CSV (the column\n"
      "  names first) to OUT or standard output. --sort, --filter and --where rewrite the\n"
      "  statement first (sorted by the column, filtered by the value, given the condition)\n"
      "  and print the rewritten SQL on standard error.\n"
      "\n"
      "usage: knhost db tables NAME [--root ROOT]\n"
      "  Lists the tables and the stored queries of the database NAME.\n"
      "\n"
      "usage: knhost db source [NAME] [--script FILE] [--ok] -o DIR [--root ROOT]\n"
      "  Opens the data source dialog of the database NAME (without it, of a new one) and\n"
      "  writes a screenshot of its general, type and type page into DIR; with a script, runs\n"
      "  its click, type, key, wait, answer and screenshot steps instead. The dialog is then\n"
      "  cancelled, or with --ok confirmed and the connection string printed (a password as\n"
      "  \"***\").\n"
      "\n"
      "usage: knhost db run SCRIPT [-o DIR] [--test-font] [--root ROOT]\n"
      "  Runs the script as knhost run does, with the database module loaded and its\n"
      "  steps: db-register NAME DIR registers the dBase folder DIR as the database NAME,\n"
      "  db-open URL opens private:explorer/database/NAME#Query:Q (or #Table:T) as its\n"
      "  document in a frame of its own (a query the database has not yet is a new one),\n"
      "  db-sample DIR writes the tables of db sample into DIR, db-grid NAME TABLE [edit]\n"
      "  shows the table TABLE of the database NAME in the data grid, in a document named\n"
      "  TABLE.\n"
      "\n"
      "usage: knhost db sample DIR\n"
      "  Writes two small dBase tables through the engine into the folder DIR of this\n"
      "  computer: CUSTOMER.DBF (ID, NAME, CITY, EMAIL; 20 records) and ORDERS.DBF (ID,\n"
      "  CUSTID, AMOUNT, PAID; 50 records).\n"
      "\n"
      "usage: knhost db browse DIR TABLE [--edit] -o SHOT.png [--root ROOT]\n"
      "  Registers the dBase folder DIR as the database Sample, shows its table TABLE in the\n"
      "  data grid (in edit mode with --edit) and writes the screen to SHOT.png.\n"
      "\n"
      "usage: knhost db addressbook [--root ROOT] [--script FILE] -o DIR\n"
      "  Opens the address book (making its source on first use, both questions answered\n"
      "  Yes), runs the script's type, key, click, move, down, up, wait, answer and\n"
      "  screenshot steps (without one, takes a screenshot) and closes it, keeping its place.\n"
      "\n"
      "usage: knhost db lookup TEXT 1|2 [--root ROOT]\n"
      "  Looks TEXT up in the address book for an e-mail address (1) or a home page (2) and\n"
      "  prints how many addresses match, the field that matched and the value found.\n"
      "\n"
      "usage: knhost db design NAME SQL [--root ROOT]\n"
      "  Reads the statement SQL into a query design on the database NAME, as the design view\n"
      "  reads it, and prints the design (its tables with their aliases, its joins and its grid\n"
      "  columns with their visible flag, sort and criteria rows), the messages reading raised,\n"
      "  and the statement the design gives back.\n",
      pOut);
}

// Compares the whole argument, so "--helpme" is no request for help.
bool IsHelp(const char* p) { return std::strcmp(p, "--help") == 0 || std::strcmp(p, "-h") == 0; }

}  // namespace

// Walks the arguments once, left to right. On success rMessage stays untouched, and the jobs count
// on that: they pass an empty string, and if it is still empty when they refuse the arguments, the
// number of words was wrong and they print their own text.
bool ParseDbOptions(int nArgs, const char* const* ppArgs, bool bTakesName, DbOptions& rOptions,
                    std::string& rMessage, bool bTakesOutput) {
  // Clears what an earlier call may have left, so the words do not pile up when the same object is
  // used twice.
  rOptions = DbOptions();
  for (int i = 0; i < nArgs; ++i) {
    const std::string_view a = ppArgs[i];
    // An option the job does not take falls through to the unknown option branch. With bTakesName
    // false, "--name" is refused instead of being ignored.
    if (a == "--root" || (bTakesName && a == "--name") || (bTakesOutput && a == "-o")) {
      // The value must exist and must not be empty, but it may start with "-": in "--root --name"
      // the root becomes "--name". The index steps over the value, so it is not read again as a
      // word. When an option is repeated, the last value wins.
      if (i + 1 >= nArgs || ppArgs[i + 1][0] == '\0') {
        rMessage = std::string(a) + " needs a value";
        return false;
      }
      (a == "--root" ? rOptions.aRoot : a == "-o" ? rOptions.aOutput : rOptions.aName) =
          ppArgs[++i];
    } else if (!a.empty() && a[0] == '-') {
      // A lone "-" ends up here as well, since only the first character is tested.
      rMessage = "unknown option \"" + std::string(a) + "\"";
      return false;
    } else {
      // Words keep their order, which is how a job tells NAME from SQL. An empty argument counts
      // as a word: NAME followed by "" gives two words, and a check for two words passes.
      rOptions.aWords.emplace_back(a);
    }
  }
  return true;
}

// Help is looked for first, then the job word is compared by exact, case sensitive match. Each job
// gets nArgs - 1 and ppArgs + 1: for "remove SALES --root R" the job receives three arguments, the
// first of them SALES.
int RunDbCommand(int nArgs, const char* const* ppArgs) {
  if (nArgs >= 1 && IsHelp(ppArgs[0])) {
    PrintDbUsage(stdout);
    return 0;
  }
  // Help counts in any later place too and wins over the job, so "register DIR --help" prints the
  // usage and registers nothing. This scan has to stay ahead of the dispatch.
  for (int i = 1; i < nArgs; ++i) {
    if (IsHelp(ppArgs[i])) {
      PrintDbUsage(stdout);
      return 0;
    }
  }
  // The count is tested before ppArgs[0] is read, because "db" without further arguments arrives
  // here with nArgs 0.
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "register") == 0)
    return RunDbRegisterJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "list") == 0) return RunDbListJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "remove") == 0)
    return RunDbRemoveJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "statement") == 0)
    return RunDbStatementJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "form") == 0) return RunDbFormJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "query") == 0) return RunDbQueryJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "tables") == 0)
    return RunDbTablesJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "source") == 0)
    return RunDbSourceJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "run") == 0) return RunDbRunJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "sample") == 0) return RunDbSampleJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "browse") == 0) return RunDbBrowseJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "addressbook") == 0)
    return RunDbAddressBookJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "lookup") == 0)
    return RunDbLookupJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "design") == 0)
    return RunDbDesignJob(nArgs - 1, ppArgs + 1);
  // Reached when no job matched. Without arguments there is no word to quote, so only the usage
  // follows. Both cases end with 2, the code the jobs give for wrong arguments.
  if (nArgs >= 1) std::fprintf(stderr, "knhost: unknown db job \"%s\"\n", ppArgs[0]);
  PrintDbUsage(stderr);
  return 2;
}
