/*
 * Puts one SQL statement through the query design without opening a window and reports what became
 * of it. The parsed statement is loaded into a headless design, which is described and then asked
 * for its SQL, and the messages raised on the way are added as text instead of being shown in
 * boxes.
 */
#include "views/querydesign/querydesignroundtrip.h"

#include "core/tbxerrorbox.h"
#include "core/tbxinfobox.h"
#include "core/tbxresid.h"
#include "tbelib.h"
#include "views/querydesign/headlessquerydesign.h"

namespace {

std::string Plain(const String& r) { return std::string(r.GetStr(), r.Len()); }

// The text the message's box would show.
std::string MessageText(const HeadlessQueryDesign::Message& r) {
  switch (r.eKind) {
    case QueryMessageKind::Warning:
      return Plain(WarningMessageDialog(nullptr, TbxResId(r.nId)).GetMessageText());
    case QueryMessageKind::Info:
      return Plain(TbxInfoBox(nullptr, TbxResId(r.nId), r.aArgument).GetMessageText());
    case QueryMessageKind::Error: break;
  }
  return Plain(TbxErrorBox(nullptr, TbxResId(r.nId), r.aArgument).GetMessageText());
}

}  // namespace

QueryDesignRoundTrip& QueryDesignRoundTrip::Get() {
  static QueryDesignRoundTrip aRoundTrip;
  return aRoundTrip;
}

// Only a statement that does not parse gives false. Once a design has been loaded the result is
// true, even when messages were raised or no SQL was written.
bool QueryDesignRoundTrip::DescribeRoundTrip(TbeConnection& rConnection, const String& rSql,
                                             std::string& rReport) {
  TbeSqlParser aParser;
  const TbeParseNode::Ptr pTree = aParser.Parse(rSql);
  if (!pTree) {
    rReport = "the statement does not parse: " + Plain(aParser.GetStatus().GetMessage());
    return false;
  }
  HeadlessQueryDesign aDesign(&rConnection);
  aDesign.LoadFromStatement(pTree.get(), false);
  rReport = aDesign.Describe();
  // Runs once after loading and once after generating; clearing the list each time keeps the first
  // step's messages from being reported twice.
  auto TellMessages = [&] {
    for (const HeadlessQueryDesign::Message& r : aDesign.GetMessages())
      rReport += "message " + std::to_string(r.nId) + ": " + MessageText(r) + "\n";
    aDesign.ClearMessages();
  };
  TellMessages();
  const String aSql = aDesign.GenerateStatement();
  TellMessages();
  rReport += "sql: " + Plain(aSql) + "\n";
  return true;
}
