/*
 * Keeps the last known state of order lines and logs when an outgoing line alters one that was
 * already printed. Lines that were read enter through addOrderToCache() or addOrdersToCache(),
 * which merge them over the cached entry by id; checkOutgoingLine() parses an outgoing line and
 * compares it with that entry. Findings go to the error log only, so the caller carries on either
 * way. The singleton also holds the hooks of the math checker, which do nothing until they are
 * set.
 */
#include "core/checks/system_data_checker.h"

#include <stdexcept>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"

namespace {

// A present value must be a text; null counts as absent.
std::optional<QString> textOrAbsent(const Json& line, const char* key) {
  const auto it = line.find(key);
  if (it == line.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" is not a text");
  return json::qs(it->get<std::string>());
}

// The back office sends "refuse_id" as a text; older rows carry the number 0.
bool refusesALine(const Json& line) {
  const auto it = line.find("refuse_id");
  if (it == line.end() || it->is_null()) return false;
  if (it->is_number()) return it->get<double>() != 0;
  if (!it->is_string()) return true;
  // A text is trimmed before the test, so " 0 " refuses nothing, while "17" does.
  const QString text = json::qs(it->get<std::string>()).trimmed();
  return !(text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("null"));
}

// The time a cached line is kept from, in UTC: an age is then worked out
// without the local time zone, which every line of every reply would
// otherwise look up.
QDateTime cacheTime() { return QDateTime::fromMSecsSinceEpoch(Clock::instance().nowMicros() / 1000, Qt::UTC); }

const QString kClassName = QStringLiteral("SystemDataChecker");
const QString kMethodName = QStringLiteral("checkOrderInUpdate");

}  // namespace

DtoCheckOrderInUpdate DtoCheckOrderInUpdate::fromJson(const Json& line) {
  DtoCheckOrderInUpdate snapshot;
  snapshot.id = textOrAbsent(line, "id");
  snapshot.note = textOrAbsent(line, "note");
  bool ok = false;
  // An absent, empty or non-numeric text fails the conversion and leaves the field unset rather
  // than 0, so a merge can still fill it from the older snapshot. "3" gives 3; "3.0" is not a
  // whole-number text and gives none.
  const qint64 printed = textOrAbsent(line, "printed").value_or(QString()).trimmed().toLongLong(&ok);
  if (ok) snapshot.printed = printed;
  const double quantity = textOrAbsent(line, "quantity").value_or(QString()).trimmed().toDouble(&ok);
  if (ok) snapshot.quantity = quantity;
  snapshot.isVoid = refusesALine(line);
  snapshot.time = Clock::instance().now();
  return snapshot;
}

DtoCheckOrderInUpdate DtoCheckOrderInUpdate::mergeNullFieldsFrom(
    const std::optional<DtoCheckOrderInUpdate>& older) const {
  return mergeNullFieldsFrom(older, cacheTime());
}

DtoCheckOrderInUpdate DtoCheckOrderInUpdate::mergeNullFieldsFrom(const std::optional<DtoCheckOrderInUpdate>& older,
                                                                 const QDateTime& time) const {
  // The newer snapshot wins wherever it has a value: quantity 2 without a note, merged over
  // quantity 1 with note "no salt", gives quantity 2 and "no salt". isVoid is a plain bool with no
  // absent state, so it is always the newer one's.
  DtoCheckOrderInUpdate merged = *this;
  if (older) {
    if (!merged.id) merged.id = older->id;
    if (!merged.printed) merged.printed = older->printed;
    if (!merged.quantity) merged.quantity = older->quantity;
    if (!merged.note) merged.note = older->note;
  }
  // A fresh time restarts the lifetime of the entry at each merge.
  merged.time = time;
  return merged;
}

void OrderInUpdateChecker::addOrderToCache(const DtoCheckOrderInUpdate& snapshot) { add(snapshot, cacheTime()); }

void OrderInUpdateChecker::addOrdersToCache(const std::vector<DtoCheckOrderInUpdate>& snapshots) {
  if (snapshots.empty()) return;
  // One clock reading serves the whole reply, so its lines share an age.
  const QDateTime now = cacheTime();
  for (const DtoCheckOrderInUpdate& snapshot : snapshots) add(snapshot, now);
}

void OrderInUpdateChecker::add(const DtoCheckOrderInUpdate& snapshot, const QDateTime& now) {
  if (!snapshot.id) return;
  // The counter is compared before it is raised, so pruning comes with the 1002nd addition since
  // the last reset. Snapshots without an id do not count. Pruning runs before the insert, so an
  // expired entry it removes is no longer merged into the new one.
  if (additions_++ > kAdditionsBetweenPrunings) {
    clearCacheThatExpired(now);
    additions_ = 0;
  }
  cache_.insert(*snapshot.id, snapshot.mergeNullFieldsFrom(cached(*snapshot.id), now));
}

void OrderInUpdateChecker::checkOrderInUpdate(const DtoCheckOrderInUpdate& outgoing) const {
  // Without an id there is nothing to look up, and without a quantity or note there is nothing to
  // compare.
  if (!outgoing.id || (!outgoing.quantity && !outgoing.note)) return;
  const auto known = cached(*outgoing.id);
  // An unknown line and one with no print count are both treated as not printed, so their changes
  // pass silently.
  if (!known || known->printed.value_or(0) <= 0) return;
  // A line sent without "quantity" (a note change, a cooking status) keeps
  // the quantity it had.
  if (outgoing.quantity && known->quantity != outgoing.quantity) {
    logWithException(QStringLiteral("Order quantity cannot be changed after it was printed"));
  }
  // A void line's note is its reason, which the operator may correct.
  if (known->note != outgoing.note && !known->isVoid) {
    logWithException(QStringLiteral("Order note cannot be changed after it was printed"));
  }
}

void OrderInUpdateChecker::checkOutgoingLine(const Json& line) const {
  std::optional<DtoCheckOrderInUpdate> outgoing;
  try {
    outgoing = DtoCheckOrderInUpdate::fromJson(line);
  } catch (const std::exception& e) {
    // A field of the wrong type, such as a numeric "quantity", ends up here: it is logged and the
    // comparison is skipped.
    logWithException(QString::fromUtf8(e.what()));
    return;
  }
  checkOrderInUpdate(*outgoing);
}

// Starts the log without waiting for it, so the checks can stay plain const methods. The message
// is copied into the task.
void OrderInUpdateChecker::logWithException(const QString& message) {
  spawnGuarded([message]() { return ExceptionUtils::logRuntime(message, QString(), kClassName, kMethodName); },
               kClassName, kMethodName);
}

// Answers a copy, which a later insert or pruning cannot invalidate. Age is not tested here, so an
// expired line is still found until a pruning removes it.
std::optional<DtoCheckOrderInUpdate> OrderInUpdateChecker::cached(const QString& lineId) const {
  const auto it = cache_.constFind(lineId);
  if (it == cache_.constEnd()) return std::nullopt;
  return *it;
}

void OrderInUpdateChecker::clear() {
  cache_.clear();
  additions_ = 0;
}

void OrderInUpdateChecker::clearCacheThatExpired(const QDateTime& now) {
  // Whole minutes are compared: an entry 3599 seconds old counts as 59 and stays, one of 3600
  // seconds counts as 60 and goes. If the clock was set back, the age is negative and the entry
  // stays.
  cache_.removeIf([&](const auto& entry) { return entry.value().time.secsTo(now) / 60 >= kLifetimeMinutes; });
}

SystemDataChecker& SystemDataChecker::instance() {
  static SystemDataChecker checker;
  return checker;
}

void SystemDataChecker::checkMathOrder(const MathOrderCheck& check) {
  if (mathChecker_) mathChecker_(check);
}

void SystemDataChecker::resetForTests() {
  orderInUpdateChecker_.clear();
  mathChecker_ = nullptr;
  mathInputs_ = nullptr;
}
