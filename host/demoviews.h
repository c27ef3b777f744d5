// The views of the run job's demo documents (the step "demo"): a browse box of generated cell
// texts and a tree list box of generated entries, so that scrolling, selection and column
// widths show in screenshots before any data view exists.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Window;

// Whether the step's words ask for a demo ("browsebox ROWS COLS" or "treelist N"); false with
// the reason when they are wrong. The script's check asks it before the run.
bool CheckDemoArguments(const std::vector<std::string>& rArgs, std::string& rWhy);

// The view the step's words ask for, made on the document; null with the reason when the words
// are wrong.
std::unique_ptr<Window> MakeDemoView(Window* pDocument, const std::vector<std::string>& rArgs,
                                     std::string& rWhy);
