#pragma once
// The first and last steps of a run for settings and log.

#include <string>

// Creates the settings store with its defaults, sets "short_name", reads
// the user's settings file and starts the log. When the settings folder
// cannot be made, or no file can be made in it, nothing of the run can be
// saved: the log says so at once, naming the folder and the reason, and
// the result is false. So it is when the system names no folder for the
// user's application data: there is no settings folder then, and nothing
// is saved anywhere.
bool StartSettingsAndLog(const std::string& shortName);

// The settings folder as messages name it: as this system writes it, or,
// when there is none, why not.
std::string DescribeSettingsFolder();

// Saves the settings at the end of a run. After a start refused because
// another copy runs nothing is bound, and the file stays as it is. The
// log's trailer follows when the singletons are destroyed at exit.
void FinishSettings();
