// The formats of other programs: a full board's letters written as ipuz and .puz, and read back
// from those files (the work of --export and --import past the files' own reading and writing).
#include <benchmark/benchmark.h>

#include "formats/ipuz.h"
#include "formats/issue_sheet.h"
#include "formats/puz.h"
#include "model/grid.h"

namespace crossword::bench {
namespace {

std::array<char, kCellCount> FullBoard() {
  std::array<char, kCellCount> letters{};
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const GridCell at = CellPosition(cell);
    letters[static_cast<std::size_t>(cell - 1)] = formats::SolutionAt(at.row, at.column);
  }
  return letters;
}

void BM_ExportIpuz(benchmark::State& state) {
  const auto letters = FullBoard();
  for (auto _ : state) benchmark::DoNotOptimize(formats::WriteIpuz(letters));
}
BENCHMARK(BM_ExportIpuz)->Unit(benchmark::kMicrosecond);

void BM_ImportIpuz(benchmark::State& state) {
  const std::string file = formats::WriteIpuz(FullBoard());
  for (auto _ : state) benchmark::DoNotOptimize(formats::ReadIpuz(file));
}
BENCHMARK(BM_ImportIpuz)->Unit(benchmark::kMicrosecond);

void BM_ExportPuz(benchmark::State& state) {
  const auto letters = FullBoard();
  for (auto _ : state) benchmark::DoNotOptimize(formats::WritePuz(letters));
}
BENCHMARK(BM_ExportPuz)->Unit(benchmark::kMicrosecond);

void BM_ImportPuz(benchmark::State& state) {
  const std::string file = formats::WritePuz(FullBoard());
  for (auto _ : state) benchmark::DoNotOptimize(formats::ReadPuz(file));
}
BENCHMARK(BM_ImportPuz)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crossword::bench
