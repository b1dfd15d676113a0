#pragma once
// The NC tools' commands that the plotting mode's dispatch runs, each on the registers it names.
// `editncfile` is declared with the program table (nctools/ncprogram.h).

namespace cnc {

void verifync();           // NC File Scan, Plot, Cost and List by `ncfileitem`
void reloadsetup();        // NC File Edit: the handed-over or a chosen file edited
void ncutilities();        // NC Utilities item `pendingitem`
void checkinterference();  // NC collision check
void translatenc();        // batch translation: `translatedcount`, `translatefolder`

}  // namespace cnc
