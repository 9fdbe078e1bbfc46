/*
 * Drives the split page: it shows the checks as cards with line lists, turns ticks and drags into
 * moves in VantorSplitChecks, and sends the chosen split to the checkout. After a change refresh()
 * rebuilds the rows from checks_, so the models are never edited on their own. A drag runs from
 * beginDrag() to drop(), dropOnNew() or endDrag(), with dragSource_ holding its check in between.
 * Each way out goes through split() or leave(), and leaving_ lets only the first one through.
 */
#include "display/order/vantor/split/vantor_split_checks_controller.h"

#include <QPointer>

#include <algorithm>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order/order_actions_rules.h"
#include "display/order/vantor/vantor_order_cubit.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

QString vantorSplitText(QStringView key) {
  return AppLocalizations::instance().text(key);
}

// Each row keeps its place in the full check, since hidden lines shift the rows: quantities 0, 2
// and 1 give rows 0 and 1 with positions 1 and 2.
std::vector<VantorSplitLineRow> vantorSplitRows(const VantorSplitChecks& checks,
                                                const std::vector<TOrder>& lines, bool onlyShown) {
  std::vector<VantorSplitLineRow> rows;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const TOrder& line = lines[static_cast<std::size_t>(i)];
    if (onlyShown && line.quantity <= 0) continue;
    rows.push_back({line.name, DecimalExtension::formatQuantityInt(line.quantity), checks.ticked(line), i});
  }
  return rows;
}

}  // namespace

// checks_ is built from state_, so state_ has to be declared before it.
VantorSplitChecksController::VantorSplitChecksController(VantorSplitChecksServices services,
                                                         const OrderLoaded& state, QObject* parent)
    : QObject(parent), s_(std::move(services)), state_(state), checks_(state_, s_.view) {
  refresh();
}

VantorSplitChecksController::~VantorSplitChecksController() = default;

// Made on first use and then kept, so the pointer the page got from linesOf() stays the same
// through every refresh.
RecordListModel<VantorSplitLineRow>& VantorSplitChecksController::modelOf(int number) {
  std::unique_ptr<RecordListModel<VantorSplitLineRow>>& model = lines_[number];
  if (!model) model = std::make_unique<RecordListModel<VantorSplitLineRow>>(this);
  return *model;
}

QAbstractItemModel* VantorSplitChecksController::linesOf(int number) {
  // Without this test modelOf() would create a model for a check that does not exist.
  if (!checks_.checks().count(number)) return nullptr;
  return &modelOf(number);
}

void VantorSplitChecksController::refresh() {
  // Order 120 in three checks reads 120, 120-2 and 120-3; without a number they read 1, 2 and 3.
  const qint64 first = VantorSplitChecks::orderNumber(state_.dOrder);
  std::vector<VantorSplitCardRow> cards;
  for (const auto& [check, lines] : checks_.checks()) {
    // The first check is the order itself; the others carry the order's
    // number and their place, so none reads as the number of another order.
    // An order without a number yet counts its checks from one.
    const QString shown = first <= 0    ? QString::number(check + 1)
                          : check == 0 ? QString::number(first)
                                       : QStringLiteral("%1-%2").arg(first).arg(check + 1);
    cards.push_back({check, AppLocalizations::instance().format(u"vantorSplitCheckHeader",
                                                                {{QStringLiteral("number"), shown}})});
    // The lines are filled before the cards are published below, so a new card finds its lines
    // ready.
    modelOf(check).updateRecords(vantorSplitRows(checks_, lines, true));
  }
  cards_.updateRecords(std::move(cards));
  emit ticksChanged();
}

void VantorSplitChecksController::tick(int number, int row, bool on) {
  const auto check = checks_.checks().find(number);
  if (check == checks_.checks().end() || row < 0) return;
  const std::vector<VantorSplitLineRow>& rows = modelOf(number).records();
  if (row >= static_cast<int>(rows.size())) return;
  // The row counts shown lines only; its stored position leads back to the line in the check.
  checks_.tick(number, check->second[static_cast<std::size_t>(rows[static_cast<std::size_t>(row)].position)],
               on);
  refresh();
}

// False when the check has no ticked line. The source is set even so, which does no harm: a drop
// asks for the ticked lines again.
bool VantorSplitChecksController::beginDrag(int number) {
  dragSource_ = number;
  dragged_.setRecords(vantorSplitRows(checks_, checks_.dragged(number), false));
  emit dragChanged();
  return !dragged_.records().empty();
}

void VantorSplitChecksController::endDrag() {
  dragSource_ = -1;
  // Nothing was carried, so there is no change to announce.
  if (dragged_.records().empty()) return;
  dragged_.setRecords({});
  emit dragChanged();
}

void VantorSplitChecksController::drop(int target) {
  // The move has to come before endDrag(), which resets dragSource_ to -1.
  const bool moved = dragSource_ >= 0 && checks_.drop(dragSource_, target);
  endDrag();
  if (moved) refresh();
}

void VantorSplitChecksController::dropOnNew() {
  const bool made = dragSource_ >= 0 && checks_.dropOnNew(dragSource_).has_value();
  endDrag();
  if (made) refresh();
}

// Moves the ticked lines without a drag; a negative target stands for a new check. The source as
// target is passed over, as it would only reorder the lines.
void VantorSplitChecksController::moveTicked(int target) {
  const int source = checks_.selectingCheck();
  if (checks_.dragged(source).empty()) return;
  const bool moved = target < 0 ? checks_.dropOnNew(source).has_value()
                                : source != target && checks_.drop(source, target);
  if (moved) refresh();
}

// Checks are numbered anew from 1, counting only those with a line of positive quantity. If check
// 0 has lines, check 1 was emptied and check 2 has lines, the lines of 0 go to 1 and those of 2 go
// to 2, with a count of 2.
void VantorSplitChecksController::done() {
  if (leaving_) return;
  std::map<QString, int> checkOf;
  // These point into checks_, which must stay unchanged until they are read below.
  std::vector<const TOrder*> unshown;
  int count = 0;
  for (const auto& [number, lines] : checks_.checks()) {
    const bool shown = std::any_of(lines.begin(), lines.end(), [](const TOrder& line) { return line.quantity > 0; });
    if (shown) ++count;
    for (const TOrder& line : lines) {
      if (shown) checkOf[line.id] = count;
      else unshown.push_back(&line);
    }
  }
  // Lines of no quantity carry no money; they go with the first check.
  for (const TOrder* line : unshown) checkOf[line->id] = 1;
  // One check is the order unsplit.
  if (count < 2) {
    split(SplitCheckEvent{1});
    return;
  }
  // A payment names the check it paid: checks made anew would leave it on
  // lines it did not pay.
  if (OrderActionsRules::hasPayments(state_)) {
    if (s_.notice)
      s_.notice(vantorSplitText(u"vantorSplitChecksTitle"), vantorSplitText(u"vantorSplitPaidOrder"));
    return;
  }
  SplitCheckBySeatEvent byLines{count};
  byLines.checkOfLine = std::move(checkOf);
  split(std::move(byLines));
}

// The common gate of all three splits. A refusal returns before leaving_ is set, so the page stays
// usable.
void VantorSplitChecksController::split(NewOrderCheckoutEvent event) {
  if (leaving_) return;
  // The checkout works on the stored order: lines not saved yet would be
  // split away from it.
  if (state_.isChanged || state_.dOrder.id.isEmpty()) {
    if (s_.notice)
      s_.notice(vantorSplitText(u"vantorSplitChecksTitle"),
                vantorSplitText(u"orderActionsSaveBeforeProcessing"));
    return;
  }
  leaving_ = true;
  checks_.clearTicks();
  // A copy, as the handler may close the page and destroy this controller while it runs.
  const auto toCheckout = s_.toCheckout;
  if (toCheckout) toCheckout(std::move(event));
}

void VantorSplitChecksController::splitEvenly() {
  split(SplitCheckEvent{static_cast<int>(state_.dOrder.guestcount)});
}

void VantorSplitChecksController::splitBySeat() {
  // Unlike done(), this sets no checkOfLine and gives only the number of guests.
  split(SplitCheckBySeatEvent{static_cast<int>(state_.dOrder.guestcount)});
}

void VantorSplitChecksController::leave() {
  if (leaving_) return;
  leaving_ = true;
  checks_.clearTicks();
  const auto back = s_.leave;
  if (back) back();
}

void VantorSplitChecksController::close() {
  if (leaving_) return;
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  // Asks only when a line was moved and there is a host to ask on; otherwise it leaves at once.
  if (!checks_.holdsDistribution() || !host) {
    leave();
    return;
  }
  // The dialog can outlive the page, so its answer goes through a guarded pointer. leave() then
  // tests leaving_ again, in case a split went out meanwhile.
  QPointer<VantorSplitChecksController> self(this);
  host->raise(std::make_shared<KitConfirmDialog>(
      vantorSplitText(u"vantorSplitChecksTitle"), vantorSplitText(u"vantorSplitDropChecks"),
      vantorSplitText(u"vantorSplitDropChecksConfirm"), vantorSplitText(u"buttonCancel"), [self] {
        if (self) self->leave();
      }));
}
