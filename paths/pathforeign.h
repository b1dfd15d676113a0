#pragma once
// Routines of other subsystems that the path settings call, declared here until their owners'
// headers declare them. Each line goes when its owner's header has it.

namespace cnc {

void setplist();         // the path settings dialog; cancelflag set on Cancel
void processallpaths();  // re-classifies every path
void shownesttype();     // main window: the nest type on the toolbar
void showkerf();         // main window: the current kerf

}  // namespace cnc
