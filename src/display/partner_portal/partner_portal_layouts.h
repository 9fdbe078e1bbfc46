#pragma once

#include <vector>

// The expanded path of the partner tree after a tap on an expand button: the
// first `depth` entries of `path`, then `index` when expanding. Opening a node
// closes its open siblings and everything deeper; closing one closes what
// lies below it.
std::vector<int> expandedPathAfter(const std::vector<int>& path, int depth, int index, bool expand);

// Whether the node at `depth` and `index` under the open path is expanded.
bool isExpandedAt(const std::vector<int>& path, int depth, int index);
