/*
 * Drives the checkout screen between the engine and the view: it copies the engine state into
 * shown_, turns that copy into row lists, and turns taps into engine events or payment requests.
 * State comes in through refresh(), which first reacts to the state's listener and then publishes.
 * Taps check shown_, ask for a right where the action needs one, raise dialogs and finally call
 * send() or handPayment(). Many of these steps are coroutines that wait on a dialog or a service,
 * so they hold the controller through a QPointer and test it after the wait. Line discounts, voids
 * and compliments take two rounds: one event starts a selection, and confirmSelection() later
 * decides what to do with it.
 */
#include "display/checkout/quenda/quenda_checkout_controller.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <utility>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "core/utils/extensions.h"
#include "display/checkout/checkout_closing.h"
#include "display/checkout/checkout_logging.h"
#include "display/checkout/quenda/quenda_check_panel.h"
#include "display/checkout/quenda/quenda_checkout_dialogs.h"
#include "display/tax_exempt_flow.h"
#include "domain/navigation/custom_status_route.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"
#include "domain/payment/checkout_terminal.h"
#include "domain/payment/payment_requests.h"
#include "domain/payment/terminal_payment_info.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_action_sheet_dialog.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/new_quenda_dialog.h"

using namespace QuendaCheckoutRules;

namespace {

// The class name under which quendaSpawn registers its coroutines.
const QString kQuendaCheckoutClass = QStringLiteral("NewQuendaCheckoutScreen");
// While this route is on top, handleEffect() ignores the state's listener.
const QString kQuendaDetailsRoute = QStringLiteral("DetailsRoute");
// The barrier between the close and the way out.
constexpr qint64 kQuendaClosingMs = 3000;
// How long a refused line tap is shown.
constexpr qint64 kQuendaRefusalMs = 4000;

QString quendaText(QStringView key) { return AppLocalizations::instance().text(key); }

// Starts a coroutine that the caller does not wait for, with `method` as its label. Since the
// controller may be destroyed while the work is suspended, the work has to capture a QPointer and
// test it rather than rely on `this`.
template <typename Work>
void quendaSpawn(Work work, const char* method) {
  spawnGuarded(std::move(work), lcDisplayCheckout(), kQuendaCheckoutClass, QString::fromLatin1(method));
}

// Completes once `dialog` has closed, however it closed.
QCoro::Task<> quendaClosed(std::shared_ptr<KitOverlayDialog> dialog) {
  // A dialog that is already closed will not emit closed() for this wait, so awaiting the signal
  // would leave the coroutine suspended. The shared_ptr is taken by value, which keeps the dialog
  // alive for the whole wait.
  if (!dialog->isOpen()) co_return;
  co_await qCoro(dialog.get(), &KitOverlayDialog::closed);
}

}  // namespace

// The base class is initialised first, so *engine is read before the pointer is moved into
// engine_. message_ and effects_ read the member services_, not the moved-from parameter, so
// services_ has to be declared before both of them in the class.
QuendaCheckoutController::QuendaCheckoutController(
    std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine, QString orderId,
    QString tableName, NavigateTo navigateTo, DOrderType orderType, Services services, QObject* parent)
    : BlocController(*engine, parent),
      engine_(std::move(engine)),
      orderId_(std::move(orderId)),
      tableName_(std::move(tableName)),
      navigateTo_(navigateTo),
      orderType_(orderType),
      services_(std::move(services)),
      seatChecks_([this](int index) { selectCheck(index); }),
      message_(
          services_.clock, kQuendaRefusalMs, [this] { emit messageChanged(); },
          QStringLiteral("QuendaCheckoutController")),
      effects_({services_.navigator, [this] { emit loadingChanged(); },
                [this](const NewOrderCheckoutState& state) {
                  // The state is copied into the coroutine because leave() is still using it
                  // seconds later, when the engine may have moved on.
                  QPointer<QuendaCheckoutController> self(this);
                  quendaSpawn(
                      [self, state]() -> QCoro::Task<> {
                        if (self) co_await self->leave(state);
                      },
                      "showClosing");
                  return true;
                }}) {
  // Order matters: effects_ is given the initial state, refresh() fills the lists, and opened_
  // turns true last. During this first refresh handleEffect() therefore returns at once, and an
  // outcome already present in the state raises no dialog and starts no closing.
  effects_.open(live());
  refresh();
  opened_ = true;
}

QuendaCheckoutController::~QuendaCheckoutController() { *alive_ = false; }

// Without an order, or with an order that has no idout, the title is formatted with an empty
// number.
QString QuendaCheckoutController::title() const {
  const QString number = shown_.dOrder ? shown_.dOrder->idout.value_or(QString()) : QString();
  return AppLocalizations::instance().format(u"quendaCheckoutOrderNumber", {{QStringLiteral("number"), number}});
}

// The table's name is used just for table service with a non-empty name; any other case falls back
// to the order type's key, so the subtitle does not depend on a table being known.
QString QuendaCheckoutController::subtitle() const {
  if (orderType_ == DOrderType::tableService && !tableName_.isEmpty()) {
    return AppLocalizations::instance().format(u"quendaCheckoutTableTitle", {{QStringLiteral("name"), tableName_}});
  }
  return StringExtension::toUpperCamelCase(DOrderTypes::key(orderType_));
}

RightPanel QuendaCheckoutController::panel() const { return rightPanel(shown_, Views::current()); }

// The button is off once the check is settled, and also when the view flag of the discount right
// is missing. The right itself is asked for later, in runAction().
bool QuendaCheckoutController::discountDisabled() const {
  return settled() || !ApplicationRights::posOrderAllowChangeDiscount.view;
}

// Needs at least two guests: a guestcount of 1 hides the button, 2 shows it. Quick orders do not
// get it whatever their count.
bool QuendaCheckoutController::splitBySeatsShown() const {
  if (!shown_.dOrder) return false;
  return shown_.dOrder->order_type != DOrderType::quickOrder && shown_.dOrder->guestcount > 1;
}

// Looks at the first check alone. This getter and splitCheckGreen() compare the same string with
// different words, so at most one of the two buttons is green, and neither is without split
// checks.
bool QuendaCheckoutController::splitBySeatsGreen() const {
  return !shown_.splitChecks.empty() && shown_.splitChecks.at(0).splitType == QLatin1String("Seat");
}

bool QuendaCheckoutController::splitCheckGreen() const {
  return !shown_.splitChecks.empty() && shown_.splitChecks.at(0).splitType == QLatin1String("Split");
}

QString QuendaCheckoutController::headerLeft() const { return QuendaCheckPanel::headerLeft(shown_); }
QString QuendaCheckoutController::headerRight() const {
  return QuendaCheckPanel::headerRight(shown_, services_.dateTimeFormat ? services_.dateTimeFormat() : VenueDateTimeFormat());
}

QString QuendaCheckoutController::money(double amount) const {
  return services_.formatPrice ? services_.formatPrice(amount) : DecimalExtension::correctWithMark(amount);
}

// Stands in an empty AOrder for a missing one, so that building a payment request does not
// dereference an empty optional. Callers test hasOrder() before they open a payment dialog.
AOrder QuendaCheckoutController::orderOrEmpty() const { return shown_.aOrderReference.value_or(AOrder{}); }

// Every payment of this checkout is its last step, made for the check active in `checks`.
PaymentRequests::For QuendaCheckoutController::paymentFor(AOrder order, const NewOrderCheckoutState& checks,
                                                          NavigateTo navigateTo) {
  PaymentRequests::For target;
  target.order = std::move(order);
  // The active check is copied into the request, so the request does not depend on the lifetime of
  // `checks`. With no active check target.check stays unset and the request carries the order
  // alone.
  if (const SplitCheck* active = activeCheck(checks)) target.check = *active;
  target.navigateTo = navigateTo;
  target.last = true;
  return target;
}

void QuendaCheckoutController::refresh() {
  // Runs before the test for an order, so a listener in a state that carries no order is still
  // handled.
  handleEffect();
  const NewOrderCheckoutState& state = live();
  // States without an order are not shown: shown_ and the lists keep the last state that had one.
  // Once shown_ has an order reference, later refreshes cannot take it away.
  if (!state.aOrderReference) return;
  shown_ = state;
  publish();
  // A new state resets what was typed in the card dialog.
  if (auto dialog = cardDialog_.lock(); dialog && dialog->isOpen()) {
    // cardMaximum_ is the amount openCardDialog() was given, so the field returns to the value it
    // was first filled with.
    dialog->field()->setText(DecimalExtension::correctDecimal(cardMaximum_));
  }
}

// Rebuilds each list in full from shown_ and replaces a model's records only if they differ, so an
// unchanged list is not reset in the view. shownChanged() is emitted in either case, because the
// plain getters read shown_ directly.
void QuendaCheckoutController::publish() {
  std::vector<QuendaQuickCashRow> chips;
  for (double amount : shown_.quickCash) {
    // The chip keeps the rounded amount, not the raw one, so the sum that payQuickCash() later
    // pays is the sum written on the chip.
    const double rounded = DecimalExtension::correct(amount);
    chips.push_back({DecimalExtension::correctDecimal(rounded), rounded});
  }
  if (chips != quickCash_.records()) quickCash_.setRecords(std::move(chips));
  const QString currency = services_.currency ? services_.currency() : QStringLiteral("$");
  std::vector<QuendaCheckRow> rows = QuendaCheckPanel::rows(shown_, currency);
  if (rows != check_.records()) check_.setRecords(std::move(rows));
  std::vector<QuendaFooterRow> footer = QuendaCheckPanel::footer(shown_);
  if (footer != footer_.records()) footer_.setRecords(std::move(footer));
  std::vector<QuendaSplitCardRow> cards;
  int index = 0;
  // Position in this iteration is what counts, not the entry's name: the title shows index + 1
  // while activeSplitCheck is compared with the index itself. An activeSplitCheck of 1 marks the
  // card numbered 2, and selectCheck() expects the same zero-based index.
  for (const auto& [name, check] : shown_.splitChecks) {
    QuendaSplitCardRow card;
    card.title = AppLocalizations::instance().format(u"quendaCheckoutCheckNumber",
                                                     {{QStringLiteral("number"), QString::number(index + 1)}});
    card.total = DecimalExtension::correctWithMark(checkCardTotal(check));
    card.paid = DecimalExtension::correctWithMark(check.paid);
    card.remaining = DecimalExtension::correctWithMark(check.remaining);
    card.active = index == shown_.activeSplitCheck;
    // The remainder is rounded before the comparison, so a floating-point residue that rounds to
    // zero counts as paid. A negative remainder counts as done too.
    card.done = DecimalExtension::correct(check.remaining) <= 0;
    cards.push_back(std::move(card));
    ++index;
  }
  if (cards != splitCards_.records()) splitCards_.setRecords(std::move(cards));
  seatChecks_.show(shown_);
  emit shownChanged();
}

// Reacts to the listener of the live state. A listener with a restriction key ends in an error
// alert and is not passed on; the others, including none, go to effects_, which decides between
// loading and closing.
void QuendaCheckoutController::handleEffect() {
  if (!opened_) return;
  // Another page of the flow is on top here, so neither an alert nor the closing is started from
  // underneath it.
  if (services_.navigator && services_.navigator->currentName() == kQuendaDetailsRoute) return;
  const NewOrderCheckoutState& state = live();
  const NewOrderCheckoutListener listener = state.listener.value_or(NewOrderCheckoutListener::none);
  if (const std::optional<QString> key = restrictionKey(listener)) {
    alert(quendaText(u"quendaCheckoutError"), quendaText(*key));
    return;
  }
  effects_.take(listener, state);
}

// Shows the screen as closing, waits three seconds, then leaves by CheckoutClosing. The state is a
// by-value parameter and the navigator and target are copied first, so nothing needed after the
// wait is read from the controller. closing_ is not set back here, as the screen is on its way
// out.
QCoro::Task<> QuendaCheckoutController::leave(NewOrderCheckoutState state) {
  QPointer<QuendaCheckoutController> self(this);
  closing_ = true;
  emit loadingChanged();
  Navigator* navigator = services_.navigator;
  const NavigateTo to = navigateTo_;
  co_await (services_.clock ? *services_.clock : Clock::instance()).sleep(kQuendaClosingMs);
  // If the controller was destroyed during the wait, the screen has already been left, and
  // navigating now would move whatever page replaced it.
  if (!self || !navigator) co_return;
  CheckoutClosing::leave(*navigator, state, to);
}

// Returns false when there is no dialog host or the host does not take the dialog. Callers that
// need an answer or a closed() signal must test this and stop, because no one will see the dialog.
bool QuendaCheckoutController::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = services_.dialogs ? services_.dialogs() : nullptr;
  return host && host->raise(std::move(dialog));
}

std::shared_ptr<NewQuendaDialog> QuendaCheckoutController::alert(QString title, std::optional<QString> text) {
  auto dialog = std::make_shared<NewQuendaDialog>(std::move(title), std::move(text), QList<NewQuendaDialog::Action>{},
                                                  true);
  raise(dialog);
  return dialog;
}

// Builds a dialog whose buttons close it, pairing labels and actions by position. Labels may
// outnumber actions: a label beyond the last action gets an empty function and merely closes. With
// three payment types, otherPayment() passes four labels and three actions, and the fourth,
// Cancel, does nothing more. Keep such labels at the end, or the actions shift to the wrong
// buttons.
std::shared_ptr<NewQuendaDialog> QuendaCheckoutController::card(QString title, std::optional<QString> text,
                                                                QList<QString> labels,
                                                                std::vector<std::function<void()>> actions) {
  QList<NewQuendaDialog::Action> entries;
  for (qsizetype i = 0; i < labels.size(); ++i) {
    entries << NewQuendaDialog::closing(labels.at(i), i < static_cast<qsizetype>(actions.size())
                                                          ? actions[static_cast<size_t>(i)]
                                                          : std::function<void()>{});
  }
  auto dialog = std::make_shared<NewQuendaDialog>(std::move(title), std::move(text), std::move(entries), false);
  raise(dialog);
  return dialog;
}

// Completes when the user has closed the alert, or at once if it could not be raised. Callers
// carry on in both cases, so a change notice cannot block a payment for lack of a dialog host.
QCoro::Task<> QuendaCheckoutController::notice(QString title, QString text) {
  auto dialog = std::make_shared<KitAlertDialog>(std::move(title), std::move(text), quendaText(u"dialogButtonAccept"),
                                                 true);
  if (!raise(dialog)) co_return;
  co_await quendaClosed(dialog);
}

// Asks for a number and whether it is a percentage. The result is nullopt if the dialog was not
// raised or was closed without confirming, and callers treat both as a cancel.
QCoro::Task<std::optional<QuendaCheckoutController::Value>> QuendaCheckoutController::askValue(bool discount,
                                                                                              QString title) {
  // Shared between this coroutine and the dialog's callback, so the callback writes to valid
  // memory however long the dialog holds it.
  auto answer = std::make_shared<std::optional<Value>>();
  auto dialog = std::make_shared<QuendaValueDialog>(discount, std::move(title), [answer](double value, bool percent) {
    *answer = Value{value, percent};
  });
  if (!raise(dialog)) co_return std::nullopt;
  co_await quendaClosed(dialog);
  co_return *answer;
}

// A null right means the action needs none and is granted. A right that cannot be asked for,
// because no allows service is set, is refused.
QCoro::Task<bool> QuendaCheckoutController::granted(const ApplicationRightModel* right) {
  if (!right) co_return true;
  if (!services_.allows) co_return false;
  co_return co_await services_.allows(*right);
}

// The single exit for cash, card and other payments. Without a terminal service the request is
// dropped.
void QuendaCheckoutController::handPayment(const TerminalPaymentInfo& request) {
  if (services_.terminal) services_.terminal->handle(request, false);
}

// ---- Navigation ------------------------------------------------------

void QuendaCheckoutController::back() {
  // A back service replaces the whole default path, the reload included, so whoever sets it has to
  // do both.
  if (services_.back) {
    services_.back();
    return;
  }
  // The order screen below reloads the order whether or not a page could
  // be popped.
  if (services_.navigator && services_.navigator->currentName() == QLatin1String(OrderCheckoutRouteArgs::kRoute)) {
    services_.navigator->pop();
  }
  if (services_.reloadOrder) services_.reloadOrder(orderId_);
}

void QuendaCheckoutController::openOptions() {
  if (!hasOrder()) return;
  const NewOrderCheckoutState state = shown_;
  QList<KitActionSheetDialog::Action> actions;
  QPointer<QuendaCheckoutController> self(this);
  // The state decides which entries the sheet offers when it opens, but each handler calls a
  // method that reads shown_ again. A change that arrives while the sheet is open is thus taken
  // into account at the tap.
  for (SheetAction action : optionsSheet(state, Views::current())) {
    actions.push_back({sheetLabel(action), [self, action] {
                         if (!self) return;
                         switch (action) {
                           case SheetAction::close: self->closeCheck(); return;
                           case SheetAction::discount: self->discount(); return;
                           case SheetAction::voidOrder: self->voidTap(); return;
                           case SheetAction::comp: self->comp(); return;
                           case SheetAction::adjustService: self->adjustService(); return;
                           case SheetAction::taxExempt: self->taxExempt(); return;
                           case SheetAction::openDrawer: self->cashDrawer(); return;
                           case SheetAction::printCheck: self->printCheck(); return;
                         }
                       }});
  }
  raise(std::make_shared<KitActionSheetDialog>(quendaText(u"quendaCheckoutOptions"), std::move(actions),
                                               quendaText(u"buttonCancel")));
}

// ---- Check operations ------------------------------------------------

void QuendaCheckoutController::closeCheck() {
  // A covered order is closed through the engine. Otherwise the user is told that it is not paid,
  // and once that dialog closes the checkout page is replaced by a fresh one for the same order.
  if (!shown_.aOrderReference) return;
  const CloseCheck check = QuendaCheckoutRules::closeCheck(*shown_.aOrderReference);
  if (check.covered) {
    send(CloseEvent{});
    return;
  }
  const DOrder header = shown_.aOrderReference->dOrder;
  auto dialog = std::make_shared<NewQuendaDialog>(notPaidText(check), std::nullopt, QList<NewQuendaDialog::Action>{},
                                                  true);
  if (!raise(dialog)) return;
  // The handler below works on copies and does not capture the controller, since replacing the
  // route can take the controller away. The dialog is both sender and context, so the connection
  // ends with it.
  Navigator* navigator = services_.navigator;
  const NavigateTo to = navigateTo_;
  const DOrderType type = orderType_;
  // Once read, the checkout opens again on the stored order.
  QObject::connect(dialog.get(), &KitOverlayDialog::closed, dialog.get(), [navigator, header, to, type] {
    if (!navigator) return;
    OrderCheckoutRouteArgs args;
    args.dOrderType = type;
    args.idout = header.idout.value_or(QString());
    args.navigateTo = to;
    args.orderId = header.id;
    quendaSpawn([navigator, args]() -> QCoro::Task<> { co_await navigator->replace(routeTo(args)); }, "reopen");
  });
}

void QuendaCheckoutController::cash() {
  if (!hasOrder()) return;
  const Due d = due(shown_);
  // cashLive decides only whether the button acts; the dialog is opened with cashHanded. The two
  // are separate fields of Due, so keep the test and the handed amount apart.
  if (d.cashLive <= 0) return;
  // The request names its payment type by this id, so without one the user gets an error instead
  // of a dialog whose payment could not be assigned.
  if (shown_.cashId.isEmpty()) {
    alert(quendaText(u"quendaCheckoutError"), quendaText(u"quendaCheckoutNoCashType"));
    return;
  }
  openCashDialog(d.cashHanded);
}

// Opens the amount dialog with `amount` as both hint and text, so confirming without typing pays
// what is owed. The quick sums are loaded after the dialog is up and appear when they arrive, so a
// slow list does not delay the payment.
void QuendaCheckoutController::openCashDialog(double amount) {
  QuendaNumberDialog::Options options;
  options.title = quendaText(u"quendaCheckoutCashPayment");
  options.hint = DecimalExtension::correctDecimal(amount);
  options.money = true;
  options.text = DecimalExtension::correctDecimal(amount);
  QPointer<QuendaCheckoutController> self(this);
  options.confirmed = [self, amount](QuendaNumberDialog& dialog, QString field) {
    if (!self) return;
    // The dialog is held by the host while it is open.
    std::weak_ptr<QuendaNumberDialog> held = dialog.weak_from_this();
    quendaSpawn(
        [self, amount, field, held]() -> QCoro::Task<> {
          if (self) co_await self->cashPayment(amount, field, held);
        },
        "cashPayment");
  };
  auto dialog = std::make_shared<QuendaNumberDialog>(std::move(options));
  if (!raise(dialog)) return;
  if (!services_.quickCashList) return;
  // The loading coroutine holds the dialog weakly and takes copies of the services. It neither
  // keeps a closed dialog alive nor touches the controller.
  std::weak_ptr<QuendaNumberDialog> weak = dialog;
  std::function<QCoro::Task<std::vector<double>>(double)> list = services_.quickCashList;
  std::function<QString(double)> format = services_.formatPrice;
  quendaSpawn(
      [weak, list, format, amount]() -> QCoro::Task<> {
        const std::vector<double> sums = cashDialogQuickCash(co_await list(amount));
        auto shown = weak.lock();
        // The user may have paid or cancelled while the list was loading; the sums are then
        // discarded.
        if (!shown || !shown->isOpen()) co_return;
        QStringList labels;
        // One label per sum in the same order, as setQuickCash() receives them as two parallel
        // lists.
        for (double sum : sums) labels << (format ? format(sum) : DecimalExtension::correctWithMark(sum));
        shown->setQuickCash(sums, labels);
      },
      "quickCashList");
}

// Takes the text of the cash field through to a payment request. `owed` is the amount the dialog
// was opened with and goes into the request as due, even if the engine state has changed since.
QCoro::Task<> QuendaCheckoutController::cashPayment(double owed, QString field, std::weak_ptr<QuendaNumberDialog> held) {
  QPointer<QuendaCheckoutController> self(this);
  const std::optional<CashPayment> pay = cashDialog(field, owed);
  // No payment could be read from the field; the dialog is left open for another entry.
  if (!pay) co_return;
  // The dialog closes once it has handed its payment over: a second "OK"
  // cannot pay the same amount again.
  if (auto shown = held.lock()) shown->close();
  if (pay->change > 0) co_await notice(quendaText(u"quendaCheckoutChange"),
                                       AppLocalizations::instance().format(
                                           u"quendaCheckoutYourChange", {{QStringLiteral("amount"), money(pay->change)}}));
  // The notice may have stayed open for any length of time. If the controller went away meanwhile,
  // no payment is handed over.
  if (!self) co_return;
  // The total cash sum and the active check come from the engine's current state, read after the
  // notice, while the payment type id still comes from shown_.
  const NewOrderCheckoutState& state = live();
  PaymentRequests::Cash cash;
  cash.typeId = shown_.cashId;
  cash.tendered = pay->tendered;
  cash.due = owed;
  cash.totalCashSum = state.totalCashSum;
  // The change was announced above, before the request is built, so the request says so and the
  // payment step need not announce it again.
  cash.changeShown = true;
  handPayment(PaymentRequests::cash(paymentFor(orderOrEmpty(), state, navigateTo_), cash));
}

void QuendaCheckoutController::payQuickCash(int index) {
  // The index comes from the view and may be stale, as publish() can replace the chips between
  // drawing and tap. An index outside the current records is ignored.
  if (index < 0 || index >= static_cast<int>(quickCash_.records().size()) || !hasOrder() || !quickCashShown()) return;
  if (shown_.cashId.isEmpty()) {
    alert(quendaText(u"quendaCheckoutError"), quendaText(u"quendaCheckoutNoCashType"));
    return;
  }
  // Copied out now, because a refresh may replace the records before or while the coroutine runs.
  const double sum = quickCash_.records()[static_cast<size_t>(index)].amount;
  QPointer<QuendaCheckoutController> self(this);
  quendaSpawn(
      [self, sum]() -> QCoro::Task<> {
        if (self) co_await self->quickCashPayment(sum);
      },
      "quickCash");
}

QCoro::Task<> QuendaCheckoutController::quickCashPayment(double sum) {
  QPointer<QuendaCheckoutController> self(this);
  // One snapshot serves the whole payment: the change, the active check, the due amount and the
  // order all come from it, so a state that arrives while the notice is open cannot mix two sets
  // of figures. The pointer from activeCheck(state) is taken from this local copy and stays valid
  // to the end.
  const NewOrderCheckoutState state = shown_;
  const CashPayment pay = quickCash(sum, state);
  if (pay.change > 0) {
    co_await notice(quendaText(u"quendaCheckoutChange"),
                    AppLocalizations::instance().format(u"quendaCheckoutYourChange",
                                                        {{QStringLiteral("amount"), money(pay.change)}}));
  }
  // The panel left the screen while the change was shown: nothing is paid.
  if (!self) co_return;
  const SplitCheck* active = activeCheck(state);
  PaymentRequests::Cash cash;
  cash.typeId = state.cashId;
  cash.tendered = pay.tendered;
  // With split checks the due is the active check's cash total; otherwise it is the order's cash
  // display sum, or 0 when that is absent.
  cash.due = active ? active->cashTotal : state.totalCashDisplaySum.value_or(0);
  cash.totalCashSum = state.totalCashSum;
  cash.changeShown = true;
  // Whatever page the checkout came from, quick cash returns to the tables.
  handPayment(PaymentRequests::cash(
      paymentFor(state.aOrderReference.value_or(AOrder{}), state, NavigateTo::tables), cash));
}

void QuendaCheckoutController::credit() {
  if (!hasOrder()) return;
  const Due d = due(shown_);
  // As in cash(), the live amount only opens the way, and cardHanded is what the dialog receives
  // as its maximum.
  if (d.cardLive <= 0) return;
  if (shown_.slipId.isEmpty()) {
    alert(quendaText(u"quendaCheckoutError"), quendaText(u"quendaCheckoutNoCardType"));
    return;
  }
  openCardDialog(d.cardHanded, std::nullopt);
}

void QuendaCheckoutController::otherPayment() {
  if (!hasOrder()) return;
  const Due d = due(shown_);
  if (d.other <= 0) return;
  QList<QString> labels;
  std::vector<std::function<void()>> actions;
  QPointer<QuendaCheckoutController> self(this);
  // One button for each remaining payment type. The type is copied into the action, but the amount
  // is worked out from shown_ at the tap, so it follows changes made while the chooser was open.
  for (const STypesPayment& type : otherPaymentTypes(shown_)) {
    labels << type.name;
    actions.push_back([self, type] {
      if (self) self->openCardDialog(due(self->shown_).other, type);
    });
  }
  labels << quendaText(u"quendaCheckoutCancel");
  card(quendaText(u"quendaCheckoutOtherPayment"), std::nullopt, labels, std::move(actions));
}

// Serves both card and other payments. Without a type the title is the credit one and the slip
// type's id is used; with a type its own id is. The id is fixed when the dialog opens, so a later
// state does not alter which type is paid.
void QuendaCheckoutController::openCardDialog(double maximum, std::optional<STypesPayment> type) {
  QuendaNumberDialog::Options options;
  options.title = type ? quendaText(u"quendaCheckoutOtherPayment") : quendaText(u"quendaCheckoutCreditPayment");
  options.hint = shortestReal(DecimalExtension::correct(maximum));
  options.money = true;
  options.text = DecimalExtension::correctDecimal(maximum);
  const QString pricetypeid = type ? type->id : shown_.slipId;
  QPointer<QuendaCheckoutController> self(this);
  options.confirmed = [self, maximum, pricetypeid](QuendaNumberDialog& dialog, QString field) {
    if (!self) return;
    // A strong reference, unlike the weak one in the cash dialog: cardPayment() may wait on a
    // refusal notice and afterwards write to this dialog's field.
    std::shared_ptr<QuendaNumberDialog> shared = dialog.weak_from_this().lock();
    if (!shared) return;
    quendaSpawn(
        [self, shared, maximum, pricetypeid, field]() -> QCoro::Task<> {
          if (self) co_await self->cardPayment(shared, maximum, pricetypeid, field);
        },
        "cardPayment");
  };
  auto dialog = std::make_shared<QuendaNumberDialog>(std::move(options));
  // Set before the dialog is raised, so a refresh that comes while it is open finds both the
  // dialog and the amount to put back. cardDialog_ does not own the dialog, and lock() in
  // refresh() yields null once it is gone.
  cardMaximum_ = maximum;
  cardDialog_ = dialog;
  raise(dialog);
}

QCoro::Task<> QuendaCheckoutController::cardPayment(std::shared_ptr<QuendaNumberDialog> dialog, double maximum,
                                                    QString pricetypeid, QString field) {
  QPointer<QuendaCheckoutController> self(this);
  const std::optional<CardPayment> pay = cardDialog(field, maximum);
  // Nothing usable was entered; the dialog stays open and nothing is handed over.
  if (!pay) co_return;
  // A refused amount leads to a notice that names the maximum. The field is then set back to that
  // maximum and the dialog remains for another try, unless it was closed during the notice.
  if (pay->refused) {
    co_await notice(quendaText(u"quendaCheckoutError"),
                    maximumText(maximum, services_.currency ? services_.currency() : QString()));
    if (dialog->isOpen()) dialog->field()->setText(DecimalExtension::correctDecimal(maximum));
    co_return;
  }
  // Closed before the payment is handed over, in the same order as in cashPayment(), so one
  // confirmation gives one request.
  dialog->close();
  if (!self) co_return;
  handPayment(PaymentRequests::card(paymentFor(orderOrEmpty(), live(), navigateTo_), pricetypeid, pay->amount,
                                    maximum));
}

void QuendaCheckoutController::portraitPay(int kind) {
  // Each button follows its own amount due: Cash the cash amount, Card the
  // card amount, Other payment what remains.
  switch (kind) {
    case 0: cash(); return;
    case 1: credit(); return;
    case 2: otherPayment(); return;
    default: return;
  }
}

void QuendaCheckoutController::cashDrawer() {
  // Two checks of the same right: the view flag stops the tap at once without a prompt, and
  // granted() below asks the allows service, which may take time.
  if (!ApplicationRights::posHardwareOpenCashDraw.view) return;
  QPointer<QuendaCheckoutController> self(this);
  quendaSpawn(
      [self]() -> QCoro::Task<> {
        if (!self) co_return;
        const bool ok = co_await self->granted(&ApplicationRights::posHardwareOpenCashDraw);
        if (self && ok && self->services_.openCashDrawer) self->services_.openCashDrawer();
      },
      "cashDrawer");
}

void QuendaCheckoutController::printCheck() {
  if (shown_.aOrderReference) send(PrintCheck{*shown_.aOrderReference});
}

void QuendaCheckoutController::taxExempt() {
  if (!hasOrder()) return;
  QPointer<QuendaCheckoutController> self(this);
  quendaSpawn(
      [self]() -> QCoro::Task<> {
        if (self) co_await self->runTaxExempt();
      },
      "taxExempt");
}

// Asks for the right first and judges the state afterwards, so a payment made while the right was
// being granted is still seen. A paid seat or existing payments end in a warning; the other two
// steps share one sheet, and its last argument tells whether an exemption is already there to edit
// or remove.
QCoro::Task<> QuendaCheckoutController::runTaxExempt() {
  QPointer<QuendaCheckoutController> self(this);
  if (!co_await granted(&TaxExemptPolicy::right()) || !self) co_return;
  const NewOrderCheckoutState state = shown_;
  const QuendaCheckoutRules::ExemptStep step = taxExemptStep(state);
  switch (step) {
    case QuendaCheckoutRules::ExemptStep::seatPaid:
      co_await notice(quendaText(u"quendaCheckoutWarning"), quendaText(u"quendaCheckoutSeatPaid"));
      co_return;
    case QuendaCheckoutRules::ExemptStep::hasPayments:
      co_await notice(quendaText(u"quendaCheckoutWarning"), quendaText(u"quendaCheckoutPaymentExists"));
      co_return;
    case QuendaCheckoutRules::ExemptStep::editOrRemove:
    case QuendaCheckoutRules::ExemptStep::enter:
      break;
  }
  // The sheet outlives this coroutine, so its three callbacks reach the controller through the
  // QPointer and do nothing once it is gone.
  TaxExemptFlow flow;
  flow.apply = [self](QString reason) {
    if (self) self->send(TaxExemptEvent{std::move(reason)});
  };
  flow.edit = [self](QString reason) {
    if (self) self->send(UpdateTaxExemptEvent{std::move(reason)});
  };
  flow.remove = [self] {
    if (self) self->send(RemoveTaxExemptEvent{});
  };
  raise(taxExemptSheet(std::move(flow), step == QuendaCheckoutRules::ExemptStep::editOrRemove));
}

void QuendaCheckoutController::adjustService() {
  if (!hasOrder()) return;
  QPointer<QuendaCheckoutController> self(this);
  quendaSpawn(
      [self]() -> QCoro::Task<> {
        if (self) co_await self->runAdjustService();
      },
      "adjustService");
}

QCoro::Task<> QuendaCheckoutController::runAdjustService() {
  QPointer<QuendaCheckoutController> self(this);
  if (!co_await granted(&ApplicationRights::posOrderAutoGratuity) || !self) co_return;
  // Without a configured gratuity there is nothing to adjust, so the user is told to set it up and
  // no event is sent.
  if (!shown_.autoGratuity) {
    alert(quendaText(u"orderOrderCheckoutScreenConfigAutogratuity"), std::nullopt);
    co_return;
  }
  // Tested before the value is asked for, so the user does not enter a value that could not be
  // sent for lack of a reason.
  if (!services_.pickReason) co_return;
  const QString name = shown_.autoGratuity->name.isEmpty() ? quendaText(u"quendaCheckoutAutogratuity")
                                                           : shown_.autoGratuity->name;
  const std::optional<Value> value = co_await askValue(false, name);
  if (!self || !value) co_return;
  const std::optional<QString> reason = co_await services_.pickReason(ReasonType::surcharge);
  if (!self || !reason) co_return;
  // Exactly one of the two fields is filled. An answer of 18 with percent set gives event.percent
  // = 18 and leaves value alone; 5 without it gives event.value = 5.
  UpdateServiceEvent event;
  event.reason = *reason;
  if (value->percent) {
    event.percent = value->value;
  } else {
    event.value = value->value;
  }
  send(std::move(event));
}

// ---- Line operations -------------------------------------------------

void QuendaCheckoutController::discount() {
  if (!hasOrder()) return;
  // The offer is decided from the state at the tap: a paid order gets a notice in place of the
  // choices, and the remove entry is added only when the offer says so.
  const DiscountOffer offer = discountOffer(shown_);
  if (offer.refusedPaid) {
    quendaSpawn(
        [self = QPointer<QuendaCheckoutController>(this)]() -> QCoro::Task<> {
          if (self) co_await self->notice(quendaText(u"quendaCheckoutNoDiscount"), quendaText(u"quendaCheckoutDiscountPaid"));
        },
        "discountPaid");
    return;
  }
  const auto run = [this](CheckoutActionType action) { return actionRun(action); };
  QList<NewQuendaDialog::Action> entries = {
      NewQuendaDialog::closing(quendaText(u"quendaCheckoutAddToOrder"), run(CheckoutActionType::discountOrder)),
      NewQuendaDialog::closing(quendaText(u"quendaCheckoutAddToItems"), run(CheckoutActionType::discountItem))};
  if (offer.withRemove) {
    entries << NewQuendaDialog::closing(quendaText(u"quendaCheckoutRemove"), run(CheckoutActionType::removeDiscount));
  }
  // The offer can be dismissed with a tap beside it.
  raise(std::make_shared<NewQuendaDialog>(quendaText(u"quendaCheckoutDiscount"), std::nullopt, std::move(entries), true,
                                          true));
}

void QuendaCheckoutController::voidTap() {
  if (!hasOrder()) return;
  // Both refusals show a card whose one button has no action and just closes it. Only
  // VoidOffer::offer goes on to the choice between the whole order and a part of it.
  switch (voidOffer(shown_)) {
    case VoidOffer::grandTotalZero:
      card(quendaText(u"quendaCheckoutSorry"), quendaText(u"quendaCheckoutGrandTotalZero"),
           {quendaText(u"quendaCheckoutCancel")}, {});
      return;
    case VoidOffer::partlyPaid:
      card(quendaText(u"quendaCheckoutSorry"), quendaText(u"quendaCheckoutVoidPaid"),
           {quendaText(u"quendaCheckoutCancel")}, {});
      return;
    case VoidOffer::offer:
      break;
  }
  const auto run = [this](CheckoutActionType action) { return actionRun(action); };
  card(quendaText(u"quendaCheckoutVoid"), std::nullopt,
       {quendaText(u"quendaCheckoutEntireOrder"), quendaText(u"quendaCheckoutPartOfOrder")},
       {run(CheckoutActionType::voidOrder), run(CheckoutActionType::voidItem)});
}

void QuendaCheckoutController::comp() {
  if (!hasOrder()) return;
  // Builds the action and runs it at once, so a direct tap passes through the same right check as
  // the dialog buttons.
  actionRun(CheckoutActionType::comp)();
}

void QuendaCheckoutController::confirmSelection() {
  if (!hasOrder() || !selecting()) return;
  actionRun(CheckoutActionType::confirmSelection)();
}

// Wraps an action as a callback for a dialog button. The callback may be called after the
// controller is gone, hence the test at the call and another when the coroutine starts.
std::function<void()> QuendaCheckoutController::actionRun(CheckoutActionType action) {
  return [self = QPointer<QuendaCheckoutController>(this), action] {
    if (!self) return;
    quendaSpawn(
        [self, action]() -> QCoro::Task<> {
          if (self) co_await self->runAction(action);
        },
        "checkoutAction");
  };
}

// The common gate for check actions: it asks for the right that rightOf() names, then dispatches.
// A refusal ends the action without a message from here.
QCoro::Task<> QuendaCheckoutController::runAction(CheckoutActionType action) {
  QPointer<QuendaCheckoutController> self(this);
  if (!co_await granted(rightOf(action)) || !self) co_return;
  // Read after the right was granted, so it reflects the state at that moment. It blocks the two
  // discount actions, since a total of zero leaves nothing to take a discount from.
  const bool nothingDue = shown_.totalDueSum == 0;
  switch (action) {
    case CheckoutActionType::discountOrder:
      if (nothingDue) {
        co_await notice(quendaText(u"quendaCheckoutNoDiscount"), quendaText(u"quendaCheckoutNoItemsToDiscount"));
        co_return;
      }
      co_await yourReason(true, false);
      co_return;
    case CheckoutActionType::discountItem:
      if (nothingDue) {
        co_await notice(quendaText(u"quendaCheckoutNoDiscount"), quendaText(u"quendaCheckoutNoItemsToDiscount"));
        co_return;
      }
      // The four flags say what the selection is for, and each caller that lists them sets one:
      // the first for a discount, the second to add compliments, the third to remove compliments,
      // the fourth to remove line discounts. Their position is the only thing that tells them
      // apart.
      send(StartToSelectTOrdersEvent{true, false, false, false});
      co_return;
    case CheckoutActionType::removeDiscount:
      removeDiscount();
      co_return;
    case CheckoutActionType::voidOrder:
      co_await yourReason(false, true);
      co_return;
    case CheckoutActionType::voidItem:
      send(StartToSelectTOrdersEvent{});
      co_return;
    case CheckoutActionType::comp:
      co_await runComp();
      co_return;
    case CheckoutActionType::confirmSelection:
      co_await runConfirm();
      co_return;
  }
}

QCoro::Task<> QuendaCheckoutController::runComp() {
  QPointer<QuendaCheckoutController> self(this);
  const NewOrderCheckoutState state = shown_;
  const std::set<QString> complimented = complimentedIds(state);
  // The engine holds the lines: it learns which are free because of a
  // compliment, so a line tap refuses them.
  std::vector<QString> unmarked;
  // Collects complimented lines that still carry isOriginalPrice. The event goes out before a
  // selection can start, and is skipped when there is nothing to mark.
  for (const TOrder& line : state.tOrdersToShow) {
    if (complimented.count(line.id) && line.isOriginalPrice) unmarked.push_back(line.id);
  }
  if (!unmarked.empty()) send(MarkComplimentedTOrdersEvent{std::move(unmarked)});
  // Decided from the snapshot taken before the marking, so the event just sent does not influence
  // the question asked here.
  switch (compStep(state)) {
    case CompStep::refusedPaid:
      card(quendaText(u"quendaCheckoutSorry"), quendaText(u"quendaCheckoutCompPaid"),
           {quendaText(u"quendaCheckoutCancel")}, {});
      co_return;
    case CompStep::askRemoveAll: {
      auto question = std::make_shared<NewQuendaDialog>(
          quendaText(u"quendaCheckoutWarning"), quendaText(u"quendaCheckoutAllComplimented"),
          QList<NewQuendaDialog::Action>{
              NewQuendaDialog::closing(quendaText(u"quendaCheckoutNo")),
              NewQuendaDialog::closing(quendaText(u"quendaCheckoutYes"),
                                       [self] {
                                         if (self) self->send(StartToSelectTOrdersEvent{false, false, true, false});
                                       })},
          true, true);
      raise(question);
      co_return;
    }
    case CompStep::askRemoveOrAdd: {
      auto question = std::make_shared<NewQuendaDialog>(
          quendaText(u"quendaCheckoutWarning"), quendaText(u"quendaCheckoutSomeComplimented"),
          QList<NewQuendaDialog::Action>{
              NewQuendaDialog::closing(quendaText(u"quendaCheckoutRemove"),
                                       [self] {
                                         if (self) self->send(StartToSelectTOrdersEvent{false, false, true, false});
                                       }),
              NewQuendaDialog::closing(quendaText(u"quendaCheckoutAdd"),
                                       [self] {
                                         if (self) self->send(StartToSelectTOrdersEvent{false, true, false, false});
                                       })},
          true, true);
      raise(question);
      co_return;
    }
    case CompStep::select:
      send(StartToSelectTOrdersEvent{false, true, false, false});
      co_return;
  }
}

QCoro::Task<> QuendaCheckoutController::runConfirm() {
  QPointer<QuendaCheckoutController> self(this);
  const NewOrderCheckoutState state = shown_;
  // Finishes a selection begun by StartToSelectTOrdersEvent. What the confirm button means depends
  // on the state: a refusal, a choice of presets, the removal of line discounts or a request for a
  // reason.
  switch (confirmStep(state)) {
    case ConfirmStep::selectOther:
      card(quendaText(u"quendaCheckoutSorry"), quendaText(u"quendaCheckoutSelectOther"),
           {quendaText(u"quendaCheckoutCancel")}, {});
      co_return;
    case ConfirmStep::choosePreset: {
      QList<QString> labels;
      std::vector<std::function<void()>> actions;
      // The buttons are the presets, then the user's own reason, then Cancel. Two presets give
      // four labels and three actions, so Cancel is the one left without an action.
      for (const SDiscount& preset : offeredPresets(state.discounts)) {
        labels << presetLabel(preset);
        actions.push_back([self, preset] {
          if (self) self->send(presetEvent(preset));
        });
      }
      labels << quendaText(u"quendaCheckoutYourReason") << quendaText(u"quendaCheckoutCancel");
      actions.push_back([self] {
        if (!self) return;
        quendaSpawn(
            [self]() -> QCoro::Task<> {
              if (self) co_await self->yourReason(false, false);
            },
            "yourReason");
      });
      card(quendaText(u"quendaCheckoutAction"), std::nullopt, labels, std::move(actions));
      co_return;
    }
    case ConfirmStep::removeItemsDiscount:
      send(RemoveTOrdersDiscount{});
      co_return;
    case ConfirmStep::reason:
      co_await yourReason(false, false);
      co_return;
  }
}

// Collects the reason for a discount, a void or a compliment and sends the matching event. (true,
// false) means a discount on the order, (false, true) a void of the order, and (false, false)
// applies to the selected lines, where the builder in the state tells which operation is meant.
QCoro::Task<> QuendaCheckoutController::yourReason(bool discountForOrder, bool voidForOrder) {
  QPointer<QuendaCheckoutController> self(this);
  const ReasonStep step = reasonStep(shown_.builder, discountForOrder, voidForOrder);
  if (step == ReasonStep::nothing) co_return;
  // Taking a compliment back needs no reason, so it is sent before the reason service is even
  // looked for.
  if (step == ReasonStep::removeCompliment) {
    send(RemoveComplimentEvent{});
    co_return;
  }
  if (!services_.pickReason) co_return;
  // The steps without a reason have returned above, so the last branch stands for the discount.
  const ReasonType type = step == ReasonStep::compliment   ? ReasonType::compliment
                          : step == ReasonStep::voidReason ? ReasonType::voided
                                                           : ReasonType::customDiscount;
  const std::optional<QString> reason = co_await services_.pickReason(type);
  if (!self || !reason) co_return;
  switch (step) {
    case ReasonStep::compliment:
      send(ComplimentEvent{*reason});
      co_return;
    case ReasonStep::voidReason:
      co_await stopListWarning(*reason, voidForOrder);
      co_return;
    case ReasonStep::discountReason: {
      const std::optional<Value> value = co_await askValue(true, QString());
      if (!self || !value) co_return;
      // One of percent and amount is set and the other stays empty. An answer of 10 with percent
      // gives percent = 10 and no amount; without percent it gives amount = 10 and no percent.
      const std::optional<double> percent = value->percent ? std::optional<double>(value->value) : std::nullopt;
      const std::optional<double> amount = value->percent ? std::nullopt : std::optional<double>(value->value);
      if (discountForOrder) {
        send(UpdateDiscountForDOrderEvent{percent, amount, *reason, std::nullopt});
      } else {
        send(UpdateDiscountForTOrdersEvent{percent, amount, *reason, std::nullopt});
      }
      co_return;
    }
    default:
      co_return;
  }
}

// Last step before a void. If voided lines hold items with counted stock, the user first chooses
// what becomes of that stock; otherwise the void is sent at once.
QCoro::Task<> QuendaCheckoutController::stopListWarning(QString reason, bool voidForOrder) {
  QPointer<QuendaCheckoutController> self(this);
  const NewOrderCheckoutState state = shown_;
  // The lines whose item's stock the stop list counts.
  std::vector<TOrder> counted;
  if (services_.countedItem) {
    const QStringList items = countableItemIds(state);
    for (const QString& item : items) {
      const bool counts = co_await services_.countedItem(item);
      // Each answer is awaited, and the next round reads services_ again, so the controller has to
      // be tested after every one.
      if (!self) co_return;
      if (!counts) continue;
      // Stock is asked for per item but returned per line: an item ordered on two lines adds both
      // of them to `counted`.
      for (const TOrder& line : countableLines(state)) {
        if (line.itemid == item) counted.push_back(line);
      }
    }
  }
  // Shared by the short path and the one with the question, so that both send the event that fits
  // the scope: the whole order or the selected lines.
  const auto voidNow = [self, reason, voidForOrder] {
    if (!self) return;
    if (voidForOrder) {
      self->send(VoidDorderEvent{reason});
    } else {
      self->send(VoidTOrdersEvent{reason});
    }
  };
  if (counted.empty()) {
    voidNow();
    co_return;
  }
  // Starts as false and only the Save button sets it. Waste, closing the question by other means
  // and a question that could not be raised all lead to the void without a return to stock.
  auto save = std::make_shared<bool>(false);
  auto question = std::make_shared<NewQuendaDialog>(
      quendaText(u"quendaCheckoutAttention"), quendaText(u"quendaCheckoutCountable"),
      QList<NewQuendaDialog::Action>{NewQuendaDialog::closing(quendaText(u"quendaCheckoutWaste")),
                                     NewQuendaDialog::closing(quendaText(u"quendaCheckoutSave"), [save] { *save = true; })},
      true, true);
  if (raise(question)) co_await quendaClosed(question);
  if (!self) co_return;
  // "Save" puts what is voided back on the stock; "Waste" writes it off.
  if (*save && services_.returnToStock) {
    // The lines go back to stock one after another, and the void is sent only after the last of
    // them.
    for (const TOrder& line : counted) {
      co_await services_.returnToStock(line);
      if (!self) co_return;
    }
  }
  voidNow();
}

void QuendaCheckoutController::removeDiscount() {
  QPointer<QuendaCheckoutController> self(this);
  // The first two choices send their event at once. The third only starts a selection of lines;
  // the discounts are removed when that selection is confirmed and runConfirm() sends
  // RemoveTOrdersDiscount.
  card(quendaText(u"quendaCheckoutRemove"), std::nullopt,
       {quendaText(u"quendaCheckoutRemoveAll"), quendaText(u"quendaCheckoutOrderDiscount"),
        quendaText(u"quendaCheckoutItemsDiscount")},
       {[self] {
          if (self) self->send(RemoveAllDiscountsEvent{});
        },
        [self] {
          if (self) self->send(RemoveOrderDiscount{});
        },
        [self] {
          if (self) self->send(StartToSelectTOrdersEvent{false, false, false, true});
        }});
}

void QuendaCheckoutController::selectAll() {
  if (selecting()) send(SelectAllTOrdersEvent{});
}

void QuendaCheckoutController::cancelSelection() {
  if (selecting()) send(CancelSelectingTOrdersEvent{});
}

void QuendaCheckoutController::tapLine(const QString& lineId) {
  const auto line = std::find_if(shown_.tOrdersToShow.begin(), shown_.tOrdersToShow.end(),
                                 [&](const TOrder& shown) { return shown.id == lineId; });
  // The tapped id may belong to a line that the latest state no longer has; such a tap is ignored.
  if (line == shown_.tOrdersToShow.end()) return;
  // Three ways out: a refusal shows its message for a while, a selecting tap is sent to the
  // engine, and any other outcome does nothing.
  const LineTapOutcome outcome = lineTap(shown_, *line);
  if (outcome.tap == LineTap::refused) {
    message_.show(quendaText(outcome.refusalKey));
    return;
  }
  if (outcome.tap == LineTap::selects) send(SelectTOrderEvent{lineId});
}

void QuendaCheckoutController::bill() {
  if (!hasOrder() || settled()) return;
  // A count of 0 is sent here, while splitCheck() uses the same event with the number the user
  // entered.
  send(SplitCheckEvent{0});
}

void QuendaCheckoutController::splitBySeats() {
  // The test is repeated here even though the view hides the button, as the order can change
  // between drawing and tap.
  if (!hasOrder() || settled() || !splitBySeatsShown()) return;
  send(SplitCheckBySeatEvent{static_cast<int>(shown_.dOrder ? shown_.dOrder->guestcount : 0)});
}

void QuendaCheckoutController::splitCheck() {
  if (!hasOrder() || settled()) return;
  QuendaNumberDialog::Options options;
  options.title = quendaText(u"quendaCheckoutSplitCheck");
  options.hint = quendaText(u"quendaCheckoutEnterGuests");
  // Typed text is passed through splitCountText() as it is entered, and the result is checked
  // again by splitCount() on confirmation.
  options.typed = [](QString text) { return splitCountText(text); };
  QPointer<QuendaCheckoutController> self(this);
  options.confirmed = [self](QuendaNumberDialog& dialog, QString field) {
    const std::optional<int> count = splitCount(field);
    // An entry that gives no count leaves the dialog open, and no event is sent.
    if (!count) return;
    dialog.close();
    if (self) self->send(SplitCheckEvent{*count});
  };
  raise(std::make_shared<QuendaNumberDialog>(std::move(options)));
}

void QuendaCheckoutController::selectCheck(int index) {
  // Called from seatChecks_ with a zero-based index. One outside the current checks is dropped; a
  // valid one goes to the engine, and the active card changes when the new state comes back
  // through refresh().
  if (index < 0 || index >= shown_.splitChecks.size()) return;
  send(UpdateCurrentCheckEvent{index});
}
