// The benchmarks' main: the drawing database's upward calls are connected before any run.
#include <benchmark/benchmark.h>

#include "ui/corehooks.h"

int main(int argc, char** argv) {
    cnc::connectcorehooks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
