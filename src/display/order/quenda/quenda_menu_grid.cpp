/*
 * Keeps the menu tiles in step with the items bloc and runs what a tap, a long press or a badge
 * tap starts. Each new item list is copied, turned into rows and handed to the list model, while
 * the order bloc's state tells whether tiles may be used. A tap runs as a coroutine that checks
 * stock, asks for a price, a weight or the modifiers panel as the tile rules decide, and sends the
 * order bloc an event once it has what it needs. The controller can be destroyed during a wait, so
 * flows keep a copy of alive_ and test it before touching members again.
 */
#include "display/order/quenda/quenda_menu_grid.h"

#include <QUrl>

#include <qcoro/qcorosignal.h>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order/order_items_bloc.h"
#include "display/order/order_logging.h"
#include "display/order/quenda/quenda_menu_tile_rules.h"
#include "domain/order/order_bloc.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/quenda_amount_dialog.h"

namespace {

QString quendaMenuText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

}  // namespace

QuendaMenuGridController::QuendaMenuGridController(QuendaMenuGridServices services, QObject* parent)
    : QObject(parent), s_(std::move(services)) {
  // The order bloc reports every state, but orderChanged goes out only when "loaded" flips.
  orderStates_ = s_.order->onState([this](const OrderState&) {
    const bool now = orderLoaded();
    if (now != wasLoaded_) {
      wasLoaded_ = now;
      emit orderChanged();
    }
  });
  itemStates_ = s_.items->onState([this](const OrderItemsState& state) { refreshItems(state.items); });
  // The present states are read by hand as well, so the grid is filled when construction ends,
  // even if no further state arrives.
  wasLoaded_ = orderLoaded();
  refreshItems(s_.items->state().items);
}

// The flag falls first: a flow still waiting on a dialog holds its own copy and stops there when
// it resumes.
QuendaMenuGridController::~QuendaMenuGridController() {
  *alive_ = false;
  orderStates_.cancel();
  itemStates_.cancel();
}

const OrderLoaded* QuendaMenuGridController::loaded() const {
  return s_.order->state().as<OrderLoaded>();
}

bool QuendaMenuGridController::orderLoaded() const {
  return loaded() != nullptr;
}

// itemsChanged tells only that the list became empty or stopped being so; changed rows reach the
// view through the model.
void QuendaMenuGridController::refreshItems(const std::vector<SItem>& items) {
  // Menu items read anew drop the open-price marks of the old ones.
  const bool wasEmpty = items_.empty();
  items_ = items;
  refreshRows();
  if (wasEmpty != items_.empty()) emit itemsChanged();
}

// Builds one row per item, folders included, so a tile's index is also its index in items_, which
// the tap methods rely on.
void QuendaMenuGridController::refreshRows() {
  const auto format = s_.formatPrice ? s_.formatPrice : [](double amount) {
    return DecimalExtension::correctWithMark(amount);
  };
  const QString outOfStock = quendaMenuText(u"quendaMenuOutOfStock");
  const QString openPrice = quendaMenuText(u"quendaMenuOpenPrice");
  std::vector<QuendaMenuTileRow> rows;
  rows.reserve(items_.size());
  for (const SItem& item : items_) {
    QuendaMenuTileRow row;
    row.id = item.id;
    row.name = item.name;
    row.picture = item.picture.value_or(QString());
    row.folder = item.isgroup != QLatin1String("0");
    const QuendaMenuTileRules::TileLook look =
        QuendaMenuTileRules::tileLook(item, s_.portrait, format, outOfStock, openPrice);
    row.nameOpacity = look.nameOpacity;
    row.priceShown = look.priceShown;
    row.priceText = look.priceText;
    row.priceRed = look.priceRed;
    row.badgeShown = look.badgeShown;
    row.badgeText = look.badgeText;
    rows.push_back(std::move(row));
  }
  tiles_.updateRecords(std::move(rows));
}

// The index alone is not enough after a wait, since another menu choice may have put a different
// item in that place; the id has to match too.
SItem* QuendaMenuGridController::itemAt(int index, const QString& id) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
  SItem& item = items_[static_cast<std::size_t>(index)];
  return item.id == id ? &item : nullptr;
}

bool QuendaMenuGridController::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  if (host && host->raise(std::move(dialog))) return true;
  qCWarning(lcDisplayOrder) << "no window for the menu grid's dialog";
  return false;
}

// Gives false when the dialog could not be raised, true once it has closed. The shared pointer
// taken by value keeps the dialog alive during the wait.
QCoro::Task<bool> QuendaMenuGridController::showAndWait(std::shared_ptr<KitOverlayDialog> dialog) {
  if (!raise(dialog)) co_return false;
  // A dialog already closed by now would not send its signal again, and waiting for it would never
  // end.
  if (dialog->isOpen()) co_await qCoro(dialog.get(), &KitOverlayDialog::closed);
  co_return true;
}

// The callback and this coroutine share the result, which stays empty when the dialog closes
// without an amount or could not be raised.
QCoro::Task<std::optional<double>> QuendaMenuGridController::askPrice() {
  auto entered = std::make_shared<std::optional<double>>();
  auto dialog = std::make_shared<QuendaAmountDialog>(quendaMenuText(u"orderOrderScreenOrderGoodsPrice"),
                                                     QStringLiteral("1.00"),
                                                     [entered](double amount) { *entered = amount; });
  co_await showAndWait(dialog);
  co_return *entered;
}

// The keypad hands over raw text and the tile rules judge it: "1.250" gives 1.25, while "0.000"
// counts as no weight, just like a closed keypad.
QCoro::Task<std::optional<double>> QuendaMenuGridController::askWeight() {
  auto entered = std::make_shared<std::optional<QString>>();
  auto dialog = std::make_shared<QuendaWeightDialog>([entered](QString text) { *entered = std::move(text); });
  co_await showAndWait(dialog);
  if (!*entered) co_return std::nullopt;
  co_return QuendaMenuTileRules::enteredWeight(**entered);
}

// Quantity is 1 even for a weighed item, whose amount travels in weight. An empty price means that
// the flow settled none.
void QuendaMenuGridController::add(const SItem& item, std::optional<double> price,
                                   std::optional<double> weight) {
  OrderEventTOrdersAddedFromQuenda event;
  event.itemId = item.id;
  event.item = item;
  event.quantity = 1;
  event.price = price;
  event.weight = weight;
  s_.order->add(std::move(event));
}

// The request is filled completely before the wait, because the state pointer belongs to the bloc
// and may not outlast it. With no order loaded or no panel supplied, nothing is added.
QCoro::Task<> QuendaMenuGridController::openModifiers(SItem item, bool sendPrice) {
  const OrderLoaded* state = loaded();
  if (!state) co_return;
  if (!s_.openModifiers) {
    qCWarning(lcDisplayOrder) << "the modifiers panel is not part of this terminal yet";
    co_return;
  }
  QuendaModifiersRequest request;
  request.item = std::move(item);
  request.seatLabel = QuendaMenuTileRules::seatLabel(state->seatLabels, state->currentTab);
  request.seatCount = static_cast<int>(state->seatLabels.size());
  request.courses = QuendaMenuTileRules::courseChoices(state->tOrders);
  request.currentSeat = state->currentTab;
  request.sendPrice = sendPrice;
  co_await s_.openModifiers(std::move(request));
}

void QuendaMenuGridController::tapTile(int index) {
  spawnGuarded(
      [this, alive = alive_, index]() -> QCoro::Task<> {
        if (*alive) co_await addFlow(index);
      },
      lcDisplayOrder(), QStringLiteral("QuendaAlbumOrderItem"), QStringLiteral("onTap"));
}

QCoro::Task<> QuendaMenuGridController::addFlow(int index) {
  // One flow at a time: a second tap while a dialog is up is the same tap.
  if (busy_ || index < 0 || index >= static_cast<int>(items_.size())) co_return;
  const OrderLoaded* state = loaded();
  if (!state) co_return;
  // A copy, because a new item list can replace items_ while a dialog is open.
  SItem item = items_[static_cast<std::size_t>(index)];
  if (item.isgroup != QLatin1String("0")) co_return;
  busy_ = true;
  auto alive = alive_;
  // Frees busy_ on every way out, exceptions included. It has its own alive copy, since the flow
  // may end after the controller is gone and busy would then point into freed memory.
  struct Release {
    std::shared_ptr<bool> alive;
    bool* busy;
    ~Release() {
      if (*alive) *busy = false;
    }
  } release{alive, &busy_};

  namespace R = QuendaMenuTileRules;
  const bool outOfStock = R::outOfStockForAdd(item, state->tOrders);
  // Taken now, as the state pointer must not be used after the first wait.
  const bool askQuantity = state->askQuantity;
  const bool openPrice = item.price == -1 || item.isOpenPrice;
  if (outOfStock) {
    raise(std::make_shared<KitAlertDialog>(quendaMenuText(u"orderScreenErrorTitle"),
                                           quendaMenuText(u"orderScreenOutOfStock"),
                                           quendaMenuText(u"orderScreenOk"), true));
    co_return;
  }
  if (openPrice) {
    // Every later tap on this tile asks the price, until the menu is read again.
    items_[static_cast<std::size_t>(index)].isOpenPrice = true;
    item.isOpenPrice = true;
    refreshRows();
    const std::optional<double> price = co_await askPrice();
    if (!*alive || !price) co_return;
    bool hasModifiers = false;
    // Modifiers are read only where they can change the outcome: afterPriceStep settles weighed
    // items and portrait mode without them.
    if (!item.weight && !s_.portrait && s_.modifiersOf) {
      hasModifiers = !(co_await s_.modifiersOf(item)).empty();
      if (!*alive) co_return;
    }
    switch (R::afterPriceStep(item, hasModifiers, askQuantity, s_.portrait)) {
      case R::AddStep::askWeight: {
        const std::optional<double> weight = co_await askWeight();
        if (*alive && weight) add(item, price, weight);
        co_return;
      }
      case R::AddStep::openModifiers: {
        // The panel's line takes the entered price, for as long as it is open.
        if (SItem* held = itemAt(index, item.id)) held->price = *price;
        item.price = *price;
        co_await openModifiers(item, true);
        if (!*alive) co_return;
        // Back to -1, the value that marks an open price, so the entered price does not stay on
        // the tile's item.
        if (SItem* held = itemAt(index, item.id)) held->price = -1;
        co_return;
      }
      default:
        add(item, price, std::nullopt);
        co_return;
    }
  }
  // Read for weighed items too, because tapStep puts the panel before the weight keypad when there
  // are modifiers.
  const bool hasModifiers = s_.modifiersOf && !(co_await s_.modifiersOf(item)).empty();
  if (!*alive) co_return;
  // Stock and open price were dealt with above, hence the false, and the default branch has
  // nothing to do.
  switch (R::tapStep(item, false, hasModifiers, askQuantity)) {
    case R::AddStep::add:
      add(item, std::nullopt, std::nullopt);
      break;
    case R::AddStep::openModifiers:
      co_await openModifiers(item, false);
      break;
    case R::AddStep::askWeight: {
      const std::optional<double> weight = co_await askWeight();
      if (*alive && weight) add(item, item.price, weight);
      break;
    }
    default:
      break;
  }
}

// In portrait an item without a picture shows nothing; in landscape the dialog is raised with an
// empty picture and the name.
void QuendaMenuGridController::longPressTile(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  const SItem& item = items_[static_cast<std::size_t>(index)];
  if (item.isgroup != QLatin1String("0")) return;
  const QString picture = item.picture.value_or(QString());
  if (s_.portrait && picture.isEmpty()) return;
  raise(std::make_shared<QuendaPictureDialog>(picture, item.name, s_.portrait));
}

void QuendaMenuGridController::tapBadge(int index) {
  spawnGuarded(
      [this, alive = alive_, index]() -> QCoro::Task<> {
        if (*alive) co_await openStopList(index);
      },
      lcDisplayOrder(), QStringLiteral("QuendaMenuItem"), QStringLiteral("stopList"));
}

QCoro::Task<> QuendaMenuGridController::openStopList(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) co_return;
  // Copied because the access dialog below may stay open while the menu is read again.
  const SItem item = items_[static_cast<std::size_t>(index)];
  if (item.isgroup == QLatin1String("1")) co_return;
  auto alive = alive_;
  // Without the view right the access dialog must grant this one opening; with no access port the
  // tap ends here.
  if (!ApplicationRights::posOrderStopList.view) {
    if (!s_.accessPin) co_return;
    const bool granted =
        co_await s_.accessPin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::posOrderStopList});
    if (!*alive || !granted) co_return;
  }
  if (!s_.openStopList) {
    qCWarning(lcDisplayOrder) << "the stop-list editor is not part of this terminal yet";
    co_return;
  }
  s_.openStopList(item, QuendaMenuTileRules::onStopList(item.s_stop_list_mark_deleted));
}

QuendaWeightDialog::QuendaWeightDialog(std::function<void(QString)> entered, QObject* parent)
    : KitOverlayDialog(parent), entered_(std::move(entered)) {}

QUrl QuendaWeightDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/quenda/QuendaWeightOverlay.qml"));
}

// The callback is moved out before it runs, so a second "OK" cannot deliver twice. It runs before
// close(), because askWeight reads the text as soon as the closed signal wakes it.
void QuendaWeightDialog::enter(const QString& weight) {
  if (!isOpen()) return;
  if (auto entered = std::exchange(entered_, nullptr)) entered(weight);
  close();
}

QuendaPictureDialog::QuendaPictureDialog(QString picture, QString name, bool portrait, QObject* parent)
    : KitOverlayDialog(parent), picture_(std::move(picture)), name_(std::move(name)), portrait_(portrait) {}

QUrl QuendaPictureDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/quenda/QuendaPictureOverlay.qml"));
}
