/*
 * Defines the virtual destructor that lets implementations be deleted through a HyperlinkLookup
 * pointer.
 */
#include "app/explorer/hyperlinklookup.h"

HyperlinkLookup::~HyperlinkLookup() = default;
