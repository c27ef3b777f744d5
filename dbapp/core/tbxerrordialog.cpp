/*
 * Turns an error record into the texts of a modal dialog. The constructor reads the controls from
 * the resource, then fills them from the record's message and engine status; the details button
 * opens a second dialog on the same status. The static text helpers are shared with that dialog,
 * so the button is enabled exactly when there are details to show.
 */
#include "core/tbxerrordialog.h"

#include "core/tbxerrordetailsdialog.h"
#include "core/tbxerrorrecord.h"
#include "core/tbxresid.h"
#include "foundation/font.h"
#include "foundation/resourcemanager.h"
#include "kutils/link.h"

namespace {

constexpr uint16_t kSemiBold = 7;

bool HasStatusTexts(const TbeStatus& rStatus) {
  return rStatus.GetType() == TBE_STATUS_SUCCESS_INFO || rStatus.GetType() == TBE_STATUS_ERROR;
}

}  // namespace

TbxErrorDialog::TbxErrorDialog(Window* pNewParent, const TbxErrorRecord& rRecord)
    : ModalDialog(pNewParent, TbxResId(15604)),
      aText1(this, TbxResId(1)),
      aMessage(this, TbxResId(2)),
      aText9(this, TbxResId(9)),
      aStatusText(this, TbxResId(10)),
      aOK(this, TbxResId(1)),
      aDetails(this, TbxResId(11)),
      aHelp(this, TbxResId(12)),
      aGroup(this, TbxResId(1)),
      pRecord(&rRecord) {
  aDetails.SetClickHdl(Link::Create<&TbxErrorDialog::DetailsHdl>(this));
  Font aMessageFont = aMessage.GetFont();
  aMessageFont.SetWeight(kSemiBold);
  aMessage.SetFont(aMessageFont);
  // The controls are read; the dialog's resource is done with.
  if (ResourceManager* pManager = TbxResId::GetModuleResourceManager()) pManager->PopContext();

  // State 20 leaves the message line empty, although the status text below is still filled in.
  const uint16_t nState = rRecord.GetState();
  const bool bShown = nState == TBX_ERROR_NONE_2 || nState == TBX_ERROR_TO_SHOW;
  aMessage.SetText(bShown ? rRecord.GetMessage() : String());
  const TbeStatus& rStatus = rRecord.GetEngineStatus();
  aStatusText.SetText(GetStatusText(rStatus));
  aDetails.Enable(!GetDetailText(rStatus).IsEmpty());
}

TbxErrorDialog::~TbxErrorDialog() = default;

String TbxErrorDialog::GetStatusText(const TbeStatus& rStatus) {
  return HasStatusTexts(rStatus) ? rStatus.GetMessage() : String();
}

String TbxErrorDialog::GetDetailText(const TbeStatus& rStatus) {
  // Code 0 gives no details even when the status has a message, which in turn disables the button.
  if (!HasStatusTexts(rStatus) || rStatus.GetCode() == 0) return String();
  String aText("SQL state: ");
  aText += rStatus.GetState();
  aText += "\r\nError code: ";
  aText += String(rStatus.GetCode());
  // Position 0 is a valid place and is shown; a negative one drops the line. State 42000, code 7
  // and position 12 give three lines, ending in "At character: 12".
  if (rStatus.GetPosition() >= 0) {
    aText += "\r\nAt character: ";
    aText += String(rStatus.GetPosition());
  }
  return aText;
}

// Reads the status through the kept pointer at the click, so the record must outlive the dialog.
int32_t TbxErrorDialog::DetailsHdl(Button*) {
  TbxErrorDetailsDialog aDialog(this, pRecord->GetEngineStatus());
  aDialog.Execute();
  return 0;
}
