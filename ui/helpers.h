#pragma once
// Program helpers: finding a file that moved, the temporary files, the backups a service
// request sends, the special layers, the part data form, the main-menu state and small
// one-line helpers.

#include <cstdint>
#include <string>

namespace cnc {


// `filenamereg` is not where named: tries the same name in `workdir`, then the named path on
// the drive of `workdir`; statusflag 1 (and a message) when neither exists.
void changefilename();
// "File " + `strreg` + " not found"; statusflag 1.
void reportfilenotfound();
// A bare `filenamereg` (no folder, no drive) gets the data folder in front: the current
// machine's folder when a machine list is in use, else the program folder. Then `answerflag`
// tells whether the file exists.
void checkdatafile();
// Removes the blanks around `strreg` when it holds one.
void trimfieldtext();
// Asks, then deletes the programs' temporary files.
void deletetempfiles();
void deletetempfile(const std::string& name);
// The nest's gas-axe list, empty with 500 rows.
void initaxelist();
// Control type 37: NC output, interpreter and path settings set up again.
void reloaddefaults();
// Entities on the special layers are kept out of the path steps, and let back in.
void excludespeciallayers();
void includespeciallayers();
void showpartdata();
void editpartdata();
// Fits the view and redraws the drawing.
void redrawscreen();
// Clears the plotting mark; `stopflag` when the last key was Ctrl+C.
void checkstopcode();
// Main-menu items whose state follows the program state.
void setmenustate();
// Starts the system's file explorer.
void openexplorer();
// Full name of the drawing backup: `backupname` in the working folder.
std::string backupcamfile();
// Writes the drawing as the backup drawing and its path settings as BACKUP.PTH in the
// working folder, adding nothing to the recent-files list.
void savebackup();
// Writes the nest's cut list, layout and path settings as a dated backup; each path is empty
// for a file that was not written.
void backupnest(std::string& cutlist, std::string& nestfile, std::string& pathsettings);

}  // namespace cnc
