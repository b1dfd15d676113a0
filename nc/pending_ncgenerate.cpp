// LEAST FORM of the NC generator driver: generatenc and countkerflayers. generatenc writes no
// program: it says that the NC generator is not available and fails, so no caller reports an
// NC file that was never written. countkerflayers does nothing. Left out: the whole driver.
#include "core/registers.h"
#include "nc/ncroutines.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

void generatenc() {
    qntext = msg(177, 40, "NC generator not available: no NC program written");
    qn(5);
    statusflag = 1;
}

void countkerflayers() {}

}  // namespace cnc
