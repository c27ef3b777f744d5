// TbxBookmarks: the registry of databases as bookmark files in a folder (the module's key 26),
// one a registered database, so that the suite's explorer lists the databases. A bookmark is
// an INI file with the extension "url":
//
//   [InternetShortcut]
//   URL=private:explorer/database/C:\DATA\SHOP.PMB
//   Title=Shop
//
// Both values are written in the system's character set. Files are named after the title,
// made a short name unique in the folder, so that a bookmark of another database is never
// overwritten. Files that cannot be read, and URLs of other kinds, are passed over; nothing
// happens (or nothing is found) while the folder is missing. The bookmarks are read in the
// order of their file names, letter case aside.
#pragma once

#include <functional>

#include "kutils/string.h"
#include "kutils/url.h"

class TbxBookmarks {
 public:
  explicit TbxBookmarks(const String& rFolder) : aFolder(rFolder) {}

  // The URL of a database file.
  static Url GetDatabaseUrl(const String& rFile);
  // Whether two URLs name the same object: for databases, the same file however its name is
  // written; else the same URL.
  static bool IsSameUrl(const Url& rA, const Url& rB);

  // Writes a bookmark of the database unless one with the same URL and title is there.
  void Add(const String& rFile, const String& rTitle);
  // The titles of the bookmarks of existing database files, separated by ";".
  String GetDatabaseNames();
  // The database file of the first bookmark with that title (existing or not); empty if none.
  String GetDatabaseFile(const String& rName);
  // Deletes every bookmark of the database, whatever its title.
  void Remove(const String& rFile);

 private:
  struct Entry {
    String aFile;   // the bookmark file
    Url aUrl;       // as read
    String aTitle;  // as it stands in the file
  };
  // Every readable bookmark with a URL, in order; false to stop.
  void ForEach(const std::function<bool(const Entry&)>& rVisit);

  String aFolder;
};
