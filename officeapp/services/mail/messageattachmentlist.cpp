/*
 * Keeps the entries of a message's attachments and, in a parallel vector, the URL behind each; the
 * two are matched by index alone, with the body at index 0. Entries come in through AddFile,
 * AddPart or a drop, while keys and the context menu end in the same few commands. A URL leads
 * either to a part in the message cache, which FindPart looks up, or to a file opened as a medium.
 * Temporary copies made here are recorded in aOwnFiles, so that they can be told from files that
 * must stay on disk.
 */
#include "services/mail/messageattachmentlist.h"

#include <algorithm>
#include <new>

#include "app/commandevent.h"
#include "app/dragserver.h"
#include "app/keyevent.h"
#include "app/menu.h"
#include "app/pointer.h"
#include "app/tlvresid.h"
#include "controls/filedialog.h"
#include "kotlib/urldragitem.h"
#include "kutils/errorhandler.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "kutils/stream.h"
#include "kutils/tempfile.h"
#include "kutils/url.h"
#include "pelmimetypes.h"
#include "services/mail/addresslistbox.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/medium.h"
#include "tavfrm/messagecachepart.h"

namespace {

constexpr uint16_t kMenuId = 16525;
constexpr uint16_t kSaveDialogStyle = 8192;
constexpr uint16_t kNoEntry = 0xFFFF;
constexpr uint16_t kMovePointer = 27;
constexpr uint16_t kCopyPointer = 28;
constexpr uint16_t kLinkPointer = 29;

// Copies from the start of rFrom in blocks of 4096 bytes and stops at the first short read: 10000
// bytes take reads of 4096, 4096 and 1808, while exactly 8192 take a third read of 0. A short read
// may also mean a failure, so both error states are checked at the end.
bool CopyStream(Stream& rFrom, Stream& rTo) {
  rFrom.Seek(0);
  char aBuffer[4096];
  for (;;) {
    const uint32_t nRead = rFrom.Read(aBuffer, sizeof aBuffer);
    if (nRead && rTo.Write(aBuffer, nRead) != nRead) return false;
    if (nRead < sizeof aBuffer) break;
  }
  return rFrom.GetError() == 0 && rTo.GetError() == 0;
}

}  // namespace

MessageAttachmentOwner::~MessageAttachmentOwner() = default;

// Each separator moves the start behind itself and the last one wins: in "C:\docs\a.txt" the start
// goes to 2, 3 and 8, which leaves "a.txt".
String MessageAttachmentList::FileNameOf(const String& rPath) {
  uint16_t nStart = 0;
  for (uint16_t n = 0; n < rPath.Len(); ++n)
    if (rPath.GetChar(n) == '\\' || rPath.GetChar(n) == '/' || rPath.GetChar(n) == ':')
      nStart = static_cast<uint16_t>(n + 1);
  return rPath.Copy(nStart);
}

String MessageAttachmentList::ExtensionOf(const String& rName) {
  const uint16_t nDot = rName.SearchBackward('.');
  if (nDot == STRING_NOTFOUND) return String();
  const String aExt = rName.Copy(static_cast<uint16_t>(nDot + 1));
  // The last dot may belong to a folder: "C:\my.dir\readme" would give "dir\readme", and the
  // separator in it shows that the name itself has no extension.
  if (aExt.Search('\\') != STRING_NOTFOUND || aExt.Search('/') != STRING_NOTFOUND) return String();
  return aExt;
}

MessageAttachmentList::MessageAttachmentList(Window* pParentWindow, const ResourceId& rResId,
                                             MessageAttachmentOwner* pNewOwner)
    : TreeListBox(pParentWindow, rResId), pOwner(pNewOwner) {
  InitList();
}

MessageAttachmentList::MessageAttachmentList(Window* pParentWindow, uint16_t nWinStyle,
                                             MessageAttachmentOwner* pNewOwner)
    : TreeListBox(pParentWindow, nWinStyle), pOwner(pNewOwner) {
  InitList();
}

MessageAttachmentList::~MessageAttachmentList() {
  for (const String& r : aOwnFiles) (void)RemoveFile(r);
}

void MessageAttachmentList::InitList() {
  SetDragDropMode(TREELIST_DRAGOUT | TREELIST_DROPIN);
  EnableDrop(true);
}

void MessageAttachmentList::Insert(const String& rDisplayName, const String& rUrl) {
  // URL and entry must be added together, since nothing but the position links them.
  aEntryUrls.push_back(rUrl);
  (void)InsertEntry(rDisplayName);
  if (pOwner) pOwner->SetPaneFlag(ATTACHMENT_PANE_LISTED);
}

void MessageAttachmentList::AddFile(const String& rFileName, const String& rDisplayName) {
  Insert(rDisplayName, rFileName);
  nChangeFlags |= ATTACHMENT_LIST_CHANGED;
}

void MessageAttachmentList::AddPart(Stream* pStream, bool bTakeOver, const String& rUrl,
                                    const String& rMimeType, const String& rDisplayName,
                                    bool bQuoted, bool bListed, const String& rFileLocation) {
  // Holds a stream that was taken over, so that it is freed on each path that does not pass it on
  // to a cache part.
  std::unique_ptr<Stream> pOwned(bTakeOver ? pStream : nullptr);
  String aEntry;
  // Only a part that is both quoted and listed gets a file; with either flag missing it goes into
  // the message cache.
  if (bQuoted && bListed) {
    if (!rFileLocation.IsEmpty() && Url(rFileLocation).GetProtocol() == URL_PROTOCOL_FILE)
      aEntry = rFileLocation;
    if (aEntry.IsEmpty() && pStream) {
      const String aFile = CreateTempFile(String("mail*.") + ExtensionForMimeType(rMimeType));
      if (!aFile.IsEmpty()) {
        FileStream aOut(aFile, STREAM_WRITE | STREAM_TRUNC);
        // The copy is recorded as the list's own only once it is complete; after a failed copy
        // aEntry stays empty.
        if (CopyStream(*pStream, aOut)) {
          aEntry = aFile;
          aOwnFiles.push_back(aFile);
        } else {
          // The output is closed before its incomplete file is removed, as an open file may refuse
          // deletion.
          aOut.Close();
          (void)RemoveFile(aFile);
        }
      }
    }
  } else if (pStream) {
    FrameworkApplication* pApp = FrameworkApplication::Get();
    MessageManager* pManager = pApp ? pApp->GetMessageManager() : nullptr;
    // The vector is made with the first part that needs it, so GetCacheParts returns null until
    // then.
    if (!pCacheParts)
      pCacheParts.reset(new (std::nothrow) std::vector<std::unique_ptr<MessageCachePart>>);
    if (pManager && pCacheParts) {
      // release() passes the stream on together with bTakeOver; if pOwned kept it, the stream
      // would be freed at the end of this method while the part still used it.
      std::unique_ptr<MessageCachePart> pPart(new (std::nothrow) MessageCachePart(
          *pManager, rUrl, rMimeType, pOwned ? pOwned.release() : pStream, bTakeOver));
      if (pPart) {
        aEntry = pPart->GetUrl();
        pCacheParts->push_back(std::move(pPart));
      }
    }
  }
  // A listed part gets its entry even when neither a file nor a cache part came about; its stored
  // URL is then empty.
  if (bListed) Insert(rDisplayName, aEntry);
  nChangeFlags |= ATTACHMENT_LIST_CHANGED;
}

void MessageAttachmentList::DeleteOwnFile(const String& rUrl) {
  const auto it = std::find(aOwnFiles.begin(), aOwnFiles.end(), rUrl);
  // A URL that is not in aOwnFiles names a user's file, a message's file or a cache part, and
  // nothing is deleted for it.
  if (it == aOwnFiles.end()) return;
  (void)RemoveFile(*it);
  aOwnFiles.erase(it);
}

// Empties entries, URLs and own files together to keep the indexes matched. The cache parts and
// the change flags stay as they are.
void MessageAttachmentList::Clear() {
  TreeListBox::Clear();
  aEntryUrls.clear();
  for (const String& r : aOwnFiles) (void)RemoveFile(r);
  aOwnFiles.clear();
}

uint16_t MessageAttachmentList::GetSelectedIndex() const {
  const TreeListEntry* pEntry = FirstSelected();
  if (!pEntry) return kNoEntry;
  const uint32_t nPos = GetEntryPos(pEntry);
  // Positions from 65535 up do not fit the result and count as no selection.
  return nPos < kNoEntry ? static_cast<uint16_t>(nPos) : kNoEntry;
}

bool MessageAttachmentList::RemoveEntry(uint16_t nIndex) {
  TreeListEntry* pEntry = GetEntry(nIndex);
  return pEntry && TreeListBox::RemoveEntry(pEntry);
}

void MessageAttachmentList::RemoveEntryUrl(uint16_t nIndex) {
  if (nIndex >= aEntryUrls.size()) return;
  // The argument refers into aEntryUrls, so the file has to be deleted before the erase makes that
  // reference invalid.
  DeleteOwnFile(aEntryUrls[nIndex]);
  aEntryUrls.erase(aEntryUrls.begin() + nIndex);
}

String MessageAttachmentList::GetEntryUrl(uint16_t nIndex) const {
  return nIndex < aEntryUrls.size() ? aEntryUrls[nIndex] : String();
}

String MessageAttachmentList::GetEntryText(uint16_t nIndex) const {
  const TreeListEntry* pEntry = GetEntry(nIndex);
  return pEntry ? pEntry->GetText() : String();
}

void MessageAttachmentList::SetBodyUrl(const String& rUrl) {
  // The body's URL may be set before there is an entry; otherwise it replaces slot 0 and the
  // attachments' indexes stay as they are.
  if (aEntryUrls.empty())
    aEntryUrls.push_back(rUrl);
  else
    aEntryUrls[0] = rUrl;
}

bool MessageAttachmentList::CanChangeSelected() const {
  const uint16_t nSel = GetSelectedIndex();
  // Index 0 is the body, which can be neither removed nor renamed.
  return !IsReadOnly() && nSel != kNoEntry && nSel > 0;
}

bool MessageAttachmentList::CanSaveSelected() const {
  const uint16_t nSel = GetSelectedIndex();
  // A read-only list allows saving the body too. The result is then true even without a selection,
  // which is why RunCommand checks the index again.
  return (nSel != kNoEntry && nSel > 0) || IsReadOnly();
}

void MessageAttachmentList::RemoveSelected() {
  if (!CanChangeSelected()) return;
  const uint16_t nSel = GetSelectedIndex();
  if (!RemoveEntry(nSel)) return;
  // Until this call the URLs behind the removed entry are one index off, so nothing that looks up
  // a URL may come between the two removals.
  RemoveEntryUrl(nSel);
  // The selection goes to the entry that moved up, or to the new last one: with 4 entries,
  // removing index 1 selects 1 again, and removing index 3 selects min(3, 2) = 2.
  if (const uint32_t nCount = GetEntryCount())
    SelectEntry(GetEntry(std::min<uint32_t>(nSel, nCount - 1)));
  AddressListBox::InvalidateSendSlots();
}

void MessageAttachmentList::KeyInput(const KeyEvent& rEvent) {
  switch (rEvent.aKeyCode.GetCode()) {
    case KEY_RETURN:
      if (pOwner) pOwner->OpenSelected();
      return;
    case KEY_DELETE: RemoveSelected(); return;
    default: TreeListBox::KeyInput(rEvent);
  }
}

// Takes the text's last path part, drops control characters and double dots, and borrows the URL's
// extension if none is left: "C:\x\..report" with a URL ending in ".doc" becomes "..report",
// ".report", "report" and then "report.doc". The result is empty when nothing usable remains.
String MessageAttachmentList::SuggestedFileName(const String& rText, const String& rUrl) {
  // The name comes from a received message: only its last part, and nothing in it that a
  // path or a device could read.
  String aName = rText;
  uint16_t nStart = 0;
  for (uint16_t n = 0; n < aName.Len(); ++n) {
    const char c = aName.GetChar(n);
    if (c == '\\' || c == '/' || c == ':') nStart = static_cast<uint16_t>(n + 1);
  }
  aName.Erase(0, nStart);
  String aClean;
  for (uint16_t n = 0; n < aName.Len(); ++n) {
    // Compared as unsigned, because a signed char would make bytes above 0x7F negative and drop
    // accented letters.
    const auto c = static_cast<unsigned char>(aName.GetChar(n));
    if (c >= 0x20 && c != 0x7F) aClean += static_cast<char>(c);
  }
  // Repeated because a replacement can form a new pair: "..." becomes ".." and only then ".".
  while (aClean.SearchAndReplace(String(".."), String(".")) != STRING_NOTFOUND) {
  }
  aClean.EraseLeadingChars(' ').EraseLeadingChars('.').EraseTrailingChars(' ');
  if (ExtensionOf(aClean).IsEmpty()) {
    const String aExt = ExtensionOf(rUrl);
    // "tmp" tells nothing about the content, and an empty name must not turn into a bare
    // extension.
    if (!aExt.IsEmpty() && !aExt.EqualsIgnoreCase(String("tmp")) && !aClean.IsEmpty())
      aClean += String(".") + aExt;
  }
  return aClean;
}

const MessageCachePart* MessageAttachmentList::FindPart(const String& rUrl) const {
  if (!pCacheParts) return nullptr;
  for (const auto& p : *pCacheParts)
    if (p->GetUrl() == rUrl) return p.get();
  return nullptr;
}

uint32_t MessageAttachmentList::SaveEntry(uint16_t nIndex, const String& rFileName) {
  const String aUrl = GetEntryUrl(nIndex);
  // Both owners live outside the branches, since pIn points into one of them until the copy is
  // done.
  std::unique_ptr<Stream> pPartStream;
  std::unique_ptr<Medium> pMedium;
  Stream* pIn = nullptr;
  uint32_t nError = 0;
  if (const MessageCachePart* pPart = FindPart(aUrl)) {
    pPartStream = pPart->OpenStream();
    pIn = pPartStream.get();
    if (!pIn) nError = ERRCODE_IO_CANTREAD;
  } else {
    pMedium.reset(new (std::nothrow) Medium(aUrl, MEDIUM_MODE_READ));
    pIn = pMedium ? pMedium->GetInStream() : nullptr;
    nError = !pMedium ? ERRCODE_IO_CANTREAD : pMedium->GetErrorCode();
    // A medium may report no error and still have no stream; CopyStream needs one, so that counts
    // as a read error.
    if (!nError && !pIn) nError = ERRCODE_IO_CANTREAD;
  }
  if (!nError) {
    // The target is truncated only after the source has opened, so an unreadable source leaves an
    // existing file alone.
    FileStream aOut(rFileName, STREAM_READWRITE | STREAM_TRUNC);
    nError = aOut.GetError();
    // CopyStream says only that it failed: the target's own error is preferred, and without one
    // the source is blamed.
    if (!nError && !CopyStream(*pIn, aOut))
      nError = aOut.GetError() ? aOut.GetError() : ERRCODE_IO_CANTREAD;
  }
  return nError;
}

void MessageAttachmentList::RunCommand(uint16_t nCommand) {
  switch (nCommand) {
    case ATTACHMENT_CMD_OPEN:
      if (pOwner) pOwner->OpenSelected();
      break;
    case ATTACHMENT_CMD_REMOVE: RemoveSelected(); break;
    case ATTACHMENT_CMD_RENAME:
      if (CanChangeSelected()) (void)EditEntry(FirstSelected());
      break;
    case ATTACHMENT_CMD_SAVE_AS: {
      const uint16_t nSel = GetSelectedIndex();
      if (nSel == kNoEntry) break;
      NotifyFileDialog aDialog(this, kSaveDialogStyle);
      aDialog.SetPath(SuggestedFileName(GetEntryText(nSel), GetEntryUrl(nSel)));
      if (aDialog.Execute() != 0) ErrorHandler::HandleError(SaveEntry(nSel, aDialog.GetPath()));
      break;
    }
    default: break;
  }
}

void MessageAttachmentList::Command(const CommandEvent& rEvent) {
  TreeListEntry* pEntry =
      rEvent.nCommand == COMMAND_CONTEXTMENU ? GetEntryAtPoint(rEvent.aPos) : nullptr;
  if (pEntry) {
    // Selected before the menu is built, because both the enabling of its items and RunCommand go
    // by the selection.
    SelectEntry(pEntry);
    PopupMenu aMenu{TlvResId(kMenuId)};
    aMenu.EnableItem(ATTACHMENT_CMD_REMOVE, CanChangeSelected());
    aMenu.EnableItem(ATTACHMENT_CMD_RENAME, CanChangeSelected());
    aMenu.EnableItem(ATTACHMENT_CMD_SAVE_AS, CanSaveSelected());
    RunCommand(aMenu.Execute(OutputToScreen(rEvent.aPos)));
  }
  TreeListBox::Command(rEvent);
}

bool MessageAttachmentList::StartDrag(TreeListEntry* pEntry) {
  const uint32_t nPos = GetEntryPos(pEntry);
  // An entry without a stored URL has nothing to drag.
  if (nPos >= aEntryUrls.size()) return false;
  const String aUrl = aEntryUrls[nPos];
  // A cache part goes as its URL; a file also as a file name other programs take.
  if (!UrlDragItem::Add(aUrl, pEntry->GetText())) return false;
  if (!FindPart(aUrl)) (void)DragServer::AddFileName(Medium::FileNameOf(aUrl));
  // Set for the length of the drag, so that QueryDropEntry and ExecuteDrop refuse the list's own
  // entries.
  nDragging = 1;
  (void)ExecuteDrag(Pointer(kMovePointer), Pointer(kCopyPointer), Pointer(kLinkPointer),
                    DRAG_COPYABLE | DRAG_LINKABLE);
  nDragging = 0;
  return false;
}

bool MessageAttachmentList::QueryDropEntry(TreeListEntry* pEntry, DropEvent& rEvent) {
  (void)pEntry;
  if (IsReadOnly() || IsDragging()) return false;
  const uint16_t nCount = DragServer::GetItemCount();
  for (uint16_t n = 0; n < nCount; ++n) {
    // One item in format 5 is enough to accept the drop; ExecuteDrop reads a file name from that
    // same format.
    if (DragServer::HasFormat(n, 5)) {
      rEvent.nAction = DROP_COPY;
      return true;
    }
  }
  return false;
}

bool MessageAttachmentList::ExecuteDrop(void* pDropEvent) {
  const auto* pEvent = static_cast<const DropEvent*>(pDropEvent);
  if (IsReadOnly() || IsDragging()) return false;
  bool bAdded = false;
  const uint16_t nCount = DragServer::GetItemCount();
  for (uint16_t n = 0; n < nCount; ++n) {
    String aName;
    String aPath;
    String aUrl;
    // Only a file URL gives a path here; for other URLs the item's file name is tried next, under
    // the name already read.
    if (UrlDragItem::Read(n, aUrl, aName) && Url(aUrl).GetProtocol() == URL_PROTOCOL_FILE)
      aPath = Url(aUrl).GetPath();
    if (aPath.IsEmpty() && DragServer::HasFormat(n, 5)) {
      aPath = DragServer::GetFileName(n);
      if (aName.IsEmpty()) {
        const uint16_t nSep = aPath.SearchBackward('\\');
        aName = nSep == STRING_NOTFOUND ? aPath : aPath.Copy(static_cast<uint16_t>(nSep + 1));
      }
    }
    if (aName.IsEmpty() || aPath.IsEmpty()) continue;
    bool bKnown = false;
    // Starts behind the body. Names are compared, not paths, so a second "a.txt" from another
    // folder is skipped, as is a repeat within the same drop, because AddFile has already listed
    // the first.
    for (uint32_t nEntry = 1; nEntry < GetEntryCount() && !bKnown; ++nEntry)
      bKnown = GetEntry(nEntry)->GetText() == aName;
    if (bKnown) continue;
    AddFile(aPath, aName);
    bAdded = true;
  }
  AddressListBox::InvalidateSendSlots();
  // A move gives false even when entries were added.
  return bAdded && pEvent->nAction != DROP_MOVE;
}

bool MessageAttachmentList::IsEntryMovable(const TreeListEntry* pEntry) {
  (void)pEntry;
  // Decided by the selection, not by pEntry: the body and the entries of a read-only list stay
  // where they are.
  return CanChangeSelected();
}

bool MessageAttachmentList::AllowMoveTo(const TreeListEntry* pEntry, const TreeListEntry* pTarget) {
  (void)pEntry;
  (void)pTarget;
  return true;
}
