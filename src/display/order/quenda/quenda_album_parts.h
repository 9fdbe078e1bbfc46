#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

#include "data/models/s_item.h"
#include "domain/order/order_navigation.h"
#include "domain/order/order_states.h"

class QuendaAlbumOrderController;

// The pieces of the second edition's landscape order page that are made
// apart from the page itself. The page asks for each once (the closed
// order's view on every closed state) and hands its QObject to the QML slot
// of the same name; a maker that answers null leaves its slot empty.
//
// - lineList: the order column's line panel of the current seat (its lines,
//   information cards, the re-order selection through page.tapLine(), and
//   the move-plates list while page.movePlatesMode is on). QML slot
//   QuendaAlbumLineList.qml.
// - menuGrid: the menu items of the menu side with the add-line flow, for
//   the page's current seat. QML slot QuendaAlbumMenuGrid.qml.
// - closedOrder: the view of an order the engine cannot update, with the
//   page's way back (navigateTo). Shown instead of the order page.
// - openCustomDish: the custom dish form over the menu's chosen menu, as a
//   dialog; `closed` runs once it has gone.
class QuendaAlbumParts {
 public:
  virtual ~QuendaAlbumParts() = default;
  virtual std::unique_ptr<QObject> lineList(QuendaAlbumOrderController& page) = 0;
  virtual std::unique_ptr<QObject> menuGrid(QuendaAlbumOrderController& page) = 0;
  virtual std::unique_ptr<QObject> closedOrder(const OrderStateCannotUpdate& state,
                                               NavigateTo navigateTo) = 0;
  virtual void openCustomDish(std::optional<SItem> selectedMenu, std::function<void()> closed) = 0;
};

// The parts not built yet: every slot stays empty and the custom dish form
// does not open (the page logs the refusal).
class QuendaAlbumNoParts : public QuendaAlbumParts {
 public:
  std::unique_ptr<QObject> lineList(QuendaAlbumOrderController&) override { return nullptr; }
  std::unique_ptr<QObject> menuGrid(QuendaAlbumOrderController&) override { return nullptr; }
  std::unique_ptr<QObject> closedOrder(const OrderStateCannotUpdate&, NavigateTo) override { return nullptr; }
  void openCustomDish(std::optional<SItem> selectedMenu, std::function<void()> closed) override;
};
