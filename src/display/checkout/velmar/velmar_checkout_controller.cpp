/*
 * Turns checkout engine states into the rows and texts the screen shows, and turns taps into
 * engine events, terminal calls or dialogs. A state comes in through refresh(), which handles its
 * one-off effect, copies it to shown_ when it carries an order and has publish() rebuild the
 * models. No other method writes shown_, so the result of a sent event appears only with the next
 * state. Coroutines that return to the controller after a wait hold a QPointer and check it first,
 * because the screen may have closed meanwhile. Menu entries and payment row commands ask for a
 * right before they act.
 */
#include "display/checkout/velmar/velmar_checkout_controller.h"

#include <QPointer>

#include <algorithm>
#include <utility>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/checkout_closing.h"
#include "display/checkout/checkout_logging.h"
#include "display/checkout/order_checkout_interface.h"
#include "display/checkout/other_payment_controller.h"
#include "display/checkout/velmar/velmar_check_details.h"
#include "display/checkout/velmar/velmar_checkout_actions.h"
#include "display/checkout/velmar/velmar_checkout_layout.h"
#include "domain/checkout/velmar_checkout_ports.h"
#include "display/checkout/velmar/velmar_payment_list.h"
#include "core/json/json.h"
#include "domain/navigation/checkout_navigation.h"
#include "domain/navigation/custom_status_route.h"
#include "domain/navigation/navigator.h"
#include "domain/rights/application_rights.h"

namespace {

const QString kVelmarCheckoutClass = QStringLiteral("NewVelmarUpdatedCheckoutScreen");
// The error details page: effects that arrive while it is on top are dropped.
const QString kVelmarDetailsRoute = QStringLiteral("DetailsRoute");
// How long the refusal of a table change stays.
constexpr int kVelmarTableRefusalMs = 5000;

QString velmarCheckoutText(QStringView key) { return AppLocalizations::instance().text(key); }

// Starts a coroutine without waiting for it. The lambdas passed in capture by value, since the
// method that spawned them may have returned by the time a wait ends.
template <typename Work>
void velmarCheckoutSpawn(Work work, const char* method) {
  spawnGuarded(std::move(work), lcDisplayCheckout(), kVelmarCheckoutClass, QString::fromLatin1(method));
}

}  // namespace

// The base class is built first, so the engine is read before its pointer is moved into engine_.
// The members follow in the header's declaration order, which puts services_ ahead of keypad_ and
// effects_, both of which read it here.
VelmarCheckoutController::VelmarCheckoutController(
    std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine, NavigateTo navigateTo,
    Services services, QObject* parent)
    : BlocController(*engine, parent),
      engine_(std::move(engine)),
      navigateTo_(navigateTo),
      services_(std::move(services)),
      keypad_(services_.digits),
      effects_({services_.navigator, [this] { emit loadingChanged(); },
                [this](const NewOrderCheckoutState& state) {
                  // Without a navigator there is nowhere to leave to, so CheckoutClosing is not
                  // called and false is returned.
                  if (!services_.navigator) return false;
                  CheckoutClosing::leave(*services_.navigator, state, navigateTo_);
                  return true;
                }}) {
  // The loading overlay of a load started before the screen opened.
  effects_.open(live());
  connect(this, &VelmarCheckoutController::splitChanged, this, &VelmarCheckoutController::refreshSplitChoices);
  // This first refresh runs while opened_ is still false, so an effect already sitting in the
  // engine's state is not played on the new screen. Setting opened_ earlier would replay it.
  refresh();
  // publish() emits splitChanged only while the split dialog is open, so the choices need this
  // explicit first fill.
  refreshSplitChoices();
  opened_ = true;
}

VelmarCheckoutController::~VelmarCheckoutController() = default;

// Built anew for each use from the current shown_, so a command that waited for a right works from
// the state of that moment and not from the one at the tap.
OrderCheckoutInterface VelmarCheckoutController::checkoutActions() const {
  OrderCheckoutInterface::Context context;
  context.terminal = services_.terminal;
  context.dialogs = services_.dialogs;
  context.navigator = services_.navigator;
  context.edition = mainEdition();
  context.formatPrice = services_.formatPrice ? services_.formatPrice
                                              : [](double amount) { return DecimalExtension::correctWithMark(amount); };
  return OrderCheckoutInterface::ofEngine(engine_, shown_, std::move(context));
}

// Leaves out the cash and slip types by id and keeps the order of the rest: with types A, B and C,
// cash A and slip B, only C remains. An empty result disables the other payments button through
// otherEnabled().
std::vector<STypesPayment> VelmarCheckoutController::otherTypes() const {
  std::vector<STypesPayment> types;
  for (const STypesPayment& type : shown_.payments) {
    if (type.id != shown_.cashId && type.id != shown_.slipId) types.push_back(type);
  }
  return types;
}

// Empty until the builder reports loaded, even if a header is already there. A header without an
// idout ends the title at the # sign.
QString VelmarCheckoutController::title() const {
  if (!shown_.dOrder || shown_.builder != NewOrderCheckoutBuilder::loaded) return QString();
  return velmarCheckoutText(u"orderOrderScreenTitle") + QStringLiteral(" #") + shown_.dOrder->idout.value_or(QString());
}

QString VelmarCheckoutController::changeText() const {
  const double change = keypad_.change(amounts());
  if (change <= 0) return QString();
  return velmarCheckoutText(u"orderOrderCheckoutScreenAmountChange") + QStringLiteral(": ") +
         DecimalExtension::correctWithMark(change);
}

// The caption shows an amount only while nothing is typed. Cash reads cashDue and card reads due,
// so with 50 due in cash and 52 due in all the two buttons differ.
QString VelmarCheckoutController::cashSubtitle() const {
  return keypad_.typed() ? QString() : DecimalExtension::correctWithMark(amounts().cashDue);
}

QString VelmarCheckoutController::cardSubtitle() const {
  return keypad_.typed() ? QString() : DecimalExtension::correctWithMark(amounts().due);
}

QString VelmarCheckoutController::waiterText() const { return VelmarCheckDetails::waiterText(shown_); }

QString VelmarCheckoutController::guestsText() const { return VelmarCheckDetails::guestsText(shown_); }

// Rebuilds the rows from shown_ and marks the chosen variant. While splitChoice_ is empty the
// comparison is false for every row, so none is marked.
void VelmarCheckoutController::refreshSplitChoices() {
  std::vector<VelmarSplitChoiceRow> rows;
  for (const VelmarSplitCheck::Choice& choice : VelmarSplitCheck::choices(shown_)) {
    rows.push_back({choice.label, choice.enabled, splitChoice_ == choice.variant});
  }
  // The model is replaced only when a row differs, so an unchanged list does not disturb its
  // views.
  if (rows != splitChoices_.records()) splitChoices_.setRecords(std::move(rows));
}

int VelmarCheckoutController::keyTextSize(double width) { return VelmarCheckoutLayout::keyTextSize(width); }

bool VelmarCheckoutController::wideCalculator(bool portrait, double height) {
  return VelmarCheckoutLayout::wideCalculator(portrait, height);
}

// hasPayments() reads the payments_ model and not shown_, so the answer is current only after
// publish() has filled that model. QML finds the values by these key texts; a renamed key would
// read as undefined there instead of failing the build.
QVariantMap VelmarCheckoutController::panel(bool portrait, double height) const {
  const VelmarCheckoutLayout::Panel shown =
      VelmarCheckoutLayout::panel(portrait, height, keypad_.open(), hasPayments());
  return {{QStringLiteral("detailsShown"), shown.detailsShown},
          {QStringLiteral("paymentListShown"), shown.paymentListShown},
          {QStringLiteral("cardHeight"), shown.cardHeight},
          {QStringLiteral("calculatorLeast"), shown.calculatorLeast}};
}

bool VelmarCheckoutController::quickCashShown(bool wide, double height) const {
  return VelmarCheckoutLayout::quickCashShown(wide, keypad_.open(), keypad_.cardMode(), height, amounts().due,
                                              !quickCash_.records().empty());
}

// The effect is handled before the check for an order, so one that arrives with an emptied state
// still runs.
void VelmarCheckoutController::refresh() {
  handleEffect();
  const NewOrderCheckoutState& state = live();
  // A state without an order (the engine emptied after the page closed)
  // leaves the screen as it was.
  if (!state.aOrderReference) return;
  // Must be worked out before shown_ is overwritten, as it compares the old state with the new:
  // going from check 0 to check 1 gives true. The first state with an order never counts as a
  // move.
  const bool activeMoved = hasOrder() && state.activeSplitCheck != shown_.activeSplitCheck;
  shown_ = state;
  keypad_.follow(state, activeMoved);
  publish();
}

void VelmarCheckoutController::handleEffect() {
  if (!opened_) return;
  if (services_.navigator && services_.navigator->currentName() == kVelmarDetailsRoute) return;
  const NewOrderCheckoutState& state = live();
  const NewOrderCheckoutListener listener = state.listener.value_or(NewOrderCheckoutListener::none);
  // effects_ gets the first look. Only a listener value it does not take reaches the switch, where
  // the discount restriction is the one case answered and the rest are ignored.
  if (effects_.take(listener, state)) return;
  switch (listener) {
    case NewOrderCheckoutListener::showDiscountRestriction:
      if (services_.alert) {
        services_.alert(velmarCheckoutText(u"velmarCheckoutError"),
                        velmarCheckoutText(u"velmarCheckoutDiscountRestriction"));
      }
      return;
    default:
      return;
  }
}

// Rebuilds all the rows from shown_ first and emits the signals last, so bindings that wake up
// find the models already in step with each other. It can run again for the same state when a
// looked-up name arrives.
void VelmarCheckoutController::publish() {
  std::vector<VelmarQuickCashRow> chips;
  for (double amount : shown_.quickCash) {
    chips.push_back({amount, QStringLiteral("+ ") + DecimalExtension::correctWithMark(amount)});
  }
  if (chips != quickCash_.records()) quickCash_.setRecords(std::move(chips));
  const QString currency = services_.currency ? services_.currency() : QStringLiteral("$");
  std::vector<VelmarDetailRow> details = VelmarCheckDetails::detailRows(shown_, currency);
  if (details != details_.records()) details_.setRecords(std::move(details));
  std::vector<VelmarItemRow> items = VelmarCheckDetails::itemRows(shown_);
  if (items != items_.records()) items_.setRecords(std::move(items));
  std::vector<VelmarPaymentRow> payments;
  // Row n of this model is entry n of VelmarPaymentList::entries(shown_). voidPayment(),
  // refundPayment() and adjustTip() rely on that order when they turn a row number back into a
  // payment.
  for (VelmarPaymentList::Entry& entry : VelmarPaymentList::entries(shown_)) payments.push_back(std::move(entry.row));
  if (payments != payments_.records()) payments_.setRecords(std::move(payments));
  std::vector<VelmarSplitCardRow> cards = VelmarSplitCheck::cards(shown_);
  if (cards != splitCards_.records()) splitCards_.setRecords(std::move(cards));
  // Runs before the context is filled: for another order, waiter or client it clears the old
  // names, which would otherwise show in the new menu captions.
  lookUpNames();
  VelmarCheckoutActions::Context context;
  context.currency = currency;
  context.employeeName = employeeName_;
  context.clientName = clientName_;
  context.defaultTaxes = services_.defaultTaxes && services_.defaultTaxes();
  context.formatPrice = services_.formatPrice;
  std::vector<VelmarActionRow> entries = VelmarCheckoutActions::entries(shown_, context);
  // An entry whose dialog the shell does not have is not offered.
  using Dialog = VelmarCheckoutPorts::Dialog;
  using Action = VelmarCheckoutActions::Action;
  // Maps each menu action to the dialog it needs. A value outside the enum gives no dialog, and
  // its entry is then dropped below.
  const auto dialogOf = [](Action action) -> std::optional<Dialog> {
    switch (action) {
      case Action::note: return Dialog::note;
      case Action::discount: return Dialog::discount;
      case Action::changeTable: return Dialog::table;
      case Action::changeEmployee: return Dialog::employee;
      case Action::changeClient: return Dialog::client;
      case Action::changeOrderType: return Dialog::orderType;
      case Action::taxExempt: return Dialog::taxExempt;
      case Action::autoGratuity: return Dialog::autoGratuity;
      case Action::logOperations: return Dialog::log;
    }
    return std::nullopt;
  };
  VelmarCheckoutPorts* ports = services_.ports;
  // With no ports at all the menu ends up empty. action() looks entries up in the resulting model,
  // so one removed here cannot be run either.
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const VelmarActionRow& row) {
                                 const std::optional<Dialog> dialog = dialogOf(static_cast<Action>(row.action));
                                 return !ports || !dialog || !ports->has(*dialog);
                               }),
                entries.end());
  if (entries != actions_.records()) actions_.setRecords(std::move(entries));
  emit shownChanged();
  // The captions and the change text depend on the amounts due as well as on the keys, so a new
  // state has to refresh them too.
  emit keypadChanged();
  if (splitOpen_) emit splitChanged();
}

// Starts the name lookups at most once in a row for the same order, waiter and client. The key
// joins the three ids, as in "17|4|9", so changing just the waiter to 5 gives "17|5|9" and looks
// both names up again.
void VelmarCheckoutController::lookUpNames() {
  if (!shown_.dOrder) return;
  const DOrder& header = *shown_.dOrder;
  const QString key = header.id + QLatin1Char('|') + header.employeeid + QLatin1Char('|') + header.clientid;
  if (key == namesFor_) return;
  // Stored before the lookups start: their publish() comes back through this method, and the
  // matching key is what stops it from starting them again.
  namesFor_ = key;
  employeeName_.clear();
  clientName_.clear();
  QPointer<VelmarCheckoutController> self(this);
  if (services_.employeeName) {
    std::function<QCoro::Task<QString>(QString)> lookUp = services_.employeeName;
    const QString id = header.employeeid;
    velmarCheckoutSpawn(
        [self, lookUp, id, key]() -> QCoro::Task<> {
          const QString name = co_await lookUp(id);
          // An answer for an earlier key is dropped, so a slow lookup cannot put the previous
          // waiter's name on the current order. An empty answer equals the cleared name and causes
          // no further publish().
          if (!self || self->namesFor_ != key || name == self->employeeName_) co_return;
          self->employeeName_ = name;
          self->publish();
        },
        "employeeName");
  }
  // An order without a client id skips this lookup and keeps the empty name.
  if (services_.clientName && !header.clientid.isEmpty()) {
    std::function<QCoro::Task<QString>(QString)> lookUp = services_.clientName;
    const QString id = header.clientid;
    velmarCheckoutSpawn(
        [self, lookUp, id, key]() -> QCoro::Task<> {
          const QString name = co_await lookUp(id);
          if (!self || self->namesFor_ != key || name == self->clientName_) co_return;
          self->clientName_ = name;
          self->publish();
        },
        "clientName");
  }
}

// Needs a navigator even when the shell supplies its own back. The order list has its own route;
// any other origin uses the shell's back, or a plain pop without one.
void VelmarCheckoutController::back() {
  if (!services_.navigator) return;
  if (navigateTo_ == NavigateTo::orderList) {
    // The coroutine captures the navigator alone, so it does not depend on this controller while
    // the screen is being left.
    Navigator* navigator = services_.navigator;
    velmarCheckoutSpawn([navigator]() -> QCoro::Task<> { co_await CheckoutFunctions::navigate(*navigator, NavigateTo::orderList); },
                        "back");
    return;
  }
  if (services_.back) {
    services_.back();
    return;
  }
  services_.navigator->pop();
}

void VelmarCheckoutController::key(int action, int digit) {
  // The number comes from QML, so it is checked before the cast. The check takes decimal as the
  // highest action: 3 passes, 4 is ignored, and a key numbered above it would be dropped here.
  if (action < 0 || action > static_cast<int>(CalculatorButtonAction::decimal)) return;
  keypad_.key(static_cast<CalculatorButtonAction>(action), digit);
  emit keypadChanged();
}

// An open keypad is left as it is, so a second tap does not overwrite a typed amount. Besides the
// keypad's own properties, the open flag feeds panel() and quickCashShown().
void VelmarCheckoutController::openKeypad(bool cardMode) {
  if (keypad_.open() || !hasOrder()) return;
  const VelmarCheckoutAmounts due = amounts();
  keypad_.toggle(cardMode ? due.due : due.cashDue, cardMode);
  emit keypadChanged();
  emit shownChanged();
}

void VelmarCheckoutController::closeKeypad() {
  if (!keypad_.open()) return;
  keypad_.toggle(std::nullopt, false);
  emit keypadChanged();
  emit shownChanged();
}

// VelmarPaymentStep::of() decides what the tap means from the amounts due, the typed amount and
// whether the keypad is open; runStep() carries it out. The range check treats printCheck as the
// last action.
void VelmarCheckoutController::pay(int action) {
  if (!hasOrder() || action < 0 || action > static_cast<int>(CalculatorButtonPaymentAction::printCheck)) return;
  runStep(VelmarPaymentStep::of(static_cast<CalculatorButtonPaymentAction>(action), amounts(), keypad_.entered(),
                                keypad_.open()));
}

// Requires an order in shown_, which pay() has checked. The order, the check and the amounts are
// copied at the tap, so a state that arrives while the payment runs does not change them. The
// lambda is mutable so that the order can be moved out of it.
void VelmarCheckoutController::cash(double amount) {
  const VelmarCheckoutAmounts due = amounts();
  OrderCheckoutInterface tap = checkoutActions();
  AOrder order = *shown_.aOrderReference;
  const NavigateTo to = navigateTo_;
  // A check of a split is settled by the cash it still owes, as by card.
  velmarCheckoutSpawn(
      [tap, order, check = due.active, amount, owed = due.cashDue, total = due.cashTotal,
       to]() mutable -> QCoro::Task<> { co_await tap.onCashTap(std::move(order), check, amount, owed, total, to); },
      "cashPayment");
}

// A case that ends in break goes on to the closesKeypad test at the bottom; one that returns
// leaves the keypad alone. Cash and card therefore can close it, while a missing terminal, an
// amount over the due or the other payments dialog keeps it open.
void VelmarCheckoutController::runStep(const VelmarPaymentStep& step) {
  using Kind = VelmarPaymentStep::Kind;
  const VelmarCheckoutAmounts due = amounts();
  switch (step.kind) {
    case Kind::nothing:
      return;
    case Kind::cash:
      if (!services_.terminal) return;
      cash(step.amount);
      break;
    // With a split, a check that still owes 30 of a 90 order is charged against 30. Without one
    // the settling sum is the whole check's cash amount due.
    case Kind::card: {
      if (!services_.terminal) return;
      OrderCheckoutInterface::CardTap options;
      options.navigateTo = navigateTo_;
      options.splitCheck = due.active;
      // A check of a split is settled by what it still owes: paid in full,
      // its receipt and the receipt question follow.
      checkoutActions().onCardTap(*shown_.aOrderReference, step.amount, due.active ? due.due : due.wholeCashDue,
                                  options);
      break;
    }
    // Only prepares the dialog's controller; the payment itself is left to that object. The step's
    // amount and the amount still due are passed separately.
    case Kind::other: {
      if (!services_.terminal) return;
      OtherPaymentController::Payment payment;
      payment.order = *shown_.aOrderReference;
      payment.navigateTo = navigateTo_;
      payment.types = otherTypes();
      payment.splitCheck = due.active;
      payment.amount = step.amount;
      payment.dueAmount = due.due;
      otherPayments_ = std::make_unique<OtherPaymentController>(std::move(payment), *services_.terminal);
      emit otherPaymentsChanged();
      return;
    }
    case Kind::overDue:
      if (services_.alert) {
        services_.alert(velmarCheckoutText(u"statusFailure"), velmarCheckoutText(u"cannotPayMoreThanTheDueSum"));
      }
      return;
    case Kind::close:
      checkoutActions().onCloseTap(*shown_.aOrderReference);
      return;
    case Kind::print:
      send(PrintCheck{*shown_.aOrderReference});
      return;
  }
  if (step.closesKeypad) closeKeypad();
}

void VelmarCheckoutController::enterQuickCash(double amount) {
  // With a split this looks at the active check alone, so a check whose cash amount is 0 takes no
  // chip even while the others still owe.
  if (!hasOrder() || amounts().cashToPay() <= 0) return;
  keypad_.enter(amount);
  emit keypadChanged();
}

// After release() the property already reads null, so the signal takes the dialog away at once
// while the object itself lives on until the event loop deletes it.
void VelmarCheckoutController::closeOtherPayments() {
  if (!otherPayments_) return;
  // The dialog may still be reading it while QML takes it away.
  otherPayments_.release()->deleteLater();
  emit otherPaymentsChanged();
}

// Runs the callback only once the right is granted; a missing allows service counts as a refusal.
// The order may have changed during the wait, so the callbacks check hasOrder() again themselves.
QCoro::Task<> VelmarCheckoutController::underRight(const ApplicationRightModel& right, std::function<void()> then) {
  QPointer<VelmarCheckoutController> self(this);
  if (!services_.allows) co_return;
  const bool granted = co_await services_.allows(right);
  if (!self || !granted) co_return;
  then();
}

void VelmarCheckoutController::voidPayment(int row) {
  const std::vector<VelmarPaymentList::Entry> entries = VelmarPaymentList::entries(shown_);
  if (!hasOrder() || row < 0 || row >= static_cast<int>(entries.size())) return;
  // Copied, because the list is local to this call and the wait for the right outlasts it.
  const VelmarPaymentList::Entry entry = entries[static_cast<size_t>(row)];
  // QML sends just a row number, so the flags that shape the row's menu are checked again here
  // before anyone is asked for a right.
  if (!entry.row.hasMenu || !entry.row.canVoid || !services_.terminal) return;
  QPointer<VelmarCheckoutController> self(this);
  velmarCheckoutSpawn(
      [self, entry]() -> QCoro::Task<> {
        if (!self) co_return;
        co_await self->underRight(ApplicationRights::posOrderVoidPayment, [self, entry] {
          // The payment is the one tapped, but the order and the active check are read after the
          // right was granted, so they come from the latest state.
          if (!self || !self->hasOrder()) return;
          self->checkoutActions().onVoidTap(*self->shown_.aOrderReference, self->navigateTo_, entry.payment, std::nullopt,
                                      self->amounts().active);
        });
      },
      "voidPayment");
}

void VelmarCheckoutController::refundPayment(int row) {
  const std::vector<VelmarPaymentList::Entry> entries = VelmarPaymentList::entries(shown_);
  if (!hasOrder() || row < 0 || row >= static_cast<int>(entries.size())) return;
  const VelmarPaymentList::Entry entry = entries[static_cast<size_t>(row)];
  // Unlike a void, a refund does not need a terminal at this point.
  if (!entry.row.hasMenu || !entry.row.canRefund) return;
  QPointer<VelmarCheckoutController> self(this);
  velmarCheckoutSpawn(
      [self, entry]() -> QCoro::Task<> {
        if (!self) co_return;
        co_await self->underRight(ApplicationRights::posOrderRefundPayment, [self, entry] {
          if (!self || !self->hasOrder()) return;
          // The refund screen offers what has not been refunded yet.
          self->checkoutActions().onRefundTap(*self->shown_.aOrderReference, self->navigateTo_, self->amounts().active,
                                        entry.payment, DecimalExtension::correct(entry.net));
        });
      },
      "refundPayment");
}

void VelmarCheckoutController::adjustTip(int row) {
  const std::vector<VelmarPaymentList::Entry> entries = VelmarPaymentList::entries(shown_);
  if (!hasOrder() || row < 0 || row >= static_cast<int>(entries.size())) return;
  const VelmarPaymentList::Entry entry = entries[static_cast<size_t>(row)];
  // An empty tipEntry means the row offers no tip command. The right asked for below depends on
  // the payment, through tipRight().
  if (!entry.row.hasMenu || entry.row.tipEntry.isEmpty()) return;
  QPointer<VelmarCheckoutController> self(this);
  velmarCheckoutSpawn(
      [self, entry]() -> QCoro::Task<> {
        if (!self) co_return;
        co_await self->underRight(VelmarPaymentList::tipRight(entry.payment), [self, entry] {
          if (!self || !self->hasOrder()) return;
          self->checkoutActions().onAdjustTap(*self->shown_.aOrderReference, self->navigateTo_, entry.payment);
        });
      },
      "adjustTip");
}

// Only asks the engine to switch. The active check changes on screen when the new state arrives,
// and refresh() then tells the keypad that it moved.
void VelmarCheckoutController::selectCheck(int index) {
  if (index < 0 || index >= shown_.splitChecks.size()) return;
  send(UpdateCurrentCheckEvent{index});
}

// Starts from the variant that matches the current state and clears a count left from an earlier
// opening.
void VelmarCheckoutController::openSplit() {
  if (!hasOrder()) return;
  splitOpen_ = true;
  splitChoice_ = VelmarSplitCheck::current(shown_);
  countOpen_ = false;
  countText_.clear();
  emit splitChanged();
}

// Closes the count entry together with the dialog. The choice is left as it is, since openSplit()
// sets it again.
void VelmarCheckoutController::cancelSplit() {
  splitOpen_ = false;
  countOpen_ = false;
  emit splitChanged();
}

// The index refers to the same choices(shown_) list that filled the rows. A disabled choice is
// refused here as well, whatever the dialog lets through.
void VelmarCheckoutController::chooseSplit(int index) {
  const std::vector<VelmarSplitCheck::Choice> list = VelmarSplitCheck::choices(shown_);
  if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)].enabled) return;
  splitChoice_ = list[static_cast<size_t>(index)].variant;
  emit splitChanged();
}

// Three outcomes: a variant that needs a number opens the count entry over the dialog, one with a
// ready event sends it and closes the dialog, and without either the dialog stays open unchanged.
void VelmarCheckoutController::splitNext() {
  const VelmarSplitCheck::Next step = VelmarSplitCheck::next(splitChoice_, shown_);
  if (step.asksCount) {
    countOpen_ = true;
    countText_.clear();
    emit splitChanged();
    return;
  }
  if (!step.event) return;
  send(*step.event);
  cancelSplit();
}

void VelmarCheckoutController::countKey(int action, int digit) {
  if (!countOpen_ || action < 0 || action > static_cast<int>(CalculatorButtonAction::decimal)) return;
  countText_ = VelmarSplitCheck::countKey(countText_, static_cast<CalculatorButtonAction>(action), digit);
  emit splitChanged();
}

// Goes back to the split dialog, which stays open with its choice kept.
void VelmarCheckoutController::cancelCount() {
  countOpen_ = false;
  emit splitChanged();
}

void VelmarCheckoutController::confirmCount() {
  const std::optional<SplitCheckEvent> split = VelmarSplitCheck::confirmCount(countText_);
  // A text that gives no valid split leaves the entry open for another try.
  if (!split) return;
  send(*split);
  cancelSplit();
}

// The note and client changes are stored through the ports and not by an engine event, so the
// engine is asked to load the order again for them to show.
void VelmarCheckoutController::reload() {
  if (shown_.dOrder) send(LoadEvent{shown_.dOrder->id, true, false, false});
}

void VelmarCheckoutController::runAction(int which) {
  // action() dereferences both the header and the ports without a check of its own, so it must be
  // entered through here.
  if (!shown_.dOrder || !services_.ports) return;
  QPointer<VelmarCheckoutController> self(this);
  velmarCheckoutSpawn(
      [self, which]() -> QCoro::Task<> {
        if (self) co_await self->action(which);
      },
      "runAction");
}

QCoro::Task<> VelmarCheckoutController::action(int which) {
  using Action = VelmarCheckoutActions::Action;
  // Only an enabled entry of the current menu may run. This also keeps the cast below to values
  // that the menu really holds.
  const auto offered = std::find_if(actions_.records().begin(), actions_.records().end(),
                                    [which](const VelmarActionRow& row) { return row.action == which; });
  if (offered == actions_.records().end() || !offered->enabled) co_return;
  const Action chosen = static_cast<Action>(which);
  QPointer<VelmarCheckoutController> self(this);
  VelmarCheckoutPorts* ports = services_.ports;
  // A copy, since new states may replace shown_ during the waits below; the whole action then
  // works on the order it was started for.
  const DOrder header = *shown_.dOrder;
  const bool paid = shown_.paidSum.value_or(0) != 0;
  // Tax exemption refuses a paid check before it asks for anyone's PIN.
  if (chosen == Action::taxExempt && paid) {
    if (services_.alert) services_.alert(QString(), velmarCheckoutText(u"orderOrderScreenActionsVoidAllForTaxExempt"));
    co_return;
  }
  if (!services_.allows) co_return;
  const bool granted = co_await services_.allows(VelmarCheckoutActions::rightOf(chosen));
  if (!self || !granted) co_return;
  switch (chosen) {
    // No value means the editor was dismissed and nothing is stored. An empty text is still an
    // answer and is written as the new note.
    case Action::note: {
      const std::optional<QString> note = co_await ports->editNote(header.note);
      if (!self || !note) co_return;
      co_await ports->updateNote(header, *note);
      if (self) self->reload();
      co_return;
    }
    case Action::discount: {
      if (paid) {
        if (services_.alert) services_.alert(QString(), velmarCheckoutText(u"orderOrderScreenActionsDiscountNotification"));
        co_return;
      }
      // The most that can still be taken off: a subtotal of 40 with 15 already discounted leaves
      // 25, and one with 50 discounted gives 0 instead of -10.
      const double most = std::max(0.0, header.subtotal - header.discountamount);
      std::vector<TOrderDiscounts> discounts;
      if (shown_.aOrderReference) discounts = shown_.aOrderReference->tOrderDiscounts;
      const std::optional<VelmarCheckoutPorts::DiscountChoice> choice =
          co_await ports->orderDiscount(header, std::move(discounts), most);
      if (!self || !choice) co_return;
      if (std::holds_alternative<VelmarCheckoutPorts::RemoveDiscount>(*choice)) {
        self->send(RemoveOrderDiscount{});
        co_return;
      }
      const auto& apply = std::get<VelmarCheckoutPorts::ApplyDiscount>(*choice);
      UpdateDiscountForDOrderEvent event;
      // Exactly one of percent and sum is filled, and the other stays unset.
      if (apply.percent) {
        event.percent = apply.value;
      } else {
        event.sum = apply.value;
      }
      event.reason = apply.reason;
      self->send(std::move(event));
      co_return;
    }
    case Action::changeTable: {
      // The tables page goes over this screen, whose controller is gone by
      // the time a table comes back: what the answer needs is taken now.
      const bool withPayments = VelmarCheckoutActions::paymentsSum(shown_) != 0;
      const std::function<void(QString, int)> snackBar = services_.snackBar;
      const std::optional<SObjectWithOrderId> table = co_await ports->pickTable();
      if (!table) co_return;
      // The refusal comes after a table has been picked, so leaving the tables page without a
      // choice shows no message.
      if (withPayments) {
        if (snackBar) snackBar(velmarCheckoutText(u"velmarCheckoutTableHasPayments"), kVelmarTableRefusalMs);
        co_return;
      }
      ports->moveOrder(*table, header);
      co_return;
    }
    case Action::changeEmployee:
      co_await ports->pickEmployee(header, navigateTo_);
      co_return;
    case Action::changeClient: {
      const std::optional<QString> client = co_await ports->pickClient(header.clientid);
      if (!self || !client) co_return;
      co_await ports->changeClient(header, *client);
      if (self) self->reload();
      co_return;
    }
    case Action::changeOrderType: {
      const std::optional<DOrderType> type = co_await ports->pickOrderType(header.order_type);
      if (self && type) self->send(ChangeOrderTypeEvent{*type});
      co_return;
    }
    // Default taxes are asked for again here, as they may have changed since the menu was built or
    // during the wait for the right.
    case Action::taxExempt: {
      if (!services_.defaultTaxes || !services_.defaultTaxes()) co_return;
      const std::optional<VelmarCheckoutPorts::ExemptChoice> choice = co_await ports->taxExempt(shown_.taxExemptId);
      if (!self || !choice) co_return;
      if (const auto* apply = std::get_if<VelmarCheckoutPorts::ApplyExempt>(&*choice)) {
        self->send(TaxExemptEvent{apply->id});
      } else if (const auto* edit = std::get_if<VelmarCheckoutPorts::EditExempt>(&*choice)) {
        self->send(UpdateTaxExemptEvent{edit->id});
      } else {
        // Any alternative other than apply or edit ends up here, so a new one added to
        // ExemptChoice would remove the exemption until it gets its own branch.
        self->send(RemoveTaxExemptEvent{});
      }
      co_return;
    }
    case Action::autoGratuity:
      co_await changeAutoGratuity(header);
      co_return;
    case Action::logOperations:
      ports->showLog(header.id);
      co_return;
  }
}

// The header is taken by value so that it lives in the coroutine through all its waits. Nothing is
// written until the value, the reason and the right have all been obtained; dismissing either
// dialog ends the change.
QCoro::Task<> VelmarCheckoutController::changeAutoGratuity(DOrder header) {
  QPointer<VelmarCheckoutController> self(this);
  VelmarCheckoutPorts* ports = services_.ports;
  if (!shown_.autoGratuity) co_return;
  const QString hint = json::doubleText(shown_.autoGratuity->value) + QLatin1Char('%');
  const std::optional<VelmarCheckoutPorts::GratuityValue> value = co_await ports->autoGratuityValue(hint);
  if (!self || !value) co_return;
  const std::optional<QString> reason = co_await ports->autoGratuityReason();
  if (!self || !reason) co_return;
  // The checkout engine applies the change only for the right of changing
  // the gratuity: without it no change row is written for a change that
  // would never be applied.
  if (!self->services_.allows) co_return;
  const bool accepted = co_await self->services_.allows(ApplicationRights::posOrderChangeGratuity);
  if (!self || !accepted) co_return;
  // Finds the first change row not marked deleted, in the state as it is after the dialogs, and
  // passes its id on with the write. Without such a row the id stays empty.
  std::optional<QString> changeRow;
  for (const RTableDetail& detail : self->shown_.rTableDetails) {
    if (detail.key_name == QLatin1String("change_autogratuity_tax") && detail.mark_deleted == QLatin1String("0")) {
      changeRow = detail.id;
      break;
    }
  }
  // The write has to finish before the event goes out, because the event carries only the order id
  // and not the new value. A failed write sends nothing.
  const bool stored = co_await ports->writeAutoGratuityChange(header.id, *reason, *value, changeRow);
  if (!self || !stored) co_return;
  self->send(ApplyChangeAutogratuityEvent{header.id});
}
