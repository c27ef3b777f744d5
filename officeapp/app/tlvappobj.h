// TlvAppObj: the object that stands for the office application to macros and other programs:
// a macro-visible shell object over the slots of "OfficeApplication" (the application's shell
// part serves them), and a compound object of the class "TlvAppObj" with its class factory
// and class id.
#pragma once

#include <cstdint>

#include "joobject.h"
#include "kutils/globalname.h"
#include "tavfrm/macroshellobject.h"

// The class id of the application object (the class id text of its type-library record).
extern const char* const TLV_APPOBJ_CLASS_ID;

class TlvAppObj final : public MacroShellObject, public virtual JoObject {
 public:
  TlvAppObj();
  ~TlvAppObj() override;

  // The creator code "MQX " and the two constants of the macro object.
  static constexpr uint32_t CREATOR_CODE = 0x2058514D;
  uint32_t GetCreator() const { return CREATOR_CODE; }
  uint16_t GetVersion() const { return 1; }
  uint16_t GetKind() const { return 0x424F; }

  // The class's factory, made on the first call (null while it cannot be made).
  static JoFactory* ClassFactory();
  const JoFactory* GetClassFactory() const override { return ClassFactory(); }
  // A new object (its compound-object part into *ppObject when given); null when it cannot be
  // made, and null put there.
  static TlvAppObj* Create(JoObject** ppObject);
  // The object itself for a null factory and its own; else the base's answer.
  void* Cast(const JoFactory* pFactory) override;
  static GlobalName GetClassId();
};

// The factory, exported for the suite's other modules; null until the first ClassFactory.
extern JoFactory* pTlvAppObjFactory;
