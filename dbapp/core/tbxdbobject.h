// TbxDbObject: the base of the database module's content objects (tables, queries, statements,
// forms and reports of a database), shared by reference count: a new object is not referenced
// yet, and releasing it then ends it. The module's services and documents hand these objects
// to each other and hold them by reference; the kinds of content derive from this class.
#pragma once

#include "foundation/typedobject.h"
#include "kutils/countedobject.h"
#include "kutils/string.h"

class TbxDbObject : public CountedObject, public TypedObject {
 public:
  TbxDbObject() = default;
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  // The text of the object's content URL ("private:explorer/database/" + the database's name,
  // "#" and the object's mark); each kind of content knows its own, the base none.
  virtual String GetUrl() const;

 protected:
  ~TbxDbObject() override;
};
