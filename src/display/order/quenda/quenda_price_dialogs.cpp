/*
 * Changes the price of one order line through an access check, a price keypad and a choice of
 * reason. The controller runs the sequence as a coroutine and lets one change through at a time;
 * the keypad only checks the typed text and hands it to a callback. That callback asks for the
 * reason, then sends the audit record, the price event and the keypad's close, in this order.
 * Because each dialog is awaited, shared and weak pointers tell the code afterwards what still
 * exists.
 */
#include "display/order/quenda/quenda_price_dialogs.h"

#include <QUrl>

#include <qcoro/qcorosignal.h>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order/order_logging.h"
#include "display/order/quenda/quenda_menu_tile_rules.h"
#include "domain/order/order_bloc.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/calculators/quenda_digits_state.h"
#include "ui_kit/calculators/velmar_calculators.h"
#include "ui_kit/inputs/velmar_text_controller.h"

QuendaLinePriceController::QuendaLinePriceController(QuendaLinePriceServices services, QObject* parent)
    : QObject(parent), s_(std::move(services)) {}

QuendaLinePriceController::~QuendaLinePriceController() {
  *alive_ = false;
}

QString QuendaLinePriceController::text(double amount, double quantity) const {
  const auto format =
      s_.formatPrice ? s_.formatPrice : [](double value) { return DecimalExtension::correctWithMark(value); };
  return QuendaMenuTileRules::linePriceText(amount, quantity, format);
}

bool QuendaLinePriceController::tappable(bool readOnly) const {
  return !readOnly && ApplicationRights::posOrderAllowChangePriceItem.view;
}

void QuendaLinePriceController::tap(const QString& lineId, double amount, bool readOnly) {
  spawnGuarded(
      [this, alive = alive_, lineId, amount, readOnly]() -> QCoro::Task<> {
        if (*alive) co_await change(lineId, amount, readOnly);
      },
      lcDisplayOrder(), QStringLiteral("QuendaOrderItemPrice"), QStringLiteral("onTap"));
}

// lineId is taken by value because the coroutine needs it after its waits, when a caller's string
// may be gone.
QCoro::Task<> QuendaLinePriceController::change(QString lineId, double amount, bool readOnly) {
  if (busy_ || !tappable(readOnly) || !s_.order) co_return;
  const OrderLoaded* state = s_.order->state().as<OrderLoaded>();
  if (!state) co_return;
  // The line is copied, since the state it comes from may be replaced during the waits below. A
  // disabled line or an unknown id ends the change.
  std::optional<TOrder> line;
  for (const TOrder& held : state->tOrders) {
    if (held.id == lineId) line = held;
  }
  if (!line || line->isDisabled) co_return;
  // Set before the first wait, so a second tap during the dialogs returns at the top. Release
  // clears it on every way out, but only while the controller lives, as the pointer leads into it.
  busy_ = true;
  auto alive = alive_;
  struct Release {
    std::shared_ptr<bool> alive;
    bool* busy;
    ~Release() {
      if (*alive) *busy = false;
    }
  } release{alive, &busy_};
  if (!s_.accessPin) co_return;
  const bool granted = co_await s_.accessPin->showAccessToFeatureDialog(
      RightRefs{&ApplicationRights::posOrderAllowChangePriceItem});
  // The flag is tested first after the wait, before s_ is used again.
  if (!*alive || !granted) co_return;

  const int decimals = s_.decimals ? s_.decimals() : 2;
  const double previous = line->price;
  // The callback gets copies of what it needs and doesn't capture this. The bloc is held weakly,
  // so an open keypad doesn't keep it alive.
  std::weak_ptr<OrderBloc> order = s_.order;
  auto reasons = s_.toReasons;
  auto pickReason = s_.pickReason;
  // The callback is made before the keypad, so this holder is filled in afterwards. It is weak
  // because the keypad owns the callback, and a strong pointer would make the two keep each other
  // alive.
  auto held = std::make_shared<std::weak_ptr<QuendaPriceKeypadDialog>>();
  auto asking = std::make_shared<bool>(false);
  auto confirmed = [order, reasons, pickReason, held, asking, lineId, previous](QString price) {
    // A second confirm while the reasons are up is ignored. Without a reason picker, confirming
    // has no effect.
    if (*asking || !pickReason) return;
    *asking = true;
    spawnGuarded(
        [=]() -> QCoro::Task<> {
          const std::optional<QString> reason = co_await pickReason();
          *asking = false;
          // Closing the reasons leaves the keypad up and the line as it was.
          const auto shown = held->lock();
          if (!reason || !shown || !shown->isOpen()) co_return;
          OrderReasonCreateRTableDetail audit;
          audit.type = RTableDetailType::customPrice;
          audit.rowId = lineId;
          // With a line at 12.50 and 9.90 typed, the audit text is made from the reason and 12.50,
          // while the event below carries 9.90.
          audit.reason = QuendaMenuTileRules::priceAuditText(*reason, previous);
          if (reasons) reasons(std::move(audit));
          if (const auto engine = order.lock()) engine->add(OrderEventTOrderPriceChanged{lineId, price});
          shown->close();
        },
        lcDisplayOrder(), QStringLiteral("QuendaOrderItemPrice"), QStringLiteral("reason"));
  };
  auto keypad = std::make_shared<QuendaPriceKeypadDialog>(
      AppLocalizations::instance().text(u"rTableDetailsTypeCustomPrice"),
      QuendaMenuTileRules::keypadStart(amount, decimals), std::move(confirmed));
  *held = keypad;
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  if (!host || !host->raise(keypad)) {
    qCWarning(lcDisplayOrder) << "no window for the line's price keypad";
    co_return;
  }
  // A keypad that has already closed would not emit `closed` again, and waiting for it would leave
  // busy_ set.
  if (keypad->isOpen()) co_await qCoro(keypad.get(), &KitOverlayDialog::closed);
}

QuendaPriceKeypadDialog::QuendaPriceKeypadDialog(QString title, QString start,
                                                 std::function<void(QString)> confirmed, QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      field_(new VelmarTextController(this)),
      confirmed_(std::move(confirmed)) {
  field_->setText(start);
}

QUrl QuendaPriceKeypadDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/quenda/QuendaPriceKeypadOverlay.qml"));
}

void QuendaPriceKeypadDialog::confirm(const QString& text) {
  const QString symbol = VelmarCalculators::currencySymbol();
  const std::optional<double> amount = QuendaDigitsState::amountOf(text, symbol);
  // An unreadable amount, zero or a negative one is ignored and the keypad stays up. A valid one
  // doesn't close it here either; the callback does so once a reason is chosen.
  if (!isOpen() || !amount || *amount <= 0) return;
  QString price = text;
  // The price is passed on as text without the currency symbol: "$12.50" becomes "12.50" when the
  // symbol is "$".
  if (!symbol.isEmpty()) price.remove(symbol);
  if (confirmed_) confirmed_(price.trimmed());
}
