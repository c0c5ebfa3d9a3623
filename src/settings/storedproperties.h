#pragma once

#include <string>
#include <vector>

namespace dayvex {

// The stored properties of each window that keeps settings, as "component.property" in the
// order they are stored and restored. The section of each window is given beside it.

// Section "Main Form": the main window.
const std::vector<std::string> &mainFormProperties();
// Section "Preferences": the Preferences dialog.
const std::vector<std::string> &preferencesProperties();
// Section "To Do Items": the to-do item editor.
const std::vector<std::string> &toDoItemProperties();
// Section "TfrmApptItem" (the window's class name): the appointment editor.
const std::vector<std::string> &apptItemProperties();
// Section "TfrmEdit": the journal editor.
const std::vector<std::string> &journalProperties();
// Section "TfrmDisplayAll": the Display All window.
const std::vector<std::string> &displayAllProperties();
// Section "Calendar Print" stores the placement only.

// The key of a stored property: "calMain.WeekStart" is kept under calMain_WeekStart.
std::string propertyKey(const std::string &componentDotProperty);
// The section of a string-list property: the window section, a full stop and the key.
std::string stringListSection(const std::string &windowSection, const std::string &key);
// The layout section of a tool bar: its window's class name followed by the bar's name.
std::string toolBarSection(const std::string &windowClass, const std::string &barName);

} // namespace dayvex
