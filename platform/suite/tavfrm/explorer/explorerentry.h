// ExplorerEntry: an object of the explorer that a URL stands for (a database, a folder of its
// tables, a stored query), made by the creation function of a URL pattern. The framework's
// opening of a URL needs of it only what is here: it initialises a new entry from the URL and
// shows the entry's preview in the target frame. Entries are counted; the frame that shows
// one keeps a reference.
#pragma once

#include <cstdint>

#include "kutils/countedobject.h"
#include "kutils/string.h"

class Window;

class ExplorerEntry : public CountedObject {
 public:
  ExplorerEntry() = default;

  const String& GetName() const { return aName; }
  void SetName(const String& rName) { aName = rName; }

  // Takes what the URL says; false when the URL names nothing this entry can stand for. The
  // base takes nothing.
  virtual bool InitFromUrl(const String& rUrl);
  // The preview for a mode (1 the framework's frame preview) in the parent window; null for
  // none. The caller owns it.
  virtual Window* CreatePreview(uint16_t nMode, Window* pParent);

 protected:
  ~ExplorerEntry() override;

 private:
  String aName;
};
