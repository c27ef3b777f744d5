// What the application's start registers of the message document and its view: the slot
// interfaces (document 102, view 101), the document factory "Message" with its one filter and
// its detection, the view factory, and the handler of the panes' "private:mail/*" URLs.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/string.h"

class DocumentFactory;
class DocumentFilter;
class DocumentShell;
class Medium;
class Module;
class UrlPane;
class ViewFrame;

constexpr uint32_t MESSAGE_FACTORY_FLAGS = 0x25;
constexpr const char* MESSAGE_FACTORY_NAME = "Message";
constexpr const char* MESSAGE_FILTER_NAME = "Letteron Dokument";
constexpr uint16_t MESSAGE_FILTER_FLAGS = 7;

// False when the interface cannot be made or completed.
[[nodiscard]] bool RegisterMessageDocInterface(Module* pModule);
[[nodiscard]] bool RegisterMessageViewInterface(Module* pModule);
// The factory, known to the application; the caller keeps it (in the application's resource
// block). Null when memory runs out.
std::unique_ptr<DocumentFactory> RegisterMessageDocFactory(uint16_t nFactory);
// The view factory, given to the message factory; false without one.
[[nodiscard]] bool RegisterMessageViewFactory(uint16_t nViewId);
// The application's message factory; null before it is registered.
DocumentFactory* GetMessageDocFactory();

DocumentShell* CreateMessageDocument(uint16_t nMode);
void InitMessageDocFilters(DocumentFactory& rFactory);
// 0 with the message filter, else FILTER_WRONG_FORMAT.
uint32_t DetectMessageFile(Medium& rMedium, const DocumentFilter*& rpFilter, uint16_t nMustFlags,
                           uint16_t nDontFlags);
// The panes of a message window; none for a pane the module does not have.
UrlPane* CreateMessagePane(ViewFrame* pFrame, const String& rUrl);
