/*
 * Holds the range being chosen in its wheels and hands it to the caller's actions on Apply, or
 * asks for a reset. The constructor fills the wheels and forwards their changes as its own
 * changed(), which makes QML read fromText() and toText() again.
 */
#include "display/reports/quenda_eod/date_time_range/quenda_eod_range_dialog.h"

#include "core/formats/icu_date_format.h"

QuendaEodRangeDialog::QuendaEodRangeDialog(QDateTime from, QDateTime to, bool portrait, QString timePattern,
                                           QString datePattern, QString locale, Actions actions, QObject* parent)
    : KitOverlayDialog(parent),
      portrait_(portrait),
      timePattern_(timePattern.isEmpty() ? QStringLiteral("hh:mm a") : std::move(timePattern)),
      datePattern_(std::move(datePattern)),
      locale_(std::move(locale)),
      actions_(std::move(actions)) {
  // Twelve-hour wheels with AM and PM, whatever the terminal's clock.
  wheels_.setTimeFormat(QStringLiteral("hh:mm a"));
  wheels_.setDateFormat(datePattern_);
  wheels_.setMode(2);
  // Range and formats are set before the connection below, so the set-up itself raises no
  // changed() from the dialog.
  wheels_.setFrom(from);
  wheels_.setTo(to);
  connect(&wheels_, &DateTimeRangePicker::changed, this, &QuendaEodRangeDialog::changed);
}

QUrl QuendaEodRangeDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Reports/quenda_eod/date_time_range/QuendaEodRangeDialogView.qml"));
}

void QuendaEodRangeDialog::setStartMarked(bool marked) {
  // An unchanged value emits nothing, which keeps a two-way QML binding from going round in
  // circles.
  if (marked == startMarked_) return;
  startMarked_ = marked;
  emit changed();
}

// Time first, then date: with "hh:mm a" and "MM/dd/yyyy" in English, half past two on 15 March
// 2025 reads "02:30 PM 03/15/2025".
QString QuendaEodRangeDialog::moment(const QDateTime& at) const {
  return IcuDateFormat(timePattern_, locale_).format(at) + QLatin1Char(' ') +
         IcuDateFormat(datePattern_, locale_).format(at);
}

QString QuendaEodRangeDialog::fromText() const { return moment(wheels_.from()); }
QString QuendaEodRangeDialog::toText() const { return moment(wheels_.to()); }

void QuendaEodRangeDialog::apply() {
  if (!isOpen()) return;
  // The range is read before closing, and the action runs on a dialog already closed. A second
  // press then fails the isOpen() check and does not apply twice.
  const QDateTime from = wheels_.from();
  const QDateTime to = wheels_.to();
  close();
  if (actions_.select) actions_.select(from, to);
}

void QuendaEodRangeDialog::reset() {
  // The portrait sheet has no reset, so the call is ignored there even if an action was given.
  if (!isOpen() || portrait_) return;
  close();
  if (actions_.reset) actions_.reset();
}
