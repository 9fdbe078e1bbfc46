#include "core/checks/system_data_checker.h"

#include <stdexcept>

#include "core/clock.h"

namespace {

// A present value must be a text; null counts as absent.
std::optional<QString> textOrAbsent(const Json& line, const char* key) {
  const auto it = line.find(key);
  if (it == line.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" is not a text");
  return json::qs(it->get<std::string>());
}

}  // namespace

DtoCheckOrderInUpdate DtoCheckOrderInUpdate::fromJson(const Json& line) {
  DtoCheckOrderInUpdate snapshot;
  snapshot.id = textOrAbsent(line, "id");
  snapshot.note = textOrAbsent(line, "note");
  bool ok = false;
  const qint64 printed = textOrAbsent(line, "printed").value_or(QString()).trimmed().toLongLong(&ok);
  if (ok) snapshot.printed = printed;
  const double quantity = textOrAbsent(line, "quantity").value_or(QString()).trimmed().toDouble(&ok);
  if (ok) snapshot.quantity = quantity;
  const auto refuse = line.find("refuse_id");
  snapshot.isVoid = refuse == line.end() || !(refuse->is_number() && refuse->get<double>() == 0);
  snapshot.time = Clock::instance().now();
  return snapshot;
}

DtoCheckOrderInUpdate DtoCheckOrderInUpdate::mergeNullFieldsFrom(
    const std::optional<DtoCheckOrderInUpdate>& older) const {
  DtoCheckOrderInUpdate merged = *this;
  if (older) {
    if (!merged.id) merged.id = older->id;
    if (!merged.printed) merged.printed = older->printed;
    if (!merged.quantity) merged.quantity = older->quantity;
    if (!merged.note) merged.note = older->note;
  }
  merged.time = Clock::instance().now();
  return merged;
}

void OrderInUpdateChecker::addOrderToCache(const DtoCheckOrderInUpdate& snapshot) {
  if (!snapshot.id) return;
  if (additions_++ > kAdditionsBetweenPrunings) {
    clearCacheThatExpired();
    additions_ = 0;
  }
  cache_.insert(*snapshot.id, snapshot.mergeNullFieldsFrom(cached(*snapshot.id)));
}

std::optional<DtoCheckOrderInUpdate> OrderInUpdateChecker::cached(const QString& lineId) const {
  const auto it = cache_.constFind(lineId);
  if (it == cache_.constEnd()) return std::nullopt;
  return *it;
}

void OrderInUpdateChecker::clear() {
  cache_.clear();
  additions_ = 0;
}

void OrderInUpdateChecker::clearCacheThatExpired() {
  const QDateTime now = Clock::instance().now();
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
}
