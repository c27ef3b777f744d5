/*
 * Logs the two steps of the macro window, while the base logs the object's making and end.
 */
#include "qimlib/qimdialogobject.h"

#include "tavfrm/suitelog.h"

QimDialogObject::QimDialogObject() : QimObject("DialogObject") {}

QimDialogObject::~QimDialogObject() = default;

void QimDialogObject::CreateIdeWindow() { LogSuiteCall("qim.CreateIde"); }

void QimDialogObject::ShowIdeWindow() { LogSuiteCall("qim.ShowIde"); }
