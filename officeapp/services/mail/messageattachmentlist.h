// MessageAttachmentList: the list of the attachment pane. Its first entry is the message
// body, the others the attachments; each entry has a stored URL: the file it stands for, or
// the cache URL of a part this list put into the framework's message cache. Files the list
// made itself (the copies of quoted and listed parts) are deleted with their entry; a file
// the user attached or that lies where the message keeps its files is never touched.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kotlib/controls/treelistbox.h"
#include "kutils/string.h"

class MessageCachePart;
class Stream;

// Bit of the change flags: an entry was added.
constexpr uint16_t ATTACHMENT_LIST_CHANGED = 0x0001;
// The pane's window flag the list sets when it lists a new entry.
constexpr uint8_t ATTACHMENT_PANE_LISTED = 0x08;

// Context-menu commands (popup 16525).
constexpr uint16_t ATTACHMENT_CMD_OPEN = 10;
constexpr uint16_t ATTACHMENT_CMD_REMOVE = 11;
constexpr uint16_t ATTACHMENT_CMD_RENAME = 12;
constexpr uint16_t ATTACHMENT_CMD_SAVE_AS = 13;

// What the list asks of its pane: its window flags and the showing of the selected entry.
class MessageAttachmentOwner {
 public:
  virtual ~MessageAttachmentOwner();
  virtual void SetPaneFlag(uint8_t nFlag) = 0;
  virtual void OpenSelected() = 0;
};

class MessageAttachmentList : public TreeListBox {
 public:
  MessageAttachmentList(Window* pParentWindow, const ResourceId& rResId,
                        MessageAttachmentOwner* pNewOwner);
  MessageAttachmentList(Window* pParentWindow, uint16_t nWinStyle,
                        MessageAttachmentOwner* pNewOwner);
  ~MessageAttachmentList() override;

  bool IsReadOnly() const { return nReadOnly != 0; }
  void SetReadOnly(bool bReadOnly) { nReadOnly = bReadOnly ? 1 : 0; }
  bool IsDragging() const { return nDragging != 0; }
  uint16_t GetChangeFlags() const { return nChangeFlags; }
  void SetChangeFlags(uint16_t nFlags) { nChangeFlags = nFlags; }

  void AddFile(const String& rFileName, const String& rDisplayName);
  // bTakeOver: the list owns the stream from now on. A quoted or listed part becomes a file
  // (rFileLocation when it is a file URL, else a copy the list makes); any other goes into
  // the cache under rUrl. Only a listed part gets an entry.
  void AddPart(Stream* pStream, bool bTakeOver, const String& rUrl, const String& rMimeType,
               const String& rDisplayName, bool bQuoted, bool bListed, const String& rFileLocation);
  void Clear();
  // 0xFFFF when none is selected.
  uint16_t GetSelectedIndex() const;
  // The entry goes from the list; its stored URL stays for the caller to remove.
  bool RemoveEntry(uint16_t nIndex);
  void RemoveEntryUrl(uint16_t nIndex);
  String GetEntryUrl(uint16_t nIndex) const;
  String GetEntryText(uint16_t nIndex) const;
  void SetBodyUrl(const String& rUrl);
  uint16_t GetUrlCount() const { return static_cast<uint16_t>(aEntryUrls.size()); }
  const std::vector<std::unique_ptr<MessageCachePart>>* GetCacheParts() const {
    return pCacheParts.get();
  }

  // The file name offered when an entry is saved: its text as a plain name of a file, with
  // the extension of its URL when it has none (not "tmp").
  // The text after the last "." of a name's last part; empty without one.
  static String ExtensionOf(const String& rName);
  // The last part of a path, after its folders (and a drive).
  static String FileNameOf(const String& rPath);
  static String SuggestedFileName(const String& rText, const String& rUrl);
  // Whether the context menu's commands 11 and 12 (remove, rename) and 13 (save as) apply.
  bool CanChangeSelected() const;
  bool CanSaveSelected() const;
  // Copies the entry's bytes into the file; the error code (0 when all went well).
  uint32_t SaveEntry(uint16_t nIndex, const String& rFileName);

  void KeyInput(const KeyEvent& rEvent) override;
  void Command(const CommandEvent& rEvent) override;
  bool StartDrag(TreeListEntry* pEntry) override;
  bool QueryDropEntry(TreeListEntry* pEntry, DropEvent& rEvent) override;
  bool ExecuteDrop(void* pDropEvent) override;
  bool IsEntryMovable(const TreeListEntry* pEntry) override;
  bool AllowMoveTo(const TreeListEntry* pEntry, const TreeListEntry* pTarget) override;

 private:
  void InitList();
  void Insert(const String& rDisplayName, const String& rUrl);
  void RemoveSelected();
  void RunCommand(uint16_t nCommand);
  // The cache part of a URL, or null.
  const MessageCachePart* FindPart(const String& rUrl) const;
  void DeleteOwnFile(const String& rUrl);

  MessageAttachmentOwner* pOwner;
  uint16_t nReadOnly = 0;
  uint16_t nDragging = 0;
  uint16_t nChangeFlags = 0;
  std::unique_ptr<std::vector<std::unique_ptr<MessageCachePart>>> pCacheParts;
  std::vector<String> aEntryUrls;
  std::vector<String> aOwnFiles;  // the copies this list made, deleted at its end
};
