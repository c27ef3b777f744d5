/*
 * Drops a reference, deleting the object at zero or if never referenced.
 */
#include "jorefobject.h"

void JoRefObject::Release() {
  if ((nRefCount & kUnreferenced) != 0 || --nRefCount == 0) delete this;
}
