// The benchmarks' main: the drawing database's upward calls are connected before any run.
#include <benchmark/benchmark.h>

#include "ui/corehooks.h"

namespace cnc {
// A benchmark that could not run what it was asked to sets it: the run fails.
int benchexitstatus = 0;
}  // namespace cnc

int main(int argc, char** argv) {
    cnc::connectcorehooks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return cnc::benchexitstatus;
}
