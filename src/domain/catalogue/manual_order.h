#pragma once

#include <vector>

#include "data/db/local_db.h"
#include "data/models/s_item.h"

// A drag in a catalogue list, as the reorderable list reports it: the new
// position counts the dragged row still in its place.
struct ManualReorder {
  std::vector<SItem> shown;  // the shown rows with the dragged one moved
  std::vector<SItem> full;   // the whole manual order after the move
  Rows changes;              // {"id", "sortindex"} of each row of `full` whose value changes
};

// Moves the row `oldIndex` of `shown` to `newIndex`. Within `full` (the
// whole manual order of the list, rows that a search, a filter or a sort
// hide included, which keep their order) the row goes right after its
// target when it moved down the shown list and right before it when it moved
// up; `full` is then numbered from 0 and only the rows whose `sortindex`
// changes are written. Positions outside the list move nothing.
ManualReorder reorderManually(std::vector<SItem> shown, std::vector<SItem> full, int oldIndex, int newIndex);
