// JoFactory: the class factory of a compound-object class. It names the class (class name and
// class id), makes its objects, sits below the factory of the class's base so that a question
// about a base is answered for the class too, and is found by class id once registered.
#pragma once

#include "kutils/globalname.h"
#include "kutils/string.h"

class JoObject;

// Makes a new object of the class: answers the object as its own class (for the caller that
// knows it) and puts its compound-object part into *ppObject when that is given. Null (and
// null put there) when the memory cannot be had.
using JoCreateFunction = void* (*)(JoObject** ppObject);

class JoFactory {
 public:
  JoFactory(JoCreateFunction pNewCreate, const String& rClassName, const GlobalName& rClassId);
  JoFactory(const JoFactory&) = delete;
  JoFactory& operator=(const JoFactory&) = delete;
  // Leaves the registry.
  ~JoFactory();

  // The factory kept in rpFactory, made on the first call from the creation function, the
  // class name and the class id, attached below pBase and registered. Null when its memory
  // cannot be had; rpFactory then stays null and the next call tries again.
  static JoFactory* Make(JoFactory*& rpFactory, JoCreateFunction pCreate, const char* pClassName,
                         const GlobalName& rClassId, const JoFactory* pBase);

  const String& GetClassName() const { return aClassName; }
  const GlobalName& GetClassId() const { return aClassId; }

  // Attaches the factory below the factory of its class's base.
  void PutSuperClass(const JoFactory* pBase) { pSuper = pBase; }
  const JoFactory* GetSuperClass() const { return pSuper; }
  // True for this factory and for every factory it is attached below.
  bool Is(const JoFactory* pOther) const;

  // A new object (see JoCreateFunction); null for a class without creation function.
  void* Create(JoObject** ppObject) const;

  // The registry of the factories of the process, found by class id; registering twice is
  // harmless.
  void Register();
  bool IsRegistered() const;
  static JoFactory* Find(const GlobalName& rClassId);

 private:
  JoCreateFunction pCreate;
  String aClassName;
  GlobalName aClassId;
  const JoFactory* pSuper = nullptr;
  JoFactory* pNextRegistered = nullptr;
};
