/*
 * Shows a form by writing a small frameset file that points to a temporary copy of the layout and
 * to the shared navigation document, then opening that frameset through the framework. Show drives
 * the steps, relying on the base class for the copy, the list of temporary files, the open request
 * and the storage bracket.
 */
#include "core/tbxformobject.h"

#include "core/tbxbusyscope.h"
#include "core/tbxmodule.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/tempfile.h"
#include "kutils/url.h"
#include "tavfrm/configstore.h"
#include "tavfrm/frameworkapplication.h"
#include "core/tbxtext.h"
#include "tbelib.h"

namespace {
const char cFormObject = 0;

// A file's URL as an attribute value between double quotes.
String AttributeUrl(const String& rPath) {
  const String aUrl = Url(URL_PROTOCOL_FILE, rPath).GetText();
  String aOut;
  // Each character is replaced on its own, so an "&" made by one replacement is never escaped
  // again: "a&b" becomes "a&amp;b".
  for (uint16_t n = 0; n < aUrl.Len(); ++n) {
    switch (const char c = aUrl.GetChar(n)) {
      case '&': aOut += "&amp;"; break;
      case '<': aOut += "&lt;"; break;
      case '>': aOut += "&gt;"; break;
      case '"': aOut += "&quot;"; break;
      case '\'': aOut += "&#39;"; break;
      default: aOut += c;
    }
  }
  return aOut;
}
}  // namespace

TbxFormObject::TbxFormObject(TbeDatabase* pNewDatabase, const String& rNewName, bool bNewNew,
                             bool bNewShowErrors)
    : TbxDocumentObject(pNewDatabase, rNewName, bNewNew, bNewShowErrors, TBX_CONTENT_FORM) {}

TbxFormObject::~TbxFormObject() = default;

TypeId TbxFormObject::StaticType() { return &cFormObject; }

bool TbxFormObject::IsA(TypeId aType) const {
  return aType == StaticType() || TbxDocumentObject::IsA(aType);
}

String TbxFormObject::GetNavigationFile() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  ConfigStore* pConfig = pApp ? pApp->GetConfigManager() : nullptr;
  String aPath = pConfig ? pConfig->GetPath(CONFIG_PATH_SHARED) : String();
  // "C:\SHARE" gets a separator, "C:\SHARE\" doesn't. An empty path stays without one, so the
  // result is relative instead of starting at the drive's root.
  if (!aPath.IsEmpty() && aPath.GetChar(static_cast<uint16_t>(aPath.Len() - 1)) != '\\')
    aPath += '\\';
  aPath += "wizard\\travel.pmw";
  return aPath;
}

// bReadOnly affects the layout frame alone; the navigation frame is read-only either way.
String TbxFormObject::MakeFrameset(const String& rLayout, const String& rNavigation,
                                   bool bReadOnly) {
  String aText(
      "<HTML><FRAMESET ROWS=\"50%,35\" FRAMEBORDER=YES><FRAME NAME=\"Layout\" SRC=\"");
  aText += AttributeUrl(rLayout);
  aText += "\"";
  if (bReadOnly) aText += " READONLY=TRUE ";
  aText += " SCROLLING=AUTO><FRAME NAME=\"Navigation\" SRC=\"";
  aText += AttributeUrl(rNavigation);
  aText +=
      "\" MARGINWIDTH=2 MARGINHEIGHT=2  READONLY=TRUE SCROLLING=NO NORESIZE></FRAMESET></HTML>";
  return aText;
}

bool TbxFormObject::Show(bool bReadOnly, std::initializer_list<const PoolItem*> aItems) {
  ResetError();
  TbxBusyScope aBusy;
  const String aLayout = CopyToTempFile();
  // CopyToTempFile has already shown the error and closed the storage, so nothing is left to undo.
  if (aLayout.IsEmpty()) return false;
  const String aFrameset = CreateTempFile(MakeTempPattern(aName, "htm"));
  uint32_t nError = aFrameset.IsEmpty() ? ERRCODE_IO_CANTWRITE : ERRCODE_NONE;
  if (nError == ERRCODE_NONE) {
    const String aText = MakeFrameset(aLayout, GetNavigationFile(), bReadOnly);
    FileStream aOut(aFrameset, STREAM_WRITE | STREAM_TRUNC);
    if (aOut.GetError() == ERRCODE_NONE) aOut.Write(aText.GetStr(), aText.Len());
    aOut.Close();
    // Asked after Close, so that an error met while closing counts as well as one from opening or
    // writing.
    nError = aOut.GetError();
  }
  // Neither file is listed yet, so both are removed here. FailShow closes the storage itself,
  // which is why this path returns before CloseStorage.
  if (nError != ERRCODE_NONE) {
    (void)RemoveFile(aLayout);
    if (!aFrameset.IsEmpty()) (void)RemoveFile(aFrameset);
    return FailShow(pDatabase->MakeStatus(nError, nDocKind, TbxStd(aName)));
  }
  // From here on the object is busy: the files are listed before the request goes out, so a
  // closing document finds its entry.
  AddTempFile(aFrameset);
  AddTempFile(aLayout);
  Dispatch(aFrameset, bReadOnly, aItems);
  (void)CloseStorage(false);
  // Dispatch answers nothing, so the result rests on the error state that ResetError cleared at
  // the start.
  return IsSuccess();
}
