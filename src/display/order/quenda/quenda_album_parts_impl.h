#pragma once

#include <functional>
#include <memory>

#include "display/order/quenda/quenda_album_parts.h"
#include "display/order/quenda/quenda_line_list_controller.h"

class OrderBloc;
class OrderReasonsBloc;

// The album page's parts built so far: the line list of the order column.
// The other makers still answer null, and the custom dish form does not open.
class QuendaAlbumBuiltParts : public QuendaAlbumNoParts {
 public:
  struct Services {
    std::shared_ptr<OrderBloc> order;
    // Whose failures the line list shows; none leaves them unshown.
    std::shared_ptr<OrderReasonsBloc> reasons;
    // The terminal's side of the line list; the page's side (the loaded
    // order, its events, the modes and the re-order taps) is filled here.
    std::function<QuendaLineListServices()> lineList;
  };
  explicit QuendaAlbumBuiltParts(Services services) : s_(std::move(services)) {}

  std::unique_ptr<QObject> lineList(QuendaAlbumOrderController& page) override;

 private:
  Services s_;
};
