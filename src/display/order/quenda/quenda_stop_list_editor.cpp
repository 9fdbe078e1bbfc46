/*
 * Edits the countable switch and the portion count of a menu item as text, and turns the result
 * into one event for the order engine. The dialog passes each key to its `QuendaStopListEditor`
 * and then emits `changed()`, on which the view reads quantity, switch and button states again.
 * Nothing leaves the editor until `apply()`, which asks `applied()` for the event, closes the
 * dialog and then sends it.
 */
#include "display/order/quenda/quenda_stop_list_editor.h"

#include "display/order/order_logging.h"

namespace {

// None for an empty text and for digits beyond the range of int, so callers must handle both as
// "no number".
std::optional<int> stopListWhole(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

// A sign or a point is dropped, not rejected: "-5" becomes "5" and "1.5" becomes "15".
QString stopListDigits(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  }
  return digits;
}

}  // namespace

QuendaStopListEditor::QuendaStopListEditor(SItem item, bool countable)
    : item_(std::move(item)), initialCountable_(countable), countable_(countable) {
  if (countable) quantity_ = QString::number(item_.stock_quantity.value_or(0));
}

bool QuendaStopListEditor::minusGreyed() const {
  const std::optional<int> value = stopListWhole(quantity_);
  return !value || *value < 1;
}

void QuendaStopListEditor::type(const QString& text) {
  // While the item is not countable the quantity text stays empty, so typing, plus and minus do
  // nothing.
  if (!countable_) return;
  quantity_ = stopListDigits(text);
  quantityChanged();
}

void QuendaStopListEditor::plus() {
  if (!countable_) return;
  const std::optional<int> value = stopListWhole(quantity_);
  // A text that is no number starts again at 1 here, and at 0 in `minus()`.
  quantity_ = value ? QString::number(*value + 1) : QStringLiteral("1");
  quantityChanged();
}

void QuendaStopListEditor::minus() {
  if (!countable_) return;
  const std::optional<int> value = stopListWhole(quantity_);
  quantity_ = value ? QString::number(std::max(0, *value - 1)) : QStringLiteral("0");
  quantityChanged();
}

void QuendaStopListEditor::setCountable(bool on) {
  countable_ = on;
  // Switching on starts from the item's stock, or from 1 when it has none; switching off empties
  // the text. Text typed earlier is lost either way.
  quantity_ = on ? QString::number(item_.stock_quantity.value_or(1)) : QString();
  changed_ = countable_ != initialCountable_;
}

void QuendaStopListEditor::quantityChanged() {
  // An item without a stock quantity differs from every text.
  changed_ = !item_.stock_quantity || quantity_ != QString::number(*item_.stock_quantity);
}

std::optional<OrderSItemAndStopListChanged> QuendaStopListEditor::applied() const {
  if (!changed_) return std::nullopt;
  OrderSItemAndStopListChanged event;
  // The item goes out as it came in; the new count travels in `stockQuantity`, which is not filled
  // for an uncountable item or an empty text.
  event.item = item_;
  if (countable_ && !quantity_.isEmpty()) event.stockQuantity = stopListWhole(quantity_);
  event.stopListId = item_.s_stop_list_id;
  event.pictureStatus = 0;
  return event;
}

QuendaStopListDialog::QuendaStopListDialog(SItem item, bool countable, QString priceText,
                                           std::function<void(OrderSItemAndStopListChanged)> apply,
                                           QObject* parent)
    : KitOverlayDialog(parent),
      editor_(item, countable),
      title_(item.name + QLatin1Char(' ') + priceText),
      picture_(item.picture.value_or(QString())),
      apply_(std::move(apply)) {}

QUrl QuendaStopListDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/quenda/QuendaStopListOverlay.qml"));
}

void QuendaStopListDialog::type(const QString& text) {
  editor_.type(text);
  emit changed();
}

void QuendaStopListDialog::plus() {
  editor_.plus();
  emit changed();
}

void QuendaStopListDialog::minus() {
  editor_.minus();
  emit changed();
}

void QuendaStopListDialog::setCountable(bool on) {
  editor_.setCountable(on);
  emit changed();
}

void QuendaStopListDialog::apply() {
  if (!isOpen()) return;
  std::optional<OrderSItemAndStopListChanged> event = editor_.applied();
  // With nothing changed the dialog stays open.
  if (!event) return;
  // Callback and event are both taken out before `close()`, so sending reads no member of the
  // closed dialog.
  const auto send = apply_;
  close();
  if (send) send(std::move(*event));
}

bool openQuendaStopList(const KitDialogHostLookup& host, SItem item, bool countable, QString priceText,
                        std::function<void(OrderSItemAndStopListChanged)> apply) {
  // An empty lookup counts as no host; the dialog is then dropped and `apply` never runs.
  KitDialogHost* shown = host ? host() : nullptr;
  auto dialog = std::make_shared<QuendaStopListDialog>(std::move(item), countable, std::move(priceText),
                                                       std::move(apply));
  if (shown && shown->raise(dialog)) return true;
  qCWarning(lcDisplayOrder) << "no window for the stop-list editor";
  return false;
}
