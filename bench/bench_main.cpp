// The benchmark program's entry point: Google Benchmark's own, except that a benchmark that
// found its result wrong (SkipWithError through Failed) makes the exit status 1, so that one
// short run proves every benchmark still does what it measures.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

namespace crossword::bench {
namespace {
int failures = 0;
}  // namespace

void Failed(benchmark::State& state, const char* reason) {
  ++failures;
  state.SkipWithError(reason);
}

}  // namespace crossword::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return crossword::bench::failures == 0 ? 0 : 1;
}
