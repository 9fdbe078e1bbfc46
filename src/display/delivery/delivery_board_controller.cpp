/*
 * Turns the delivery engine's state into the board's card rows and turns taps on those cards into
 * engine events. States come in through take(), which keeps the current tab's orders in shown_ and
 * builds one row per order with cardOf(), so a card index from the page means the same place in
 * both lists. A tap goes back through shownOrder() to its order, then straight to the engine or
 * through a dialog raised in the host window. Nothing is edited locally: a tap shows on the board
 * once the engine reports a new completed state.
 */
#include "display/delivery/delivery_board_controller.h"

#include <QPointer>

#include "core/l10n/app_localizations.h"
#include "core/layout/edition/edition.h"
#include "display/delivery/delivery_board_rules.h"
#include "display/delivery/delivery_dialogs.h"
#include "display/delivery/delivery_logging.h"
#include "display/delivery/delivery_sort_panel.h"
#include "domain/order/order_operations.h"
#include "domain/settings/delivery_interface_settings.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/theme/role_palette.h"

namespace {

QString deliveryBoardText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

// Sends a stage change to the engine, if it is still there when a dialog
// answers.
void deliverySendStage(const std::weak_ptr<DeliveryBloc>& engine, const QString& orderId, const QString& code,
                       const QString& note, std::optional<QString> cookTime) {
  if (auto bloc = engine.lock())
    bloc->add(DeliveryEventPressDelivery{orderId, code, note, std::move(cookTime)});
}

}  // namespace

// services_ is declared before error_, so its clock is already in place when error_ takes it; the
// `services` parameter is moved from by then.
DeliveryBoardController::DeliveryBoardController(Services services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      error_(
          services_.clock, kErrorMs, [this] { Q_EMIT errorChanged(); },
          QStringLiteral("DeliveryBoardController")) {
  // Subscribing comes before the fetch, so the answer has a listener. The state the engine already
  // holds is taken by hand, and a board opened over a filled engine draws its cards without
  // waiting for that answer.
  watching_ = services_.engine->onState([this](const DeliveryState& state) { take(state); });
  take(services_.engine->state());
  services_.engine->add(DeliveryEventFetch{false});
}

// watching_ is the last member declared and so the first destroyed, ahead of the lists, status_
// and error_ that its callback works on.
DeliveryBoardController::~DeliveryBoardController() = default;

// A new tab is first filled from the state at hand, then refreshed. Tapping the current tab again
// skips the first step and only fetches. A tab outside 0 to 2 has no DeliveryTab value and is
// ignored.
void DeliveryBoardController::setTab(int tab) {
  if (tab < 0 || tab > 2) return;
  if (tab != tab_) {
    tab_ = tab;
    take(services_.engine->state());
  }
  services_.engine->add(DeliveryEventFetch{false});
}

// Read live from the engine, with statusChanged as its notify signal, so take() has to emit that
// signal even when the status itself stays the same.
bool DeliveryBoardController::canReset() const {
  return services_.engine->state().showSorted;
}

// The back arrow wins over the employee menu when an edition has both; the drawer is what remains.
DeliveryBoardController::Look DeliveryBoardController::lookOf(const Edition& edition) {
  const Leading leading = edition.delivery.leadsBack                  ? Leading::Back
                          : edition.menu == EditionMenu::vantorMenu ? Leading::Menu
                                                                    : Leading::Drawer;
  return {leading, edition.delivery.dark, edition.delivery.clientsMenu};
}

QColor DeliveryBoardController::ink() const {
  return RolePalette::steady(ColorRole::deliveryInk);
}

// cardOf() compares a card's fill with this same colour to choose the frame of its buttons.
QColor DeliveryBoardController::frame() const {
  return RolePalette::steady(ColorRole::muted);
}

// Works out the status first, then rebuilds the cards, and that second part only for a completed
// state. A loading or failed state leaves shown_ and the rows alone, so card indexes stay valid
// meanwhile.
void DeliveryBoardController::take(const DeliveryState& state) {
  using S = DeliveryState::Status;
  if (state.status == S::failed && !state.error.isEmpty()) error_.show(state.error);
  Status next = Status::NoData;
  if (state.status == S::loading) next = Status::Loading;
  if (state.status == S::completed) next = Status::Ready;
  // A failed stage change leaves the board as it was: keep drawing it.
  if (state.status == S::failed && status_ == Status::Ready) next = Status::Ready;
  // A refetch over a drawn board keeps the cards on screen; otherwise every tab tap would replace
  // them with the loading look.
  if (state.status == S::loading && status_ == Status::Ready) next = Status::Ready;
  if (next != status_) {
    status_ = next;
    Q_EMIT statusChanged();
  }
  if (state.status != S::completed) return;
  const std::vector<AOrder>& source = state.showSorted ? state.sorting : state.deliveries;
  shown_.clear();
  // With no open orders the tabs stay empty, also while a period is shown.
  if (!state.deliveries.empty() || state.showSorted) {
    for (const AOrder& order : source) {
      if (!order.dOrderDelivery) continue;
      // The tab number is the DeliveryTab value itself, so the enum's order is part of the page's
      // contract: code "5" is inProgress and shows on tab 0, "7" on tab 1, "6" on tab 2.
      if (static_cast<int>(DeliveryBoardRules::tabOf(DeliveryBoardRules::codeOf(order))) == tab_)
        shown_.push_back(order);
    }
  }
  std::vector<DeliveryCardRow> rows;
  rows.reserve(shown_.size());
  for (const AOrder& order : shown_) rows.push_back(cardOf(order));
  cards_.updateRecords(std::move(rows));
  Q_EMIT cardsChanged();
  // Sent even with an unchanged status, because canReset may have changed with showSorted.
  Q_EMIT statusChanged();
}

// The order must have a delivery record, which is dereferenced unchecked; take() drops orders
// without one before calling.
DeliveryCardRow DeliveryBoardController::cardOf(const AOrder& order) const {
  namespace R = DeliveryBoardRules;
  const DOrderDelivery& d = *order.dOrderDelivery;
  const QString code = R::codeOf(order);
  const DeliveryStage stage = R::stageOf(code);
  const bool pickup = R::isPickup(order);
  const auto money = [this](double v) {
    return services_.money ? services_.money(v) : QString::number(v, 'f', 2);
  };
  DeliveryCardRow row;
  row.orderId = order.dOrder.id;
  const QString system = d.foreign_system_name.value_or(QString());
  const QString foreign = d.foreign_order_id.value_or(QString());
  // System "Shop" with foreign id "12" gives "Shop #12"; without the id it is "Shop", without the
  // system "#12".
  row.title = foreign.isEmpty()
                  ? system
                  : (system.isEmpty() ? QString() : system + QLatin1Char(' ')) + QLatin1Char('#') + foreign;
  row.stageText = deliveryBoardText(R::stageTextKey(stage, pickup));
  const DeliveryBoardRules::StageColours colours = R::coloursOf(stage);
  row.ground = RolePalette::steady(colours.ground);
  row.accent = RolePalette::steady(colours.border);
  // Orders on the way, picked up or delivered are filled with the frame's own grey, so their
  // buttons take the accent instead.
  row.actionFrame = row.ground == frame() ? row.accent : frame();
  row.stageColour = RolePalette::steady(R::stageTextColour(stage));
  row.total = money(order.dOrder.totalsum);
  const QString idout = order.dOrder.idout.value_or(QString());
  if (!idout.isEmpty())
    row.orderNumber = deliveryBoardText(u"deliveryBoardOrder") + QStringLiteral(" #") + idout;
  row.paid = R::isPaid(order);
  row.paidText = deliveryBoardText(row.paid ? u"deliveryBoardPaid" : u"deliveryLabelsNotPaid");
  row.paidColour = RolePalette::steady(row.paid ? ColorRole::primary : ColorRole::cancel);
  // The order's kind by the name every order list gives it.
  row.kindText = OrderOperations::typeName(order.dOrder.order_type);
  row.timeText = R::timeText(d.dt, services_.engine->state().dateFormat, services_.locale);
  // An id missing from the names yields an empty string and ends in the "no client" text.
  const QString client = services_.engine->state().clientNames.value(d.client_id);
  row.client = client.isEmpty() ? deliveryBoardText(u"deliveryBoardNoClient") : client;
  const QString tel = d.tel.value_or(QString());
  // The word "null" can arrive as text and counts as missing, here and for the address.
  row.phone =
      tel.isEmpty() || tel == QLatin1String("null") ? deliveryBoardText(u"deliveryBoardNoPhone") : tel;
  if (!pickup) {
    const QString address = d.adress.value_or(QString());
    row.address = address.isEmpty() || address == QLatin1String("null")
                      ? deliveryBoardText(u"deliveryBoardNoAddress")
                      : address;
  }
  // Amounts that do not read as numbers count as 0. With no money formatter, 1.5 is shown as
  // "1.50".
  row.sums = deliveryBoardText(u"deliveryBoardTax") + QStringLiteral(": ") + money(R::taxOf(order)) +
             QStringLiteral(", ") + deliveryBoardText(u"deliveryLabelsTips") + QStringLiteral(": ") +
             money(d.tip_amount.toDouble()) + QStringLiteral(", ") +
             deliveryBoardText(u"deliveryBoardDelivery") + QStringLiteral(": ") +
             money(d.delivery_sum.toDouble());
  row.note = R::noteText(order);
  for (const TOrder& line : order.tOrders) {
    row.lineTexts << R::lineText(line);
    row.lineSums << money(line.sum);
  }
  // pressButton() builds this list again from the same code and pickup flag and picks by index, so
  // labels must keep the order stageButtons() gives.
  for (const DeliveryStageButton& button : R::stageButtons(code, pickup)) {
    row.buttonLabels << deliveryBoardText(button.labelKey);
    row.buttonColours << RolePalette::steady(button.colour);
  }
  return row;
}

// The pointer goes into shown_ and dies at the next completed state; whatever a dialog needs later
// has to be copied out first.
const AOrder* DeliveryBoardController::shownOrder(int card) const {
  if (card < 0 || card >= static_cast<int>(shown_.size())) return nullptr;
  return &shown_[static_cast<size_t>(card)];
}

// The dialog is dropped with a warning when there is no host or the host refuses it.
bool DeliveryBoardController::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (host && host->raise(std::move(dialog))) return true;
  qCWarning(lcDisplayDelivery) << "no window to raise a delivery dialog in";
  return false;
}

void DeliveryBoardController::pressButton(int card, int button) {
  const AOrder* order = shownOrder(card);
  if (!order) return;
  const std::vector<DeliveryStageButton> buttons = DeliveryBoardRules::stageButtons(
      DeliveryBoardRules::codeOf(*order), DeliveryBoardRules::isPickup(*order));
  if (button < 0 || button >= static_cast<int>(buttons.size())) return;
  const DeliveryStageButton& pressed = buttons[static_cast<size_t>(button)];
  // The record's own order id is preferred, the order's id stands in when that is empty. take()
  // admits only orders with a record, so the record needs no check here.
  const QString id =
      order->dOrderDelivery->d_order_id.isEmpty() ? order->dOrder.id : order->dOrderDelivery->d_order_id;
  // Dialog answers hold the engine weakly: an open dialog does not keep it alive, and an answer
  // that comes after it is gone sends nothing.
  const std::weak_ptr<DeliveryBloc> engine = services_.engine;
  switch (pressed.action) {
    case DeliveryButtonAction::send:
      // Handing over an order nobody paid would let it leave for nothing:
      // the board asks for the payment, which the order's own page takes.
      if (DeliveryBoardRules::handsOver(pressed.code) && !DeliveryBoardRules::isPaid(*order)) {
        // Copied, since the list behind `order` may be rebuilt while the dialog is open; the
        // QPointer likewise turns null if the board is closed first.
        const AOrder unpaid = *order;
        QPointer<DeliveryBoardController> self(this);
        raise(std::make_shared<KitConfirmDialog>(
            deliveryBoardText(u"deliveryBoardNotPaidTitle"), deliveryBoardText(u"deliveryBoardNotPaidText"),
            deliveryBoardText(u"deliveryButtonsOpen"), deliveryBoardText(u"deliveryBoardCancel"), [self, unpaid] {
              if (self && self->services_.openOrder) self->services_.openOrder(unpaid);
            }));
        return;
      }
      deliverySendStage(engine, id, pressed.code, QString(), std::nullopt);
      return;
    case DeliveryButtonAction::chooseCookingTime:
      // The code is written out in the callback because `pressed` refers into a vector that ends
      // with this call.
      raise(std::make_shared<DeliveryCookingTimeDialog>(
          id, DeliveryInterfaceSettings::delayOfCooking, [engine](QString orderId, QString minutes) {
            deliverySendStage(engine, orderId, QStringLiteral("3"), QString(), std::move(minutes));
          }));
      return;
    case DeliveryButtonAction::confirmNew:
      raise(std::make_shared<KitConfirmDialog>(
          deliveryBoardText(u"deliveryLabelsSure"), QString(), deliveryBoardText(u"deliveryBoardApply"),
          deliveryBoardText(u"deliveryBoardCancel"),
          [engine, id] { deliverySendStage(engine, id, QStringLiteral("0"), QString(), std::nullopt); }));
      return;
    case DeliveryButtonAction::cancelWithNote:
      raise(std::make_shared<DeliveryNoteDialog>([engine, id](QString note) {
        deliverySendStage(engine, id, QStringLiteral("6"), note, std::nullopt);
      }));
      return;
  }
}

void DeliveryBoardController::print(int card) {
  if (const AOrder* order = shownOrder(card)) services_.engine->add(DeliveryPrintEvent{order->dOrder.id});
}

void DeliveryBoardController::openOrder(int card) {
  if (const AOrder* order = shownOrder(card); order && services_.openOrder) services_.openOrder(*order);
}

// The panel gets the date format as it is at opening; a later change in the engine's state does
// not reach its copy.
void DeliveryBoardController::openSort() {
  DeliverySortPanel::Services s;
  s.engine = services_.engine;
  s.clock = services_.clock;
  s.dateFormat = services_.engine->state().dateFormat;
  s.locale = services_.locale;
  raise(std::make_shared<DeliverySortPanel>(std::move(s)));
}

void DeliveryBoardController::resetSorting() {
  services_.engine->add(DeliverySortResetEvent{});
}

void DeliveryBoardController::leadingTapped() {
  if (services_.leadingTapped) services_.leadingTapped();
}

// Without a callback this does nothing, and clientsMenu() is then false.
void DeliveryBoardController::openClients() {
  if (services_.openClients) services_.openClients();
}
