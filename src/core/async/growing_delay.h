#pragma once

#include <QtGlobal>

#include <algorithm>

// The wait before the next try after `failures` tries in a row failed:
// `firstMs` after the first, doubled after each one more, never more than
// `longestMs`.
inline qint64 growingDelayMs(int failures, qint64 firstMs, qint64 longestMs) {
  qint64 delay = firstMs;
  for (int i = 1; i < failures && delay < longestMs; ++i) delay *= 2;
  return std::min(delay, longestMs);
}
