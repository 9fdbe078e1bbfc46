#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

// Whether the Tovel order screen shows its menu categories as a grid: the
// "tovel_menu_categories_grid" entry of the workplace's "interface.order".
class TovelGoodsUtil {
 public:
  // The entry parsed as an integer (0 when it does not parse); nothing when
  // the setting or the entry is missing. Throws when the entry is not a text.
  QCoro::Task<> init();
  std::optional<int> tovelMenuCategoriesGrid() const { return grid_; }

 private:
  std::optional<int> grid_;
};
