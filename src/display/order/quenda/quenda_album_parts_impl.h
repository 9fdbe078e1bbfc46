#pragma once

#include <functional>
#include <memory>

#include "display/order/quenda/quenda_album_parts.h"
#include "display/order/quenda/quenda_form_parts.h"
#include "display/order/quenda/quenda_line_list_controller.h"
#include "display/order/quenda/quenda_menu_grid.h"
#include "display/order/quenda/quenda_price_dialogs.h"

class OrderBloc;
class OrderReasonsBloc;

// The album page's parts built so far: the line list of the order column,
// the menu grid, the line price the line list draws, the closed order's view
// and the custom dish form. The other makers still answer null.
class QuendaAlbumBuiltParts : public QuendaAlbumNoParts {
 public:
  struct Services {
    std::shared_ptr<OrderBloc> order;
    // Whose failures the line list shows; none leaves them unshown.
    std::shared_ptr<OrderReasonsBloc> reasons;
    // The terminal's side of the line list; the page's side (the loaded
    // order, its events, the modes and the re-order taps) is filled here.
    std::function<QuendaLineListServices()> lineList;
    QuendaMenuGridServices grid;
    QuendaLinePriceServices linePrice;
    // The custom dish form and the closed order's view.
    QuendaFormParts forms;
  };
  explicit QuendaAlbumBuiltParts(Services services) : s_(std::move(services)) {}

  std::unique_ptr<QObject> lineList(QuendaAlbumOrderController& page) override;
  std::unique_ptr<QObject> menuGrid(QuendaAlbumOrderController& page) override;
  std::unique_ptr<QObject> closedOrder(const OrderStateCannotUpdate& state, NavigateTo navigateTo) override;
  void openCustomDish(std::optional<SItem> selectedMenu, std::function<void()> closed) override;
  // The price of the line list's lines, with its change.
  std::unique_ptr<QuendaLinePriceController> linePrice() const;

 private:
  Services s_;
};
