// The heaviest display operations the game uses, one iteration each.
#include <benchmark/benchmark.h>

#include <string>

#include "machine/display.h"

namespace crossword {
namespace {

void BM_FloodFillBoardViewport(benchmark::State& state) {
  Display d;
  d.SetGraphicsMode();
  d.SetViewport(0, 59, 639, 479, kLightGrey);
  int paint = kGreen;
  for (auto _ : state) {
    d.FloodFill(At(320, 200), paint, paint);
    paint = paint == kGreen ? kLightGrey : kGreen;
  }
  benchmark::DoNotOptimize(d.Pixel(0, 100));
}
BENCHMARK(BM_FloodFillBoardViewport);

void BM_SetViewportWithFill(benchmark::State& state) {
  Display d;
  d.SetGraphicsMode();
  for (auto _ : state) d.SetViewport(0, 59, 639, 479, kLightGrey);
  benchmark::DoNotOptimize(d.Pixel(0, 100));
}
BENCHMARK(BM_SetViewportWithFill);

void BM_StrokeMacroOf1000Commands(benchmark::State& state) {
  std::string macro;
  for (int i = 0; i < 250; ++i) macro += "r12 u12 l12 d12 ";
  Display d;
  d.SetGraphicsMode();
  for (auto _ : state) {
    d.Plot(At(300, 300), kBlack);
    d.DrawStrokeMacro(macro);
  }
  benchmark::DoNotOptimize(d.Pixel(300, 300));
}
BENCHMARK(BM_StrokeMacroOf1000Commands);

void BM_TextFullScreen(benchmark::State& state) {
  Display d;
  d.SetGraphicsMode();
  const std::string row(kTextColumns, '\xB2');
  for (auto _ : state) {
    for (int r = 1; r <= kGraphicsTextRows; ++r) {
      d.SetTextPosition(r, 1);
      d.WriteText(row, false);
    }
  }
  benchmark::DoNotOptimize(d.Pixel(0, 0));
}
BENCHMARK(BM_TextFullScreen);

}  // namespace
}  // namespace crossword
