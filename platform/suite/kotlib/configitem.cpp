/*
 * Keeps the changed and default flags and withdraws a registered item on destruction.
 */
#include "kotlib/configitem.h"

#include "kotlib/configmanager.h"

ConfigItem::~ConfigItem() {
  if (pManager) pManager->ReleaseItem(*this);
}

void ConfigItem::SetDefault() {
  bDefault = true;
  bChanged = true;
}

void ConfigItem::MarkChanged() {
  bDefault = false;
  bChanged = true;
}
