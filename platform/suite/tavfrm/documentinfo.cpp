/*
 * Bounds-checks access to the user fields and moves the title, alone of all members, between this
 * object and a storage's summary information through a temporary JoDocumentInfo.
 */
#include "tavfrm/documentinfo.h"

#include "jodocumentinfo.h"

String DocumentInfo::GetUserKey(uint16_t nField) const {
  return nField < DOCUMENTINFO_USER_FIELDS ? aUserKeys[nField] : String();
}

String DocumentInfo::GetUserValue(uint16_t nField) const {
  return nField < DOCUMENTINFO_USER_FIELDS ? aUserValues[nField] : String();
}

void DocumentInfo::SetUserKey(uint16_t nField, const String& rKey) {
  if (nField < DOCUMENTINFO_USER_FIELDS) aUserKeys[nField] = rKey;
}

void DocumentInfo::SetUserValue(uint16_t nField, const String& rValue) {
  if (nField < DOCUMENTINFO_USER_FIELDS) aUserValues[nField] = rValue;
}

bool DocumentInfo::Load(JoStorage& rStorage) {
  JoDocumentInfo aSummary;
  const bool bRead = aSummary.Load(rStorage);
  // Assigned even after a failed read, so the title held before the call does not survive it.
  aTitle = aSummary.GetTitle();
  return bRead;
}

bool DocumentInfo::Save(JoStorage& rStorage) const {
  JoDocumentInfo aSummary;
  aSummary.SetTitle(aTitle);
  return aSummary.Save(rStorage);
}
