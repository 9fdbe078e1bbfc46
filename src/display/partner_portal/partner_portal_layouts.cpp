#include "display/partner_portal/partner_portal_layouts.h"

#include <algorithm>

std::vector<int> expandedPathAfter(const std::vector<int>& path, int depth, int index, bool expand) {
  std::vector<int> next(path.begin(), path.begin() + std::min<size_t>(path.size(), static_cast<size_t>(depth)));
  if (expand) next.push_back(index);
  return next;
}

bool isExpandedAt(const std::vector<int>& path, int depth, int index) {
  return depth >= 0 && static_cast<size_t>(depth) < path.size() && path[static_cast<size_t>(depth)] == index;
}

std::vector<std::vector<int>> formRowsOf(int fields, bool wide) {
  std::vector<std::vector<int>> rows;
  const int perRow = wide ? 2 : 1;
  for (int start = 0; start < fields; start += perRow) {
    std::vector<int> row;
    for (int field = start; field < std::min(fields, start + perRow); ++field) row.push_back(field);
    rows.push_back(std::move(row));
  }
  return rows;
}
