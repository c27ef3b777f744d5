// DbExplorerDatabase: the explorer entry of one database document (a ".pmb" file). It expands
// into the four folders, keeps the database's registration with the database module in step
// with the file (creating, renaming, deleting), keeps the bookmark files in the bookmark
// folder pointing at it, reads its title from the document, and shows when it is the address
// source. Committing never removes a file: a target path that names an existing file refuses
// the commit, and a rename to the same DOS path (letter case only) renames the title alone.
#pragma once

#include <cstdint>

#include "kutils/string.h"
#include "tavfrm/explorer/explorerfileentry.h"

class TbeDatabase;

class DbExplorerDatabase final : public ExplorerFileEntry {
 public:
  DbExplorerDatabase();

  const String& GetConnection() const { return aConnection; }
  void SetConnection(const String& rConnection) { aConnection = rConnection; }
  // The title stored in the document; false when the document cannot be opened.
  bool ReadTitle(String& rTitle) const;
  // The engine database held by the first folder that holds one; null if none.
  TbeDatabase* FindOpenDatabase() const;

  ExplorerCreateFunc GetKind() const override { return &Create; }
  bool IsKind(ExplorerCreateFunc pKind) const override;
  ExplorerImage GetImage(uint16_t nMode) override;
  uint16_t GetIcon() override;
  bool Rename(const String& rNewName) override;
  bool InitFromUrl(const String& rUrl) override;
  bool InitAsNew(ExplorerEntry* pNewParent) override;
  bool Commit() override;
  String GetUrl() override;
  void FillChildren(uint16_t nFlag) override;
  void GetStateImage(uint16_t& rnCode) override;
  bool Delete() override;
  void EditProperties() override;
  void OnEvent(void* pArgument, uint16_t nEvent) override;
  bool IsAllowed(uint16_t nOperation) override;
  void AddShortcut(void* pArgument) override;

  static ExplorerEntry* Create();

 private:
  ~DbExplorerDatabase() override;
  bool CommitNew();
  bool CommitRename();
  // The bookmark files: one for this database made when none points at it; those that
  // point at the old path made to point at this entry; those of this database removed.
  void MakeSureBookmark();
  void MoveBookmarks(const String& rOldPath);
  void RemoveBookmarks();

  String aConnection;
};
