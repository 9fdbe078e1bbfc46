/*
 * Backs the delivery board's sort sheet: it turns picks and typed text into choices stored
 * directly on the shared engine. Setters refuse input while the panel is closed or when it is out
 * of range, then write the engine and emit `changed`. The period and the order text are also held
 * here for display, while kind and stage are read back from the engine. Apply therefore sends an
 * event without data, and Cancel does not undo choices already written.
 */
#include "display/delivery/delivery_sort_panel.h"

#include <array>

#include "core/l10n/app_localizations.h"
#include "display/delivery/delivery_board_rules.h"

namespace {

struct DeliverySortStage {
  int number;
  const char16_t* key;
};

// A row is not its number: row 1 carries 3 and row 3 carries 5. The array is sized by
// `kStageCount`, so an extra entry fails to compile, but a missing one would leave a zeroed entry
// with a null key. Change the count and the list together.
constexpr std::array<DeliverySortStage, DeliverySortRules::kStageCount> kDeliverySortStages{{
    {0, u"deliveryLabelsNew"},
    {3, u"deliveryHintsCooking"},
    {4, u"deliveryBoardReady"},
    {5, u"deliveryButtonsOnWay"},
    {6, u"deliveryHintsCanceled"},
    {7, u"deliveryHintsGiven"},
    {8, u"deliveryHintsDelivered"},
}};

// Cuts the seconds off, so 14:37:52 becomes 14:37:00.
QDateTime deliverySortMinute(const QDateTime& moment) {
  return QDateTime(moment.date(), QTime(moment.time().hour(), moment.time().minute(), 0));
}

}  // namespace

namespace DeliverySortRules {

int stageNumber(int stage) {
  if (stage < 0 || stage >= kStageCount) return kDeliverySortStages[0].number;
  return kDeliverySortStages[static_cast<size_t>(stage)].number;
}

// Goes from number to row, the reverse of `stageNumber`: " 5 " gives row 3. Both "1", which no
// stage carries, and text that is no number give row 0.
int stageOfNumber(const QString& number) {
  bool ok = false;
  const int n = number.trimmed().toInt(&ok);
  if (!ok) return 0;
  for (int i = 0; i < kStageCount; ++i)
    if (kDeliverySortStages[static_cast<size_t>(i)].number == n) return i;
  return 0;
}

QDate firstPickableDay(const QDate& today) {
  // Going back a year before taking the first of the month also works on a leap day: 29 February
  // becomes 28 February of the year before, then 1 February.
  const QDate yearBack = today.addYears(-1);
  return QDate(yearBack.year(), yearBack.month(), 1);
}

}  // namespace DeliverySortRules

DeliverySortPanel::DeliverySortPanel(Services services, QObject* parent)
    : KitOverlayDialog(parent), s_(std::move(services)) {
  if (s_.dateFormat.isEmpty()) s_.dateFormat = QStringLiteral("MM/dd/yyyy");
  // The engine is required and is used without a check; the clock may be null, and `today()` then
  // takes the system time.
  const DeliveryBloc& engine = *s_.engine;
  orderText_ = engine.searchText.value_or(QString());
  // Without a stored period the panel shows the whole of today, 00:00:00 to 23:59:59. These
  // defaults stay in the panel; the engine's dates are written only by a pick.
  start_ = engine.dateFrom.value_or(QDateTime(today(), QTime(0, 0, 0)));
  end_ = engine.dateTo.value_or(QDateTime(today(), QTime(23, 59, 59)));
  AppLocalizations& tr = AppLocalizations::instance();
  kinds_.updateRecords({{tr.text(u"deliveryLabelsPickup")}, {tr.text(u"deliveryBoardDelivery")}});
  std::vector<DeliveryChoiceRow> stages;
  for (const DeliverySortStage& stage : kDeliverySortStages) stages.push_back({tr.text(stage.key)});
  stages_.updateRecords(std::move(stages));
}

QUrl DeliverySortPanel::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Delivery/DeliverySortView.qml"));
}

QDate DeliverySortPanel::today() const {
  return (s_.clock ? s_.clock->now() : QDateTime::currentDateTime()).date();
}

QDateTime DeliverySortPanel::latest() const {
  return QDateTime(today(), QTime(23, 59, 59));
}

QDate DeliverySortPanel::firstDay() const {
  return DeliverySortRules::firstPickableDay(today());
}

QString DeliverySortPanel::startText() const {
  return DeliveryBoardRules::momentText(start_, s_.dateFormat, s_.locale);
}

QString DeliverySortPanel::endText() const {
  return DeliveryBoardRules::momentText(end_, s_.dateFormat, s_.locale);
}

int DeliverySortPanel::kind() const {
  // Every type other than pickup is shown as row 1, delivery.
  return s_.engine->deliveryType == DeliveryType::pickup ? 0 : 1;
}

int DeliverySortPanel::stage() const {
  return DeliverySortRules::stageOfNumber(s_.engine->stageFilter);
}

bool DeliverySortPanel::pickable(const QDateTime& moment) const {
  // Only the days are compared, so a later hour of today is still accepted.
  return moment.isValid() && moment.date() >= firstDay() && moment.date() <= today();
}

bool DeliverySortPanel::pickStart(const QDateTime& moment) {
  if (!isOpen() || !pickable(moment)) return false;
  start_ = deliverySortMinute(moment);
  s_.engine->dateFrom = start_;
  Q_EMIT changed();
  return true;
}

bool DeliverySortPanel::pickEnd(const QDateTime& moment) {
  if (!isOpen() || !pickable(moment)) return false;
  end_ = deliverySortMinute(moment);
  s_.engine->dateTo = end_;
  Q_EMIT changed();
  return true;
}

void DeliverySortPanel::pickRange(const QDateTime& from, const QDateTime& to) {
  // Either both or neither: a period is never left half changed.
  if (!pickable(from) || !pickable(to) || to < from) return;
  // Both days have already passed the check that the two setters repeat, and a closed panel
  // refuses both alike. `changed` is emitted by each of them.
  pickStart(from);
  pickEnd(to);
}

void DeliverySortPanel::chooseKind(int kind) {
  if (!isOpen() || kind < 0 || kind > 1) return;
  s_.engine->deliveryType = kind == 0 ? DeliveryType::pickup : DeliveryType::delivery;
  Q_EMIT changed();
}

void DeliverySortPanel::chooseStage(int stage) {
  if (!isOpen() || stage < 0 || stage >= DeliverySortRules::kStageCount) return;
  // The engine stores the number as text, not the row: choosing row 3 stores "5", which `stage()`
  // maps back to 3.
  s_.engine->stageFilter = QString::number(DeliverySortRules::stageNumber(stage));
  Q_EMIT changed();
}

void DeliverySortPanel::editOrder(const QString& text) {
  // Unchanged text returns early, so a field that echoes its own value back causes no further
  // signal.
  if (!isOpen() || text == orderText_) return;
  orderText_ = text;
  s_.engine->searchText = text;
  Q_EMIT changed();
}

void DeliverySortPanel::apply() {
  if (!isOpen() || startText().isEmpty() || endText().isEmpty()) return;
  // The engine already holds the choices, so the event only tells it to act on them.
  s_.engine->add(DeliverySortEvent{});
  close();
}
