/*
 * Joins the user's choices on the refund page (counts per line, payment type, open dialog) with
 * the shared bloc's state, and turns both into list rows and texts for QML. Calls that change a
 * choice end in publish(), which rebuilds the lists before it emits stateChanged, so a handler of
 * that signal finds them up to date. Loading, refunding and closing the page go to the bloc as
 * events, and what comes of them is read back from its state. Until that state holds an updated
 * order there are no lines to count or refund.
 */
#include "display/checkout/part_refund_controller.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"

// The base class is initialised first and reads *bloc before the pointer is moved into bloc_.
PartRefundController::PartRefundController(std::shared_ptr<PartRefundBloc> bloc, AOrder order, QObject* parent)
    : BlocController(*bloc, parent), bloc_(std::move(bloc)), order_(std::move(order)) {
  refresh();
}

// The flag drops before the events go out, so an onScreen() from confirm() that is asked from here
// on answers false.
PartRefundController::~PartRefundController() {
  *shown_ = false;
  // Sent ahead of the reset, because pendingRefundId is part of the state that the reset takes
  // back to initial.
  bloc_->add(PartRefundTerminalDone{});
  bloc_->add(PartRefundReset{});
}

PartRefundController::Status PartRefundController::status() const {
  switch (bloc_->state().status) {
    case PartRefundBlocStatus::loading:
      return Loading;
    case PartRefundBlocStatus::completed:
      return Completed;
    case PartRefundBlocStatus::error:
      return Failed;
    case PartRefundBlocStatus::initial:
      break;
  }
  return Initial;
}

// Returns copies of sold lines and modifiers alike, so callers that want top-level lines must
// check parentid themselves.
std::vector<TOrder> PartRefundController::refundable() const {
  std::vector<TOrder> lines;
  if (!bloc_->state().updatedOrder) return lines;
  for (const TOrder& line : bloc_->state().updatedOrder->tOrders)
    if (line.quantity > 0) lines.push_back(line);
  return lines;
}

// An empty list counts as "nothing" only once loading has completed; before that it just means the
// lines are not there yet.
bool PartRefundController::nothingToRefund() const {
  return bloc_->state().status == PartRefundBlocStatus::completed && refundable().empty();
}

// -1 means the line was never touched, while 0 means it was raised and lowered again. Callers
// clamp with max(count, 0) where the two are the same to them.
int PartRefundController::countOf(const QString& lineId) const {
  for (const auto& [id, count] : selection_)
    if (id == lineId) return count;
  return -1;
}

void PartRefundController::refresh() {
  std::vector<RefundLineRow> rows = rowsNow();
  // A reset rebuilds every delegate: only a real change is worth one.
  if (rows != rows_.records()) rows_.setRecords(std::move(rows));
  std::vector<RefundTypeRow> types = paymentTypesNow();
  if (types != paymentTypes_.records()) paymentTypes_.setRecords(std::move(types));
}

void PartRefundController::publish() {
  refresh();
  emit stateChanged();
}

std::vector<RefundLineRow> PartRefundController::rowsNow() const {
  std::vector<RefundLineRow> list;
  for (const TOrder& line : refundable()) {
    // Modifiers get no row of their own; their price is added to the parent's row below.
    if (line.parentid != QStringLiteral("0")) continue;
    QString title = DecimalExtension::formatQuantityInt(line.quantity) + QStringLiteral("* ") + line.name;
    if (!line.note.isEmpty()) title += QStringLiteral(" (") + line.note + QLatin1Char(')');
    const int count = countOf(line.id);
    // The line goes back with its modifiers, so its price is shown with them.
    double price = line.salesum;
    // A line of 10.00 with modifiers of 1.50 and 0.50 is priced 12.00. A modifier with no quantity
    // left is not in refundable() and adds nothing.
    for (const TOrder& modifier : refundable())
      if (modifier.parentid == line.id) price += modifier.salesum;
    list.push_back({line.id, title, QString::number(std::max(count, 0)), DecimalExtension::correctWithMark(price)});
  }
  return list;
}

// Keeps one entry per line id. An entry lowered to 0 stays in the list, so refundTapped() looks
// for a count above 0 and not for a non-empty selection.
void PartRefundController::setCount(const QString& lineId, int count) {
  for (auto& entry : selection_) {
    if (entry.first == lineId) {
      entry.second = count;
      publish();
      return;
    }
  }
  selection_.emplace_back(lineId, count);
  publish();
}

void PartRefundController::load() { bloc_->add(PartRefundLoad{order_}); }

void PartRefundController::plus(const QString& lineId) {
  for (const TOrder& line : refundable()) {
    if (line.id != lineId) continue;
    const int next = std::max(countOf(lineId), 0) + 1;
    // The quantity can be fractional: with 2.5 sold the count stops at 2, since 3 <= 2.5 fails.
    if (next <= line.quantity) setCount(lineId, next);
    return;
  }
}

void PartRefundController::minus(const QString& lineId) {
  const int count = countOf(lineId);
  if (count >= 1) setCount(lineId, count - 1);
}

void PartRefundController::setSelectAll(bool on) {
  selectAll_ = on;
  selection_.clear();
  if (on) {
    // Replaces counts set by hand. The fraction is cut off, so 2.7 selects 2 and 0.5 selects 0.
    for (const TOrder& line : refundable()) selection_.emplace_back(line.id, static_cast<int>(std::trunc(line.quantity)));
  }
  publish();
}

std::vector<PartRefundController::Refundable> PartRefundController::sortedPayments() const {
  const std::vector<TOrderPriceType>& stored =
      bloc_->state().updatedOrder ? bloc_->state().updatedOrder->tOrderPriceTypes : order_.tOrderPriceTypes;
  // Each sale at what is left of it once its voids and refunds are netted.
  std::vector<Refundable> rows;
  for (const TOrderPriceType& sale : stored) {
    // Rows of zero, negative or missing sum are not sales; the negative ones are subtracted from
    // their sale below.
    if (sale.sum.value_or(0) <= 0) continue;
    double left = sale.sum.value_or(0);
    // Voids and refunds point to their sale through parentid. A sale of 50 with rows of -20 and -5
    // has 25 left; a sale without an id keeps its full sum.
    for (const TOrderPriceType& row : stored)
      if (sale.id && row.parentid == sale.id && row.sum.value_or(0) < 0) left += *row.sum;
    left = DecimalExtension::correct(left);
    if (left > 0) rows.push_back({sale.pricetypeid.value_or(QString()), left});
  }
  // Largest remainder first, which refundTapped() relies on when it takes front(). Equal
  // remainders keep their stored order.
  std::stable_sort(rows.begin(), rows.end(), [](const Refundable& a, const Refundable& b) { return a.left > b.left; });
  return rows;
}

void PartRefundController::refundTapped() {
  const bool chosen = std::any_of(selection_.begin(), selection_.end(), [](const auto& e) { return e.second > 0; });
  const std::vector<Refundable> payments = sortedPayments();
  if (!chosen || payments.empty()) return;
  // Cleared first, so a payment whose type is not in the loaded list leaves nothing chosen, and
  // confirm() then does nothing until a type is picked.
  chosen_.reset();
  for (const STypesPayment& type : bloc_->state().payments)
    if (payments.front().typeId == type.id) chosen_ = type;
  dialogOpen_ = true;
  publish();
}

QString PartRefundController::dialogTitle() const {
  QStringList paid;
  for (const Refundable& row : sortedPayments()) {
    QString name;
    for (const STypesPayment& type : bloc_->state().payments)
      if (row.typeId == type.id) name = type.name;
    paid << name + QStringLiteral(": ") + DecimalExtension::correctWithMark(row.left);
  }
  AppLocalizations& l10n = AppLocalizations::instance();
  const QString number = l10n.format(u"checkoutScreensRefundOrderNumber",
                                     {{QStringLiteral("number"), order_.dOrder.idout.value_or(QString())}});
  return number + QLatin1Char(' ') + l10n.text(u"checkoutScreensWillBePaidBy") + QLatin1Char('\n') +
         paid.join(QStringLiteral(", "));
}

std::vector<RefundTypeRow> PartRefundController::paymentTypesNow() const {
  std::vector<RefundTypeRow> types;
  for (const STypesPayment& type : bloc_->state().payments)
    types.push_back({type.name, chosen_ && chosen_->id == type.id});
  return types;
}

// The index is a position in the state's payments, which paymentTypesNow() lists in the same order
// without skipping any.
void PartRefundController::choosePaymentType(int index) {
  const auto& types = bloc_->state().payments;
  if (index < 0 || index >= static_cast<int>(types.size())) return;
  chosen_ = types[static_cast<size_t>(index)];
  publish();
}

void PartRefundController::confirm() {
  if (!chosen_) return;
  dialogOpen_ = false;
  // The event may outlive this controller, so it holds a weak pointer to the flag instead of
  // `this`. Once the controller is destroyed the lock fails and the answer is false.
  std::weak_ptr<bool> shown = shown_;
  PartRefundInitRefund event{selection_, order_, [shown] {
                               const auto flag = shown.lock();
                               return flag && *flag;
                             },
                             *chosen_};
  bloc_->add(std::move(event));
  publish();
}

void PartRefundController::dismiss() {
  dialogOpen_ = false;
  publish();
}
