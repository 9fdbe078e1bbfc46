/*
 * Backs the order screen's modal dialogs for discounts, number entry, employee choice and line
 * picking, each drawn by the QML view that source() names. The list dialogs replace their rows as
 * a whole, and the view refers back to a row by its index. Discount rules live in state_ and
 * employee changes in the picker bloc; the dialogs pass taps on and react to the step or state
 * that comes back. Callbacks given at construction carry the results out.
 */
#include "display/order/order_actions_dialogs.h"

#include "core/async/guarded.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order/order_line_dialogs.h"
#include "display/order/order_logging.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

QString orderActionsDialogText(const char16_t* key) { return AppLocalizations::instance().text(key); }

QUrl orderActionsDialogView(const char* file) {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/velmar/") + QLatin1String(file));
}

// An amount as money text, a percent as its number and "%"; a text that is
// not a number counts 0.
QString orderDiscountCaption(const SDiscount& discount) {
  // A usesumdiscount of "1" picks the amount, anything else the percent. A percentvalue of " 12.50
  // " becomes "12.5%" and "abc" becomes "0%".
  if (discount.usesumdiscount == QLatin1String("1"))
    return DecimalExtension::correctWithMark(json::toDouble(discount.sumvalue.trimmed(), 0));
  return QString::number(json::toDouble(discount.percentvalue.trimmed(), 0)) + QLatin1Char('%');
}

}  // namespace

// --- discounts ---

OrderDiscountsDialog::OrderDiscountsDialog(QString title, OrderDiscountsState::Setup setup, QString currencySymbol,
                                           Actions actions, std::shared_ptr<OrderReasonsWriter> reasons,
                                           QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      currency_(std::move(currencySymbol)),
      offered_(setup.offered),
      actions_(std::move(actions)),
      state_(std::move(setup), actions_.apply, std::move(reasons)) {
  // Members initialise in the order the class declares them, not as listed here: offered_ has to
  // copy from setup before state_ takes it by move, and actions_ must be ready before state_ reads
  // its apply.
  refreshRows();
}

QUrl OrderDiscountsDialog::source() const { return orderActionsDialogView("VelmarOrderDiscountsDialog.qml"); }

// Rows keep the order of offered_, which tapPreset relies on to turn an index back into a
// discount. The selected mark is worked out here from state_ by id, so a change of selection shows
// only after this has run.
void OrderDiscountsDialog::refreshRows() {
  std::vector<OrderDiscountRow> rows;
  rows.reserve(offered_.size());
  for (const SDiscount& discount : offered_) {
    rows.push_back({discount.name, orderDiscountCaption(discount),
                    discount.usesumdiscount == QLatin1String("1"),
                    state_.selected() && state_.selected()->id == discount.id});
  }
  rows_.setRecords(std::move(rows));
  emit changed();
}

void OrderDiscountsDialog::tapCustom() {
  state_.tapCustomTile();
  refreshRows();
}

void OrderDiscountsDialog::tapPreset(int index) {
  if (index < 0 || index >= static_cast<int>(offered_.size())) return;
  state_.tapDiscount(offered_[static_cast<size_t>(index)]);
  refreshRows();
}

void OrderDiscountsDialog::setPercent(bool percent) {
  state_.chooseType(percent ? DiscountType::percent : DiscountType::cash);
  refreshRows();
}

// Returns the text the field should hold: the new one if state_ accepts it, else the old one,
// which undoes the edit. The two numbers are not used.
QString OrderDiscountsDialog::formatTyped(const QString& oldText, int, int, const QString& newText) {
  if (!state_.typeCustomValue(newText)) return oldText;
  return newText;
}

void OrderDiscountsDialog::apply() {
  if (busy_ || !isOpen()) return;
  // The task may run after the dialog is destroyed, so it holds a weak pointer to alive_ and looks
  // at it before touching this.
  spawnGuarded([this, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
    if (alive.expired()) co_return;
    co_await run(state_.apply());
  }, lcDisplayOrder(), QStringLiteral("VelmarOrderDiscountsDialog"), QStringLiteral("apply"));
}

// Runs a step for both apply() and the reason callback. busy_ blocks a second apply() meanwhile;
// alive is a local copy, since after the wait even reading a member requires the dialog to exist.
QCoro::Task<> OrderDiscountsDialog::run(QCoro::Task<OrderDiscountsState::Step> step) {
  std::weak_ptr<bool> alive = alive_;
  busy_ = true;
  const OrderDiscountsState::Step done = co_await std::move(step);
  if (alive.expired()) co_return;
  busy_ = false;
  emit changed();
  switch (done) {
    case OrderDiscountsState::Step::askReason: askReason(); break;
    case OrderDiscountsState::Step::applied: close(); break;
    default: break;
  }
}

void OrderDiscountsDialog::askReason() {
  KitDialogHost* host = actions_.dialogHost ? actions_.dialogHost() : nullptr;
  if (!host) return;
  std::weak_ptr<bool> alive = alive_;
  // The reason arrives through a callback that can outlast this dialog, hence the alive check both
  // there and in the task. run() then handles the new step, so an applied one closes this dialog.
  host->raise(std::make_shared<OrderLineNoteDialog>(QString(), [this, alive](QString reason) {
    if (alive.expired()) return;
    spawnGuarded([this, alive, reason]() -> QCoro::Task<> {
      if (alive.expired()) co_return;
      co_await run(state_.applyWithReason(reason));
    }, lcDisplayOrder(), QStringLiteral("VelmarOrderDiscountsDialog"), QStringLiteral("reason"));
  }));
}

void OrderDiscountsDialog::remove() {
  if (!isOpen()) return;
  KitDialogHost* host = actions_.dialogHost ? actions_.dialogHost() : nullptr;
  auto question = std::make_shared<KitConfirmDialog>(
      orderActionsDialogText(u"orderOrderScreenRemoveDisWarning"), QString(),
      orderActionsDialogText(u"orderListHintsApply"), orderActionsDialogText(u"orderListHintsCancel"),
      actions_.remove);
  // Accepted or not, the discounts dialog goes with the question.
  std::weak_ptr<bool> alive = alive_;
  // Connected before the question is raised, so its closing cannot be missed. With no host, or a
  // refused raise, this dialog closes without the question having been put.
  connect(question.get(), &KitOverlayDialog::closed, this, [this, alive] {
    if (!alive.expired()) close();
  });
  if (!host || !host->raise(question)) close();
}

// --- calculator ---

OrderCalculatorDialog::OrderCalculatorDialog(QString title, QString start, bool percentSwitch,
                                             std::function<void(QString, bool)> entered, QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      start_(std::move(start)),
      percentSwitch_(percentSwitch),
      entered_(std::move(entered)) {}

QUrl OrderCalculatorDialog::source() const { return orderActionsDialogView("OrderCalculatorPanel.qml"); }

void OrderCalculatorDialog::enter(const QString& text, bool percent) {
  if (!isOpen()) return;
  // Blank input is ignored, so entered_ receives at least one character: " 15 " arrives as "15".
  if (text.trimmed().isEmpty()) return;
  // The next dialog (the reason picker) opens over this one, which stays
  // until the whole step is done.
  if (entered_) entered_(text.trimmed(), percent);
}

// --- waiter picker ---

EmployeePickerSheet::EmployeePickerSheet(std::shared_ptr<EmployeePickerBloc> picker, DOrder order,
                                         bool isTableService, Actions actions, QObject* parent)
    : EmployeePickerSheet(std::move(picker), std::move(order), isTableService, std::move(actions), true,
                          parent) {}

EmployeePickerSheet::EmployeePickerSheet(std::shared_ptr<EmployeePickerBloc> picker, DOrder order,
                                         bool isTableService, Actions actions, bool marksBreaks,
                                         QObject* parent)
    : KitOverlayDialog(parent),
      marksBreaks_(marksBreaks),
      picker_(std::move(picker)),
      order_(std::move(order)),
      actions_(std::move(actions)) {
  // Without a picker the sheet stays in loading() and ignores taps and apply. Otherwise it
  // subscribes before adding the load event, so no state that follows the load is missed.
  if (!picker_) return;
  states_ = picker_->onState([this](const EmployeePickerState& state) { show(state); });
  picker_->add(OrderEmployeePickerLoad{order_.employeeid, isTableService});
}

QUrl EmployeePickerSheet::source() const { return orderActionsDialogView("EmployeePickerModalSheet.qml"); }

YorvEmployeePickerDialog::YorvEmployeePickerDialog(std::shared_ptr<EmployeePickerBloc> picker, DOrder order,
                                                   const QString& tableName, Actions actions, QObject* parent)
    : EmployeePickerSheet(std::move(picker), std::move(order), false, std::move(actions), false, parent),
      transferText_(AppLocalizations::instance().format(u"yorvEmployeePickerTransfer",
                                                        {{QStringLiteral("table"), tableName}})) {}

QUrl YorvEmployeePickerDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/dravon/YorvChangeEmployeeDialog.qml"));
}

// A null picker and the initial status count as loading too, which keeps apply() blocked until the
// bloc has answered.
bool EmployeePickerSheet::loading() const {
  return !picker_ || picker_->state().status == EmployeePickerBlocStatus::loading ||
         picker_->state().status == EmployeePickerBlocStatus::initial;
}

void EmployeePickerSheet::show(const EmployeePickerState& state) {
  std::vector<EmployeePickerRow> rows;
  rows.reserve(state.clockTime.size());
  for (const ClockTimeEmployee& entry : state.clockTime) {
    QString name = entry.employee.fio;
    if (marksBreaks_ && entry.status == ClockTimeStatus::breakIn)
      name += orderActionsDialogText(u"employeePickerBreakIn");
    rows.push_back({entry.employee.id, name, entry.employee.id == state.selectedEmployeeId});
  }
  if (state.status != EmployeePickerBlocStatus::loading) rows_.setRecords(std::move(rows));
  emit changed();
  // applying_ tells the answer to apply() from states caused by loading or tapping; without it a
  // completed load could close the sheet. The first state that is not loading ends the wait:
  // failure shows its error and keeps the sheet open for another try, completed closes it.
  if (!applying_ || state.status == EmployeePickerBlocStatus::loading) return;
  applying_ = false;
  if (state.status == EmployeePickerBlocStatus::failure) {
    if (actions_.showError) actions_.showError(state.error.value_or(QString()));
    return;
  }
  if (state.status != EmployeePickerBlocStatus::completed) return;
  close();
  if (actions_.changed) actions_.changed();
}

void EmployeePickerSheet::tap(int index) {
  if (!picker_ || applying_ || index < 0 || index >= static_cast<int>(rows_.records().size())) return;
  // The tap marks nothing itself: the chosen id goes to the bloc, and the mark moves when show()
  // gets a new selectedEmployeeId.
  picker_->add(OrderEmployeePickerSelectEmployee{rows_.records()[static_cast<size_t>(index)].id});
}

void EmployeePickerSheet::apply() {
  if (!picker_ || applying_ || !isOpen() || loading()) return;
  // Set before the event is added, so show() recognises the answer however soon it comes.
  applying_ = true;
  picker_->add(OrderEmployeePickerChangeEmployee{order_});
}

// --- move ---

OrderMoveSheet::OrderMoveSheet(std::vector<TOrder> candidates, std::function<void(std::set<QString>)> applied,
                               QObject* parent)
    : KitOverlayDialog(parent), candidates_(std::move(candidates)), applied_(std::move(applied)) {
  // Built in the order of candidates_, because apply() pairs row and candidate by index; toggle()
  // flips a mark without reordering.
  std::vector<OrderMoveRow> rows;
  for (const TOrder& line : candidates_) rows.push_back({line.name, json::doubleText(line.quantity), false});
  rows_.setRecords(std::move(rows));
}

QUrl OrderMoveSheet::source() const { return orderActionsDialogView("VelmarOrderMoveSheet.qml"); }

bool OrderMoveSheet::anyPicked() const {
  for (const OrderMoveRow& row : rows_.records())
    if (row.picked) return true;
  return false;
}

void OrderMoveSheet::toggle(int index) {
  if (index < 0 || index >= static_cast<int>(rows_.records().size())) return;
  std::vector<OrderMoveRow> rows = rows_.records();
  rows[static_cast<size_t>(index)].picked = !rows[static_cast<size_t>(index)].picked;
  rows_.setRecords(std::move(rows));
  emit changed();
}

void OrderMoveSheet::apply() {
  if (!isOpen()) return;
  // With candidates a, b and c and marks on the first and last, the set holds a and c. applied_
  // runs after close(), so a dialog it opens does not meet this sheet still open; with nothing
  // marked the sheet just closes.
  std::set<QString> picked;
  for (size_t i = 0; i < candidates_.size(); ++i)
    if (rows_.records()[i].picked) picked.insert(candidates_[i].id);
  close();
  if (!picked.empty() && applied_) applied_(std::move(picked));
}
