/*
 * Prints a message through a template document that is opened hidden, filled, printed and closed
 * again. The steps depend on their order: the information must be set before the template's fields
 * are updated, and the body must be inserted before the print slot runs. A body that belongs to
 * another application is not inserted but printed by its own frame after the template. The slots
 * run with CALLMODE_NOW, so each step can build on the one before.
 */
#include "services/mail/messageprint.h"

#include <cstring>
#include <string>

#include "app/messagedialog.h"
#include "app/tlvresid.h"
#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "kutils/filesystem.h"
#include "kutils/tempfile.h"
#include "services/mail/messageids.h"
#include "services/mail/messagepanes.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/callmode.h"
#include "tavfrm/configstore.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/documentshell.h"
#include "tavfrm/frameitem.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/medium.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"

namespace {

// Case is ignored, so "HTML" starts with "htm". A text shorter than pStart yields a shorter piece
// and does not match.
bool StartsWith(const std::string& rText, const char* pStart) {
  return String(rText.substr(0, std::strlen(pStart)).c_str()).EqualsIgnoreCase(String(pStart));
}

// The template's information from the header pane: title, creation, sender, recipients and
// the newsgroups, as texts of the information (nothing of them runs as a field or macro).
void FillTemplateInfo(OffMessageView_Impl& rView, DocumentShell& rTemplate) {
  MessageHeaderPane* pHeader = rView.GetComposePane();
  // Without a header pane the template keeps its own information and is still printed.
  if (!pHeader) return;
  DocumentInfo& rInfo = rTemplate.GetDocumentInfo();
  rInfo.SetTitle(pHeader->GetSubjectText());
  DocumentStamp aCreated;
  aCreated.aName = pHeader->GetSenderText();
  pHeader->GetSendTime(aCreated.aDate, aCreated.aTime);
  rInfo.SetCreated(aCreated);
  rInfo.SetUserValue(0, pHeader->GetSenderText());
  rInfo.SetUserValue(1, pHeader->GetToText());
  if (MessageAttachPane* pAttach = rView.GetAttachPane())
    rInfo.SetUserValue(2, pAttach->GetNewsgroupsText());
  // Announced once, after all the values are in place.
  rTemplate.DocumentInfoChanged();
}

}  // namespace

String GetPrintTemplatePath() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  ConfigStore* pConfig = pApp ? pApp->GetConfigManager() : nullptr;
  if (!pConfig) return String();
  std::string aPath = pConfig->GetPath(CONFIG_PATH_SHARED).GetStr();
  // "D:\share" gives "D:\share\html\prnmail.vor". With an empty shared path the result is the
  // relative "html\prnmail.vor"; only a missing configuration returns an empty string.
  if (!aPath.empty() && aPath.back() != '\\') aPath += '\\';
  return String((aPath + "html\\prnmail.vor").c_str());
}

// nPrintSlot is passed on unchanged to the template and, where needed, to the body, so the caller
// chooses the kind of printing.
void PrintMessage(OffMessageView_Impl& rView, uint16_t nPrintSlot) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  const String aTemplate = GetPrintTemplatePath();
  if (!pApp || aTemplate.IsEmpty()) return;
  if (!FileExists(aTemplate)) {
    ErrorMessageDialog aError(rView.GetFrame().GetWindow(), TlvResId(RID_PRINT_TEMPLATE_MISSING));
    // The resource text has "#" where the path of the missing template belongs.
    String aText = aError.GetMessageText();
    (void)aText.SearchAndReplace("#", aTemplate);
    aError.SetMessageText(aText);
    (void)aError.Execute();
    return;
  }
  const StringItem aUrl(ITEM_URL, aTemplate);
  const BoolItem aAsTemplate(ITEM_OPEN_AS_TEMPLATE, true);
  const BoolItem aSilent(ITEM_OPEN_SILENT, true);
  const BoolItem aHidden(ITEM_HIDDEN, true);
  const BoolItem aNoRecent(ITEM_OPEN_NO_RECENT, true);
  const StringItem aReferrer(ITEM_REFERRER, String("private:message"));
  std::unique_ptr<PoolItem> pResult = pApp->GetDispatcher().Execute(
      SLOT_OPEN, CALLMODE_NOW, {&aUrl, &aAsTemplate, &aSilent, &aHidden, &aNoRecent, &aReferrer});
  // A missing result or one of another type becomes null here, and the null runs through the next
  // two lines to the return.
  auto* pItem = dynamic_cast<FrameItem*>(pResult.get());
  ViewFrame* pTemplateFrame = pItem ? pItem->GetFrame() : nullptr;
  DocumentShell* pTemplate = pTemplateFrame ? pTemplateFrame->GetDocument() : nullptr;
  if (!pTemplate) return;
  Dispatcher& rTemplateSlots = pTemplateFrame->GetDispatcher();
  FillTemplateInfo(rView, *pTemplate);
  (void)rTemplateSlots.Execute(SLOT_UPDATE_FIELDS, CALLMODE_NOW);

  ViewFrame* pBodyFrame = rView.GetFrame().FindChild(MESSAGE_FRAME_BODY);
  DocumentShell* pBody = pBodyFrame ? pBodyFrame->GetDocument() : nullptr;
  bool bInserted = false;
  if (pBody) {
    const DocumentFilter* pFilter = pBody->GetFilter();
    const std::string aModule =
        pFilter ? pFilter->GetFactory().GetApplicationName().GetStr() : std::string();
    // A body without a filter, or whose factory has no application name, is treated as insertable
    // too.
    if (aModule.empty() || StartsWith(aModule, "quillet")) {
      const std::string aWildcards = pFilter ? pFilter->GetWildcard().GetStr() : std::string();
      // A wildcard list such as "*.htm;*.html" is cut to "*.htm", and dropping the first two
      // characters leaves "htm". Without a semicolon the whole text is used; two characters or
      // fewer give an empty extension.
      const std::string aFirst = aWildcards.substr(0, aWildcards.find(';'));
      const std::string aExtension = aFirst.size() > 2 ? aFirst.substr(2) : std::string();
      String aFile;
      String aCopy;
      if (pBody->IsModified()) {
        // The body as it stands now, in a copy of its own that goes once it is inserted.
        aCopy = CreateTempFile(String(("mail*." + aExtension).c_str()));
        if (!aCopy.IsEmpty()) {
          const StringItem aFilterName(ITEM_FILTER_NAME, pFilter ? pFilter->GetName() : String());
          const StringItem aTarget(ITEM_URL, aCopy);
          const BoolItem aInteractive(ITEM_SAVE_AS_INTERACTIVE, false);
          (void)pBodyFrame->GetDispatcher().Execute(SLOT_SAVE_AS, CALLMODE_NOW,
                                                    {&aFilterName, &aTarget, &aInteractive});
        }
        aFile = aCopy;
      } else if (pBody->GetMedium()) {
        // An unmodified body matches its file, so that file is inserted directly and no copy is
        // needed.
        aFile = pBody->GetMedium()->GetName();
      }
      // The extension selects the rest of the filter name; "htm" covers "html" as well, and other
      // extensions leave just the prefix.
      std::string aInsertFilter = "quillet4: ";
      if (StartsWith(aExtension, "htm"))
        aInsertFilter += "HTML (Quillet)";
      else if (StartsWith(aExtension, "pmw"))
        aInsertFilter += "Quillet 4.0";
      const StringItem aFilterText(ITEM_INSERT_FILTER, String(aInsertFilter.c_str()));
      const StringItem aInsertFile(SLOT_INSERT_FILE, aFile);
      (void)rTemplateSlots.Execute(SLOT_INSERT_FILE, CALLMODE_NOW, {&aFilterText, &aInsertFile});
      // The copy can go now because the insertion has already run. aCopy stays empty for an
      // unmodified body, so the body's own file is never removed here.
      if (!aCopy.IsEmpty()) (void)RemoveFile(aCopy);
      bInserted = true;
    }
  }
  (void)rTemplateSlots.Execute(nPrintSlot, CALLMODE_NOW);
  // pBody is set only when pBodyFrame is, so testing the document is enough.
  if (pBody && !bInserted) (void)pBodyFrame->GetDispatcher().Execute(nPrintSlot, CALLMODE_NOW);
  // Closing comes last, since rTemplateSlots belongs to the template's frame and is used until
  // just before.
  pTemplate->DoClose();
}
