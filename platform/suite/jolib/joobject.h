// JoObject: the base of the suite's compound objects, kept by every class that takes part as
// a shared (virtual) base. It is the object's interface part: its reference count, its class
// factory query and its cast query. A class answers the cast for its own factory with its own
// part and hands every other factory to its bases; JoObject answers null (and itself) and its
// own factory.
#pragma once

#include "jofactory.h"
#include "kutils/countedobject.h"

class JoObject : public CountedObject {
 public:
  // The factory of the base object class, below which every class's factory is attached.
  static JoFactory* ClassFactory();

  // The factory of the object's class.
  virtual const JoFactory* GetClassFactory() const;
  // The part of the object that stands for the class of the factory: for a null factory the
  // object itself (as its own class), for a factory the object's class is not attached below
  // null.
  virtual void* Cast(const JoFactory* pFactory);

  // The class id of the object's class.
  const GlobalName& GetClassId() const { return GetClassFactory()->GetClassId(); }

 protected:
  JoObject() = default;
  ~JoObject() override = default;
};

// The object's part of class T (which has a static ClassFactory), or null when it has none.
template <class T>
T* JoCast(JoObject* pObject) {
  const JoFactory* pFactory = T::ClassFactory();
  return pObject != nullptr && pFactory != nullptr ? static_cast<T*>(pObject->Cast(pFactory))
                                                   : nullptr;
}
