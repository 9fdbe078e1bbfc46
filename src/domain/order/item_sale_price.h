#pragma once

#include "data/models/s_item.h"

// The unit price an item sells at now: the time price in force when the
// menu read joined one, else its own price (-1 for an open price). The menu
// tiles show it and a line added from the tile is charged it, so the tile
// and the line never disagree.
inline double itemSalePrice(const SItem& item) {
  return item.temp_price.value_or(item.price);
}
