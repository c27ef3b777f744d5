// The run job's steps of the framework's explorer: its window with a folder of the machine as
// a root, expanding and selecting entries by their shown path ("DATA/SHOP/Tables") and
// choosing an item of the selected entry's context menu. They need a framework application;
// without it, or for an entry not shown, they fail with a reason.
#pragma once

#include <cstdint>
#include <string>

// Shows the explorer's window; the folder (a DOS path of the machine) becomes a root of the
// tree unless it is one already.
bool RunExplorerStep(const std::string& rFolder, std::string& rWhy);
bool RunExpandStep(const std::string& rPath, std::string& rWhy);
bool RunSelectStep(const std::string& rPath, std::string& rWhy);
bool RunMenuStep(uint16_t nId, std::string& rWhy);
