#pragma once

#include <QString>

#include <optional>

#include "data/models/s_printer.h"

// One printer switch of an item or a category in its editor. A default
// printer serves the item without a link row of its own, so a link row
// (`t_items_printers`) is needed only to switch a default printer off or
// another printer on.
struct ItemPrinter {
  SPrinter printer;
  // The link row's id; none while the item has no row for this printer and
  // its switch was never touched.
  std::optional<QString> id;
  bool isActive = false;   // the row's is_active, or the switch as flipped
  bool isDeleted = false;  // the row is marked deleted, or "Restore Default" was tapped
  bool isDefault = false;  // the editor that built the list decides what default is
};
