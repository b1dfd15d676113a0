// LEAST FORM of the nest data dialog, until the nest dialogs are built: nestdatadialog takes
// the nest data as they stand, as if the dialog were accepted unchanged.
#include "nesting/nestoutput.h"

namespace cnc {

void nestdatadialog() {}

}  // namespace cnc
