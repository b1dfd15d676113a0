// `analyse` over a 100,000-line comma file, the way every file reader drives it: each line is
// copied into `qntext` and split. After the first lines the registers have grown to size and
// no line allocates: the "reallocations" counter shows lines on which any field buffer moved.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/registers.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace {

std::string makefile(int lines) {
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 64);
    for (int i = 0; i < lines; ++i) {
        text += "  " + cnc::inttext(i) + ",  12.5 , \"PLATE " + cnc::inttext(i % 97) +
                "\",KERF LEFT,  " + cnc::inttext(i * 7 % 1000) + ".25 ,X(remark, here)\r\n";
    }
    return text;
}

void BM_AnalyseCommaFile(benchmark::State& state) {
    const std::string file = makefile(100000);
    cnc::uis = cnc::uistate{};
    std::vector<const char*> buffers;
    long long reallocations = 0, fields = 0;
    for (auto _ : state) {
        std::size_t p = 0;
        while (p < file.size()) {
            std::size_t e = file.find('\n', p);
            std::size_t len = (e == std::string::npos ? file.size() : e) - p;
            if (len && file[p + len - 1] == '\r') --len;
            cnc::core.qntext.assign(file, p, len);
            cnc::analyse();
            fields += cnc::core.fieldcount;
            bool moved = buffers.size() != cnc::core.fieldlist.size();
            if (!moved)
                for (std::size_t k = 0; k < buffers.size(); ++k) moved |= buffers[k] != cnc::core.fieldlist[k].data();
            if (moved) {
                ++reallocations;
                buffers.clear();
                for (const auto& f : cnc::core.fieldlist) buffers.push_back(f.data());
            }
            p = e == std::string::npos ? file.size() : e + 1;
        }
    }
    state.counters["lines"] = benchmark::Counter(100000.0 * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["reallocations"] = static_cast<double>(reallocations);
    state.counters["fields/line"] = static_cast<double>(fields) / (100000.0 * state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(file.size()) * state.iterations());
}
BENCHMARK(BM_AnalyseCommaFile)->Unit(benchmark::kMillisecond);

}  // namespace
