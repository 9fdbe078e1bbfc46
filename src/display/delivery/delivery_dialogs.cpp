/*
 * Two dialogs that ask for something before a stage change: the cooking minutes, or a note. Each
 * hands its answer to the callback given at construction and then closes, and ignores input while
 * it is not open. The minutes come from a preset cell or from typed text, never both, as choosing
 * one clears the other.
 */
#include "display/delivery/delivery_dialogs.h"

#include "core/l10n/app_localizations.h"

DeliveryCookingTimeDialog::DeliveryCookingTimeDialog(QString orderId, const std::vector<int>& delays,
                                                     std::function<void(QString, QString)> send,
                                                     QObject* parent)
    : KitOverlayDialog(parent), orderId_(std::move(orderId)), delays_(delays), send_(std::move(send)) {
  redraw();
}

// Only the digits 0 to 9 pass, so "+5" and "1.5" are refused. " 045 " gives 45, "0" is too small,
// and "1000" already fails on length, which also keeps toInt() from overflowing.
std::optional<int> DeliveryCookingTimeDialog::typedMinutes(const QString& text) {
  const QString typed = text.trimmed();
  if (typed.isEmpty() || typed.size() > 3) return std::nullopt;
  for (const QChar c : typed)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  const int minutes = typed.toInt();
  if (minutes < 1 || minutes > kMaxMinutes) return std::nullopt;
  return minutes;
}

QUrl DeliveryCookingTimeDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Delivery/DeliveryCookingView.qml"));
}

// Rebuilds all cells, since the chosen mark is part of each row.
void DeliveryCookingTimeDialog::redraw() {
  std::vector<DeliveryCookingCell> rows;
  rows.reserve(delays_.size());
  for (size_t i = 0; i < delays_.size(); ++i)
    rows.push_back({QString::number(delays_[i]), chosen_ && *chosen_ == static_cast<int>(i)});
  cells_.updateRecords(std::move(rows));
  Q_EMIT changed();
}

void DeliveryCookingTimeDialog::chooseCell(int cell) {
  if (!isOpen() || cell < 0 || cell >= static_cast<int>(delays_.size())) return;
  chosen_ = cell;
  custom_.clear();
  message_.clear();
  redraw();
}

void DeliveryCookingTimeDialog::editCustom(const QString& text) {
  // Text equal to what is held is ignored, so an echo from the field clears neither the message
  // nor the choice.
  if (!isOpen() || text == custom_) return;
  custom_ = text;
  message_.clear();
  if (!custom_.isEmpty()) chosen_.reset();
  redraw();
}

// A chosen cell wins over typed text. With neither, or only blanks, the dialog stays open and
// nothing is sent.
void DeliveryCookingTimeDialog::save() {
  if (!isOpen()) return;
  QString minutes;
  if (chosen_) {
    minutes = QString::number(delays_[static_cast<size_t>(*chosen_)]);
  } else if (!custom_.trimmed().isEmpty()) {
    const std::optional<int> typed = typedMinutes(custom_);
    if (!typed) {
      // The dialog stays open with the message, and the typed text is kept for correction.
      message_ = AppLocalizations::instance().text(u"deliverySortMinutesRange");
      Q_EMIT changed();
      return;
    }
    minutes = QString::number(*typed);
  } else {
    return;
  }
  if (send_) send_(orderId_, minutes);
  close();
}

DeliveryNoteDialog::DeliveryNoteDialog(std::function<void(QString)> apply, QObject* parent)
    : KitOverlayDialog(parent), apply_(std::move(apply)) {}

QUrl DeliveryNoteDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Delivery/DeliveryNoteView.qml"));
}

// An empty note is passed on as it is.
void DeliveryNoteDialog::apply(const QString& note) {
  if (!isOpen()) return;
  if (apply_) apply_(note);
  close();
}
