#include "display/order/quenda/quenda_album_parts_impl.h"

std::unique_ptr<QObject> QuendaAlbumBuiltParts::menuGrid(QuendaAlbumOrderController&) {
  // The grid follows the engine's current seat itself: new lines go there.
  return std::make_unique<QuendaMenuGridController>(grid_);
}

std::unique_ptr<QuendaLinePriceController> QuendaAlbumBuiltParts::linePrice() const {
  return std::make_unique<QuendaLinePriceController>(linePrice_);
}
