#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "core/json/json.h"

// The snapshot of one order line as the back office last sent it.
struct DtoCheckOrderInUpdate {
  std::optional<QString> id;
  std::optional<qint64> printed;
  bool isVoid = false;  // "refuse_id" names a line: not missing, null, 0, "0", "null" or empty
  std::optional<double> quantity;
  std::optional<QString> note;
  QDateTime time;

  // Throws std::invalid_argument when "id" or "note" is present and not a
  // text, or "printed" or "quantity" is present and not a text.
  static DtoCheckOrderInUpdate fromJson(const Json& line);
  // This snapshot, with the fields it lacks taken from `older`; made now.
  DtoCheckOrderInUpdate mergeNullFieldsFrom(const std::optional<DtoCheckOrderInUpdate>& older) const;
  // The same, made at `time`.
  DtoCheckOrderInUpdate mergeNullFieldsFrom(const std::optional<DtoCheckOrderInUpdate>& older,
                                            const QDateTime& time) const;
};

// Remembers the lines read from the back office, so that a later change of a
// line already printed for the kitchen can be noticed.
class OrderInUpdateChecker {
 public:
  static constexpr int kLifetimeMinutes = 60;
  static constexpr int kAdditionsBetweenPrunings = 1000;

  void addOrderToCache(const DtoCheckOrderInUpdate& snapshot);
  // The lines of one reply, kept in their order as read at one moment.
  void addOrdersToCache(const std::vector<DtoCheckOrderInUpdate>& snapshots);
  // Logs a change of quantity or note of a line already printed for the
  // kitchen; the outgoing line itself is never touched or refused.
  void checkOrderInUpdate(const DtoCheckOrderInUpdate& outgoing) const;
  // The same for one outgoing "t_order" element; an element that cannot be
  // read is logged as well, never thrown.
  void checkOutgoingLine(const Json& line) const;
  std::optional<DtoCheckOrderInUpdate> cached(const QString& lineId) const;
  int size() const { return static_cast<int>(cache_.size()); }
  void clear();

 private:
  void add(const DtoCheckOrderInUpdate& snapshot, const QDateTime& now);
  void clearCacheThatExpired(const QDateTime& now);
  static void logWithException(const QString& message);

  QHash<QString, DtoCheckOrderInUpdate> cache_;
  int additions_ = 0;
};

// What the order-math check of a stored order receives, in JSON forms.
struct MathOrderCheck {
  Json header;
  Json lines;
  Json payments;
  Json taxes;
  QString reply;  // the server's reply, indented
  bool isTaxExempt = false;
  Json customAutoGratuity;  // the detail row, or null
  bool isTemp = false;
};

// The one application-wide order-data checker. The math checker of the
// checkout engine installs itself here; until then stored totals are not
// re-examined. Neither part ever changes data or fails its caller.
class SystemDataChecker {
 public:
  using MathChecker = std::function<void(const MathOrderCheck&)>;
  // A stamp of what the math checker reads besides the order itself (the
  // decimal digits, the tax and fee types, the tips, the settings): it
  // differs whenever one of them may have changed.
  using MathInputs = std::function<QByteArray()>;

  static SystemDataChecker& instance();

  OrderInUpdateChecker& orderInUpdateChecker() { return orderInUpdateChecker_; }
  void setMathChecker(MathChecker checker) { mathChecker_ = std::move(checker); }
  void setMathInputs(MathInputs inputs) { mathInputs_ = std::move(inputs); }
  // Empty until the checker installs its stamp.
  QByteArray mathInputs() const { return mathInputs_ ? mathInputs_() : QByteArray(); }
  void checkMathOrder(const MathOrderCheck& check);

  void resetForTests();

 private:
  OrderInUpdateChecker orderInUpdateChecker_;
  MathChecker mathChecker_;
  MathInputs mathInputs_;
};
