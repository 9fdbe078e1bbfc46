#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "core/json/json.h"
#include "core/layout/edition/edition.h"
#include "data/models/s_item.h"
#include "data/models/s_menu.h"
#include "domain/order/order_events.h"

class GetLocalMenus;
class GetLocalStopList;
class SItemOperations;

struct OrderItemsLoaded {
  bool recalculateOrder = false;
};
struct OrderItemsReload {
  bool recalculateOrder = false;
};
// `isMenu`: a top-row tile (root category or menu); `isCategory`: a bottom-row category.
struct OrderItemsMenuTapped {
  SItem item;
  bool isMenu = false;
  bool isCategory = false;
};
struct OrderItemsMenuCleared {};
struct OrderItemsSearched {
  QString text;
};
struct OrderItemsSearchShowed {
  bool show = false;
};
struct OrderItemsClearSearchText {};
struct OrderItemsShtrikhScanned {
  QString text;
};
struct OrderItemsTabUpdated {
  int index = 0;
};
struct OrderItemsTabAdded {};
struct OrderItemsDispose {};

using OrderItemsEvent =
    std::variant<OrderItemsLoaded, OrderItemsReload, OrderItemsMenuTapped, OrderItemsMenuCleared, OrderItemsSearched,
                 OrderItemsSearchShowed, OrderItemsClearSearchText, OrderItemsShtrikhScanned, OrderItemsTabUpdated,
                 OrderItemsTabAdded, OrderItemsDispose>;

enum class OrderItemsBlocStatus { initial, loading, completed };

struct OrderItemsState {
  OrderItemsBlocStatus status = OrderItemsBlocStatus::completed;
  std::vector<SItem> items;              // the grid
  std::vector<SItem> menuOrderListLink;  // the path, outermost first
  std::vector<SMenu> menus;
  std::optional<SItem> selectedMenu;
  std::optional<SItem> selectedCategory;
  std::vector<SItem> topMenuItems;
  std::vector<SItem> bottomMenuItems;
  std::vector<SItem> menuItemsList;  // one entry per menu when there are two or more
  std::vector<SItem> menuCategories;
  QString searchText;
  bool showSearch = false;
  QStringList seatLabels;  // recorded only; the screens show the engine's tabs
  int seatIndex = 0;

  // The seat labels do not take part.
  bool operator==(const OrderItemsState& other) const;
};

// The menu side of the order screens: the top row of root categories and
// menus, the bottom row of categories, the grid of the current choice or of a
// search, the path of tapped entries, and barcode entry. Events are handled
// strictly one at a time in arrival order, whatever their kind; an event a
// handler adds runs after it.
class OrderItemsBloc : public Bloc<std::variant<std::shared_ptr<const OrderItemsEvent>>, OrderItemsState> {
 public:
  struct Services {
    std::shared_ptr<SItemOperations> items;
    std::shared_ptr<GetLocalMenus> menus;
    std::shared_ptr<GetLocalStopList> stopList;
    std::function<Json()> orderSettings;                 // the "interface.order" section
    EditionLookup edition;                               // the interface edition
    std::function<void(OrderEvent)> toOrder;             // the order engine
    std::function<void()> showNoItems;                   // the "Error" / "There are no items" dialog
  };

  explicit OrderItemsBloc(Services services, QObject* parent = nullptr);

  void add(OrderItemsEvent event);
  QString name() const override { return QStringLiteral("OrderItemsBloc"); }

  // The weight barcode's weight: digits read as thousandths (1 when not a number).
  static double weightOfCode(const QString& digits);
  // The piece barcode's quantity: leading zeros dropped (1 when not a number).
  static double quantityOfCode(const QString& digits);
  // Whether a 13-digit text carries a correct EAN-13 check digit.
  static bool hasEan13CheckDigit(const QString& text);
  // The seat labels as the tabs order them: "center" first, then by number.
  static QStringList sortedSeatLabels(QStringList labels);

 private:
  using Boxed = std::shared_ptr<const OrderItemsEvent>;
  QCoro::Task<> handle(const Boxed& event, Emit& emitter);

  QCoro::Task<> loaded(const OrderItemsLoaded& event, Emit& emitter);
  QCoro::Task<> reload(const OrderItemsReload& event, Emit& emitter);
  QCoro::Task<> menuTapped(const OrderItemsMenuTapped& event, Emit& emitter);
  QCoro::Task<> menuCleared(Emit& emitter);
  QCoro::Task<> searched(const OrderItemsSearched& event, Emit& emitter);
  QCoro::Task<> searchShowed(const OrderItemsSearchShowed& event, Emit& emitter);
  QCoro::Task<> clearSearchText(Emit& emitter);
  QCoro::Task<> strichScanned(const OrderItemsShtrikhScanned& event, Emit& emitter);
  QCoro::Task<> tabUpdated(const OrderItemsTabUpdated& event, Emit& emitter);
  QCoro::Task<> tabAdded(Emit& emitter);
  QCoro::Task<> dispose(Emit& emitter);

  QString setting(const char* key, const QString& fallback) const;
  const Edition& edition() const;
  void toOrder(OrderEvent event) const;

  Services services_;
};
