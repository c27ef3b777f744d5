/*
 * Decides how a message window is split into header, attachment and body frames, and keeps that
 * split between sessions. Reading prefers the user's stored frameset but takes it only after a
 * check of its structure, because the code behind the check reaches into the nested frames without
 * testing them; otherwise a default is built from a measured text height. Saving works on a clone
 * of the frameset on show and writes it to a second file that then takes the first one's name. The
 * two free functions at the end connect this to the document and the view.
 */
#include "services/mail/messagelayout.h"

#include <string>

#include "app/application.h"
#include "app/window.h"
#include "foundation/mapmode.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "services/mail/messageids.h"
#include "services/mail/offmessagedoc_impl.h"
#include "tavfrm/configstore.h"
#include "tavfrm/framesetdescriptor.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/viewframe.h"
#include "tavfrm/viewshell.h"

namespace {

// The two widths are set as pixels. kHeaderLines is a factor for the text height: with lines of 16
// pixels the top frame becomes 8 * 16 = 128 pixels high.
constexpr int32_t kHeaderWidth = 400;
constexpr int32_t kAttachWidth = 100;
constexpr int32_t kBodyMargin = 20;
constexpr int32_t kHeaderLines = 8;

// A text height when there is no window to measure in.
constexpr int32_t kFallbackTextHeight = 16;

FrameDescriptor* AddFrame(FramesetDescriptor& rSet, int32_t nSize, uint16_t nKind, const char* pUrl,
                          const char* pName) {
  FrameDescriptor* pFrame = rSet.AppendNew();
  if (!pFrame) return nullptr;
  pFrame->nSize = nSize;
  pFrame->nSizeKind = nKind;
  pFrame->aUrl = pUrl;
  pFrame->aName = pName;
  return pFrame;
}

// A loaded layout is a message window's when its first frame holds a nested set of the two
// panes (or more) and a frame is the body.
bool IsMessageLayout(const FramesetDescriptor& rSet) {
  // This test has to come first, since the next line dereferences frame 0.
  if (rSet.GetFrameCount() == 0) return false;
  const FramesetDescriptor* pNested = rSet.GetFrame(0)->GetNested();
  return pNested && pNested->GetFrameCount() >= 2 && rSet.FindFrame(MESSAGE_FRAME_BODY);
}

}  // namespace

String MessageLayout::GetFilePath() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  ConfigStore* pConfig = pApp ? pApp->GetConfigManager() : nullptr;
  if (!pConfig) return String();
  String aFolder = pConfig->GetPath(CONFIG_PATH_USER);
  if (aFolder.IsEmpty()) return String();
  String aPath = aFolder;
  if (aPath.GetStr()[aPath.Len() - 1] != '\\') aPath += "\\";
  aPath += MESSAGE_LAYOUT_FILE;
  return aPath;
}

std::unique_ptr<FramesetDescriptor> MessageLayout::MakeDefault(int32_t nTextHeight) {
  auto pSet = std::make_unique<FramesetDescriptor>(FRAMESET_ROWS);
  FrameDescriptor* pTop = pSet->AppendNew();
  if (!pTop) return nullptr;
  pTop->nSize = kHeaderLines * nTextHeight;
  pTop->nSizeKind = FRAME_SIZE_PIXELS;
  auto pPanes = std::make_unique<FramesetDescriptor>(0);
  if (!AddFrame(*pPanes, kHeaderWidth, FRAME_SIZE_PIXELS, MESSAGE_URL_HEADER,
                MESSAGE_FRAME_HEADER) ||
      !AddFrame(*pPanes, kAttachWidth, FRAME_SIZE_PIXELS, MESSAGE_URL_ATTACH,
                MESSAGE_FRAME_ATTACH))
    return nullptr;
  // The nested set is handed over only once both panes are in it; pPanes is empty from here on.
  pTop->SetNested(std::move(pPanes));
  // The body is the one frame sized as a share, so it takes the height that the top frame's fixed
  // pixels leave.
  FrameDescriptor* pBody = AddFrame(*pSet, 1, FRAME_SIZE_SHARE, "", MESSAGE_FRAME_BODY);
  if (!pBody) return nullptr;
  pBody->nValue = 0;
  pBody->nMarginWidth = kBodyMargin;
  pBody->nMarginHeight = kBodyMargin;
  return pSet;
}

int32_t MessageLayout::MeasureTextHeight() {
  Window* pWindow = Application::GetMainWindow();
  if (!pWindow) return kFallbackTextHeight;
  // Map mode and font belong to the main window, not to this measurement, so both are kept here
  // and put back before returning.
  const MapMode aOldMap = pWindow->GetMapMode();
  const Font aOldFont = pWindow->GetFont();
  pWindow->SetMapMode(MapMode(MAP_PIXEL));
  const MapMode aPoints(MAP_POINT);
  const MapMode aPixels(MAP_PIXEL);
  // Twelve points become pixels at the window's resolution: at 96 dots per inch, 12 * 96 / 72 =
  // 16.
  const Size aSize = pWindow->LogicToLogic(Size(0, 12), &aPoints, &aPixels);
  Font aFont = aOldFont;
  aFont.SetSize(aSize);
  pWindow->SetFont(aFont);
  const int32_t nHeight = pWindow->GetTextSize(String("X")).Height();
  pWindow->SetFont(aOldFont);
  pWindow->SetMapMode(aOldMap);
  // A height of zero would give a top frame of no height, so the fallback also covers a failed
  // measurement.
  return nHeight > 0 ? nHeight : kFallbackTextHeight;
}

std::unique_ptr<FramesetDescriptor> MessageLayout::Read() {
  auto pSet = std::make_unique<FramesetDescriptor>();
  const String aPath = GetFilePath();
  bool bLoaded = false;
  if (!aPath.IsEmpty() && FileExists(aPath)) {
    FileStream aFile(aPath, STREAM_READ);
    // The order matters: nothing is loaded from a stream that failed to open, the second HasError
    // catches a failure while reading, and the structure is judged only after a complete load.
    bLoaded = !aFile.HasError() && pSet->Load(aFile) && !aFile.HasError() && IsMessageLayout(*pSet);
  }
  // A set that was partly filled by a failed load is dropped here as a whole.
  if (!bLoaded) return MakeDefault(MeasureTextHeight());
  // The panes are the office module's, whatever the file named; further frames keep theirs.
  FramesetDescriptor& rPanes = *pSet->GetFrame(0)->GetNested();
  // Both panes exist at this point, as IsMessageLayout asked for at least two nested frames.
  rPanes.GetFrame(0)->aUrl = MESSAGE_URL_HEADER;
  rPanes.GetFrame(1)->aUrl = MESSAGE_URL_ATTACH;
  return pSet;
}

void MessageLayout::Save(const ViewShell& rView) {
  const FramesetDescriptor* pShown = rView.GetFrame().GetFrameset();
  const String aPath = GetFilePath();
  if (!pShown || aPath.IsEmpty()) return;
  // The size corrections below change the clone only, never the frameset on show.
  std::unique_ptr<FramesetDescriptor> pCopy = pShown->Clone();
  if (!pCopy) return;
  rView.GetFrame().UpdateFrameset(*pCopy);
  // A frame dragged shut comes back a line wide.
  if (FrameDescriptor* pFirst = pCopy->GetFrame(0); pFirst && pFirst->nSize == 0) {
    pFirst->nSize = 1;
    pFirst->nSizeKind = FRAME_SIZE_PIXELS;
  }
  if (FrameDescriptor* pSecond = pCopy->GetFrame(1); pSecond && pSecond->nSize == 0) {
    // One share is also the size MakeDefault gives the body.
    pSecond->nSize = 1;
    pSecond->nSizeKind = FRAME_SIZE_SHARE;
  }
  // Written beside the file first (under an eight-and-three name, as DOS keeps them), so
  // that a failed write leaves the user's layout.
  const std::string aFull = aPath.GetStr();
  const std::string aFolder = aFull.substr(0, aFull.rfind('\\'));
  const String aNew((aFolder + "\\MAIL.NEW").c_str());
  bool bWritten = false;
  (void)MakeDirectories(String(aFolder.c_str()));
  {
    // The stream lives in a block of its own so that it is closed before the file is renamed or
    // removed.
    FileStream aFile(aNew, STREAM_WRITE | STREAM_TRUNC);
    if (!aFile.HasError()) {
      bWritten = pCopy->Store(aFile);
      aFile.Flush();
      // Buffered data may fail only when flushed, so the error state is asked again after Flush.
      bWritten = bWritten && !aFile.HasError();
    }
  }
  if (bWritten && FileExists(aPath)) (void)RemoveFile(aPath);
  if (!bWritten || !RenameFile(aNew, aPath)) (void)RemoveFile(aNew);
}

void BuildMessageLayout(OffMessageDoc_Impl& rDocument) {
  // When Read returns null the document's frameset is not touched.
  if (std::unique_ptr<FramesetDescriptor> pSet = MessageLayout::Read())
    (void)rDocument.SetFrameset(*pSet);
}

void SaveMessageLayout(const ViewShell& rView) { MessageLayout::Save(rView); }
