/*
 * Backs the small dialogs that ask for a note, a count, a time, a reason or an order type and hand
 * the answer to a callback given at construction. The confirming methods share one order: return
 * if the dialog is no longer open, check the input where there is a check, copy the callback,
 * close, then call the copy. Input that is refused or missing leaves the dialog open. The two
 * pickers keep their rows in list models and write the full set back on a pick.
 */
#include "display/order/order_line_dialogs.h"

#include <cmath>

#include "core/l10n/app_localizations.h"
#include "display/order/order_line_rules.h"
#include "domain/order/order_operations.h"
#include "ui_kit/dialogs/reason_picker_state.h"

OrderLineNoteDialog::OrderLineNoteDialog(QString startText, std::function<void(QString)> saved, QObject* parent)
    : KitOverlayDialog(parent), startText_(std::move(startText)), saved_(std::move(saved)) {}

QUrl OrderLineNoteDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/velmar/OrderLineNotePanel.qml"));
}

void OrderLineNoteDialog::save(const QString& note) {
  if (!isOpen()) return;
  // The copy lets the call below run without reading a member after close().
  const std::function<void(QString)> saved = saved_;
  close();
  if (saved) saved(note.trimmed());
}

OrderVoidCountDialog::OrderVoidCountDialog(double quantity, std::function<void(int)> entered, QObject* parent)
    : KitOverlayDialog(parent), quantity_(quantity), entered_(std::move(entered)) {}

QUrl OrderVoidCountDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/velmar/OrderItemActionsVoid.qml"));
}

QString OrderVoidCountDialog::label() const {
  return AppLocalizations::instance().text(u"orderOrderScreenOrderItemNumber");
}

void OrderVoidCountDialog::enter(const QString& text) {
  if (!isOpen()) return;
  // The rule returns a text key when it refuses the count. The message is shown and the dialog
  // stays open for another try.
  if (const std::optional<QString> refused = OrderLineRules::voidCountError(text, quantity_)) {
    error_ = AppLocalizations::instance().text(*refused);
    emit changed();
    return;
  }
  const std::function<void(int)> entered = entered_;
  close();
  // Rounds to the nearest whole number, where a bare cast would cut the fraction off.
  if (entered) entered(static_cast<int>(std::lround(text.trimmed().toDouble())));
}

OrderHoldTimeDialog::OrderHoldTimeDialog(std::function<void(QString)> set, QObject* parent)
    : KitOverlayDialog(parent), set_(std::move(set)) {}

QUrl OrderHoldTimeDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/velmar/OrderHoldTimePanel.qml"));
}

void OrderHoldTimeDialog::set(const QString& text) {
  if (!isOpen()) return;
  // The local hides the method of the same name, so the last line runs the callback and does not
  // call this method again. The text is passed on as typed, without trimming.
  const std::function<void(QString)> set = set_;
  close();
  if (set) set(text);
}

OrderReasonDialog::OrderReasonDialog(ReasonType kind, QString title, const std::vector<SNote>& notes,
                                     std::function<void(QString)> chosen, QObject* parent)
    : KitOverlayDialog(parent), title_(std::move(title)), chosen_(std::move(chosen)) {
  const QString category = ReasonPickerState::reasonCode(kind);
  std::vector<OrderChoiceRow> rows;
  for (const SNote& note : notes) {
    // Only notes filed under this kind's code become rows, in the order given.
    if (note.itemid == category) rows.push_back({note.name, false});
  }
  // The last entry asks for an own reason; alone, the picker asks at once.
  ownReasonName_ = AppLocalizations::instance().text(u"kitDialogsYourReason");
  ownReason_ = rows.empty();
  rows.push_back({ownReasonName_, false});
  reasons_.setRecords(std::move(rows));
}

QUrl OrderReasonDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/velmar/VelmarOrderReasonPicker.qml"));
}

void OrderReasonDialog::pick(int row) {
  std::vector<OrderChoiceRow> rows = reasons_.records();
  if (!isOpen() || ownReason_ || row < 0 || row >= static_cast<int>(rows.size())) return;
  // The own-reason entry is the last row: with two notes the rows are 0 and 1, and 2 is the own
  // reason.
  const bool own = row == static_cast<int>(rows.size()) - 1;
  // The own-reason row is not marked as selected, since add() would otherwise hand over its label
  // as the reason.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].selected = !own && static_cast<int>(i) == row;
  reasons_.updateRecords(std::move(rows));
  // Picking a listed reason drops a typed one; picking "Your reason" drops
  // the pick and keeps the field for good.
  typed_.clear();
  emit typedCleared();
  if (own) ownReason_ = true;
  emit changed();
}

// Stores the text without the forbidden characters and returns the same text, so the field and
// typed_ agree.
QString OrderReasonDialog::formatTyped(const QString&, int, int, const QString& newText) {
  typed_ = ReasonPickerState::withoutForbidden(newText);
  return typed_;
}

void OrderReasonDialog::add() {
  if (!isOpen()) return;
  // Typed text wins over a picked row. Text of spaces alone counts as empty, and with no pick
  // either the dialog stays open.
  QString reason = typed_.trimmed();
  if (reason.isEmpty()) {
    for (const OrderChoiceRow& row : reasons_.records()) {
      if (row.selected) reason = row.name;
    }
  }
  if (reason.isEmpty()) return;
  const std::function<void(QString)> chosen = chosen_;
  close();
  if (chosen) chosen(reason);
}

OrderTypeModalSheet::OrderTypeModalSheet(DOrderType current, std::function<void(DOrderType)> applied, QObject* parent)
    : KitOverlayDialog(parent),
      offered_(OrderLineRules::offeredOrderKinds()),
      chosen_(OrderLineRules::preselectedOrderKind(current)),
      applied_(std::move(applied)) {
  std::vector<OrderChoiceRow> rows;
  for (std::size_t i = 0; i < offered_.size(); ++i) {
    // While chosen_ is empty this comparison is false for each row, so the sheet opens with none
    // marked.
    rows.push_back({OrderOperations::typeName(offered_[i]), chosen_ == static_cast<int>(i)});
  }
  rows_.setRecords(std::move(rows));
}

QUrl OrderTypeModalSheet::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/velmar/OrderTypeSheetPanel.qml"));
}

void OrderTypeModalSheet::pick(int row) {
  // The range check here keeps chosen_ a valid index into offered_, which apply() relies on.
  if (!isOpen() || row < 0 || row >= static_cast<int>(offered_.size())) return;
  chosen_ = row;
  std::vector<OrderChoiceRow> rows = rows_.records();
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].selected = static_cast<int>(i) == row;
  rows_.updateRecords(std::move(rows));
  emit changed();
}

void OrderTypeModalSheet::apply() {
  if (!isOpen() || !chosen_) return;
  const DOrderType kind = offered_[static_cast<std::size_t>(*chosen_)];
  const std::function<void(DOrderType)> applied = applied_;
  close();
  if (applied) applied(kind);
}
