#pragma once

#include <memory>

#include "display/order/quenda/quenda_album_parts.h"
#include "display/order/quenda/quenda_menu_grid.h"
#include "display/order/quenda/quenda_price_dialogs.h"

// What the album page makes apart that is built so far: the menu grid,
// and the line price the line list draws; the other makers still answer
// null.
class QuendaAlbumBuiltParts : public QuendaAlbumNoParts {
 public:
  QuendaAlbumBuiltParts(QuendaMenuGridServices grid, QuendaLinePriceServices linePrice)
      : grid_(std::move(grid)), linePrice_(std::move(linePrice)) {}

  std::unique_ptr<QObject> menuGrid(QuendaAlbumOrderController& page) override;
  // The price of the line list's lines, with its change.
  std::unique_ptr<QuendaLinePriceController> linePrice() const;

 private:
  QuendaMenuGridServices grid_;
  QuendaLinePriceServices linePrice_;
};
