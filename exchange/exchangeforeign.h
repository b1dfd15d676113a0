#pragma once
// Routines of other subsystems that the CAM file calls, declared here until their owners'
// headers declare them (or where the owner's header brings in more than the CAM file may see).
// Each line goes when its owner's header has it.

namespace cnc {

// Drawing database.
void showpartdata();       // the part data form
void addrecentfile();      // adds strreg to the recent-files list
void savefiledialog();     // save-file dialog: caption qntext, mask filemask, proposal strreg; answer in qntext
void listblocks();         // draws the blocks with their numbers

// Graphics output.
void setplotwindow();      // plot window fitted to the drawing extents
void filltemplate();       // strreg: template field name -> its value for the current job

// Nesting program shell.
void checkpara();          // main window, after every camfileio call

}  // namespace cnc
