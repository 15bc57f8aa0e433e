// The rounding of the machine's arithmetic: to the nearest integer, halves to the even one
// (170.5 gives 170, 171.5 gives 172).
#pragma once

#include <cmath>

namespace crossword {

inline double RoundHalfEven(double v) {
  double r = std::round(v);
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return r;
}

}  // namespace crossword
