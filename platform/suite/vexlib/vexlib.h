// The suite's HTML output: the one header its callers include.
//
//   VexHtmlOut       start and end tags (with or without one attribute), escaped texts
//   StartsLikeHtml   whether a text begins as an HTML document does
#pragma once

#include "vexhtmlout.h"
