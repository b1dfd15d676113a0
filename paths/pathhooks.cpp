/*
 * Returns one shared hook table, built with its defaults on first use.
 */
#include "paths/pathhooks.h"

namespace cnc {

pathhooks& pthhooks() {
    static pathhooks table;
    return table;
}

}  // namespace cnc
