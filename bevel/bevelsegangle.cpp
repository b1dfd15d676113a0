#include "bevel/bevel.h"

namespace cnc {

// Least form until bevel output exists: no bevel head to steer yet.
void bevelsegangle() {}

}  // namespace cnc
