// The run job's steps that reach the application framework: opening a URL through the
// framework's open slot and calling a slot as a macro does. They need a framework application
// as the run's application (a mode of the host that makes one); without it they fail with a
// reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Dispatches the open slot with the URL and, when given, the target frame; false when nothing
// opened.
bool RunUrlStep(const std::string& rUrl, const std::string* pTarget, std::string& rWhy);
// Calls the slot of the macro name (or of the number) with the words as arguments: a decimal
// number as a number, any other word as a text. False with the macro error.
// Writes the configuration entry KEY (1 to 65535) with the VALUE.
bool RunConfigStep(const std::string& rKey, const std::string& rValue, std::string& rWhy);
bool RunSlotStep(const std::string& rName, const std::vector<std::string>& rArgs,
                 std::string& rWhy);
// Switches the active frame to the view of that id (slot 5623 on its dispatcher); false when it
// shows another view afterwards.
bool RunViewStep(uint16_t nViewId, std::string& rWhy);
// The end of a run: the framework's frames and documents close without questions.
void CloseFrameworkFrames();
