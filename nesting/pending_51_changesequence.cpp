// LEAST FORM of the nest loop's cutting-order change, until the loop builds it: the current
// placement takes place n, the others shift, and sequence numbers and the order are rewritten;
// the labels are not redrawn.
#include <algorithm>
#include <vector>

#include "core/corestate.h"
#include "nesting/nestdialogs.h"
#include "nesting/neststate.h"

namespace cnc {

void changesequence(int16_t n) {
    nestplacementarrays& a = core.nestarrays;
    const int16_t p = nest.curnest.curpart;
    const int16_t count = std::min<int16_t>(a.nplaced, static_cast<int16_t>(a.seqno.capacity()));
    if (p < 1 || p > count || n < 1 || n > count) return;
    std::vector<int16_t> order;
    for (int16_t i = 1; i <= count; ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int16_t x, int16_t y) { return a.seqno[x] < a.seqno[y]; });
    order.erase(std::find(order.begin(), order.end(), p));
    order.insert(order.begin() + (n - 1), p);
    for (int16_t k = 1; k <= count; ++k) {
        a.seqno[order[static_cast<std::size_t>(k - 1)]] = k;
        if (k <= a.cutorder.capacity()) a.cutorder[k] = order[static_cast<std::size_t>(k - 1)];
    }
}

}  // namespace cnc
