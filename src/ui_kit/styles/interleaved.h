#pragma once

#include <vector>

// The items with `separator` between each two neighbours, none before the
// first or after the last: n items give 2n - 1.
template <typename T>
std::vector<T> interleaved(const std::vector<T>& items, const T& separator) {
  std::vector<T> out;
  if (items.empty()) return out;
  out.reserve(items.size() * 2 - 1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    out.push_back(items[i]);
    if (i + 1 != items.size()) out.push_back(separator);
  }
  return out;
}
