// The word processor as the framework knows it: a document factory of short and application
// name "quillet" with its filters (its own format first, the default one; then text, HTML and
// rich text, each reading and writing, with its MIME type and file patterns) and its edit view.
#pragma once

#include <cstdint>
#include <memory>

class DocumentFactory;

constexpr const char* QUILLET_APPLICATION = "quillet";

// Known to the current application from its making to its end; null when memory runs out.
std::unique_ptr<DocumentFactory> MakeQuilletFactory(uint16_t nNumber);
