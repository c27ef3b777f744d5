/*
 * Translates between the text of an entry's URL and its parts. Read checks protocol, path and mark
 * in turn and fills a local record, which is handed over only when everything has passed. GetText
 * builds the text from the same prefix and mark table, so a new kind of entry needs a row there to
 * be read and written. GetText does not repeat Read's checks.
 */
#include "dbexplorerurl.h"

#include <iterator>

#include "kutils/url.h"

namespace {

constexpr const char* kPathPrefix = "explorer/database/";

// The marks: a folder's whole mark, or an object's prefix before its name.
struct MarkRow {
  DbEntryKind eKind;
  const char* pMark;
  bool bPrefix;
};
// The database kind has no row, so its mark stays empty. The colon keeps "Table:" from matching
// "Tables", so at most one row fits a mark.
constexpr MarkRow kMarks[] = {
    {DbEntryKind::Tables, "Tables", false},        {DbEntryKind::Table, "Table:", true},
    {DbEntryKind::Queries, "Queries", false},      {DbEntryKind::Query, "Query:", true},
    {DbEntryKind::Statement, "Statement:", true},  {DbEntryKind::Forms, "Forms", false},
    {DbEntryKind::Form, "Form:", true},            {DbEntryKind::Reports, "Reports", false},
    {DbEntryKind::Report, "Report:", true},
};

bool StartsWith(const String& rText, const char* pPrefix) {
  const String aPrefix(pPrefix);
  return rText.Len() >= aPrefix.Len() && rText.Copy(0, aPrefix.Len()) == aPrefix;
}

// An absolute DOS path (a drive, ":" and "\") of a database document (".pmb", any case).
bool IsDatabasePath(const String& rPath) {
  const char c = rPath.GetChar(0);
  const bool bDrive = ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && rPath.GetChar(1) == ':' &&
                      rPath.GetChar(2) == '\\';
  // Eight characters is the shortest possible path, such as "C:\a.pmb".
  if (!bDrive || rPath.Len() < 8) return false;
  const String aEnd = rPath.Copy(static_cast<uint16_t>(rPath.Len() - 4));
  // Two dots in a row are refused anywhere in the path, even inside a file name.
  return aEnd.EqualsIgnoreCase(String(".pmb")) && rPath.Search(String("..")) == STRING_NOTFOUND;
}

}  // namespace

bool DbExplorerUrl::Read(const String& rText, DbExplorerUrl& rUrl) {
  const Url aUrl(rText);
  if (aUrl.GetProtocol() != URL_PROTOCOL_PRIVATE || !StartsWith(aUrl.GetPath(), kPathPrefix))
    return false;
  DbExplorerUrl aRead;
  aRead.aDatabase = aUrl.GetPath().Copy(static_cast<uint16_t>(String(kPathPrefix).Len()));
  if (!IsDatabasePath(aRead.aDatabase)) return false;
  const String& rMark = aUrl.GetMark();
  if (!rMark.IsEmpty()) {
    const MarkRow* pRow = nullptr;
    for (const MarkRow& r : kMarks)
      if (r.bPrefix ? StartsWith(rMark, r.pMark) : rMark == String(r.pMark)) pRow = &r;
    if (!pRow) return false;
    aRead.eKind = pRow->eKind;
    if (pRow->bPrefix) aRead.aName = rMark.Copy(String(pRow->pMark).Len());
    if (aRead.eKind == DbEntryKind::Statement) {
      // name TAB "1" or "0" TAB SQL
      const String aForm = aRead.aName;
      // The first TAB ends the name, so the SQL may contain TABs itself. For "Q1" TAB "1" TAB
      // "SELECT 1", nTab is 2, the flag is at 3 and the SQL starts at 5.
      const uint16_t nTab = aForm.Search('\t');
      if (nTab == STRING_NOTFOUND) return false;
      const char cNative = aForm.GetChar(static_cast<uint16_t>(nTab + 1));
      if ((cNative != '0' && cNative != '1') || aForm.GetChar(static_cast<uint16_t>(nTab + 2)) != '\t')
        return false;
      aRead.aName = aForm.Copy(0, nTab);
      aRead.bNative = cNative == '1';
      aRead.aSql = aForm.Copy(static_cast<uint16_t>(nTab + 3));
    }
  }
  rUrl = aRead;
  return true;
}

String DbExplorerUrl::GetText() const {
  String aMark;
  for (const MarkRow& r : kMarks)
    if (r.eKind == eKind) aMark = String(r.pMark) + (r.bPrefix ? aName : String());
  if (eKind == DbEntryKind::Statement) aMark += String(bNative ? "\t1\t" : "\t0\t") + aSql;
  return Url(URL_PROTOCOL_PRIVATE, String(kPathPrefix) + aDatabase, aMark).GetText();
}

bool DbExplorerUrl::IsSameEntry(const String& rFirst, const String& rSecond) {
  const Url a(rFirst);
  const Url b(rSecond);
  // "C:\A.pmb" and "c:\a.pmb" match, but the marks "Table:A" and "Table:a" do not. An invalid URL
  // equals nothing, not even itself.
  return a.IsValid() && b.IsValid() && a.GetProtocol() == b.GetProtocol() &&
         a.GetPath().EqualsIgnoreCase(b.GetPath()) && a.GetMark() == b.GetMark();
}
