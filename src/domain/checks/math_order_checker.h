#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "domain/checks/math_order_records.h"

struct MathOrderCheck;

// What the checker reads of the application, handed in at start-up.
struct MathOrderCheckerHooks {
  // The auto-gratuity fee type as an s_nds_type map, or none.
  std::function<QCoro::Task<std::optional<Json>>()> autoGratuity;
  // A setting of this workplace decoded as JSON; "" when it is empty.
  std::function<QCoro::Task<Json>(QString key)> setting;
  // A tip as an s_tips map, or none.
  std::function<QCoro::Task<std::optional<Json>>(QString tipId)> tip;
  // A tax or fee type as an s_nds_type map, or none.
  std::function<QCoro::Task<std::optional<Json>>(QString taxId)> taxType;
};

// Re-examines a stored order and logs, as one report, every total, sum,
// sign, tax, tip and date that does not add up. It never changes data and
// never fails its caller.
class MathOrderChecker {
 public:
  // Receives the report (or the internal error) and the details to log.
  using Logger = std::function<QCoro::Task<>(QString message, QString details)>;

  // `digits` gives the decimal digits of amounts at the time of a check.
  // Without a logger, reports go through ExceptionUtils::logRuntime with
  // class "MathOrderChecker" and method "checkMathOrder".
  MathOrderChecker(MathOrderCheckerHooks hooks, std::function<int()> digits, Logger logger = {});

  // Reads the JSON forms; a value of the wrong kind throws here, before the
  // check's own guard.
  static MathOrderRecords read(const MathOrderCheck& check);

  QCoro::Task<> checkMathOrder(MathOrderRecords records);

 private:
  // The failed tests, in report order. Throws on a failing hook or record.
  QCoro::Task<QStringList> failedTests(const MathOrderRecords& records, int digits);
  QCoro::Task<> logWithException(QString message, QString details = QString());

  MathOrderCheckerHooks hooks_;
  std::function<int()> digits_;
  Logger logger_;
};

// Where the order engine hands over its check of the order it holds, as
// records: an order changes on every tap, and writing each line's JSON form
// only to read it back for the check (the form stored orders come in,
// through SystemDataChecker) was most of the check's cost. The terminal
// installs its checker at start-up; until then nothing is checked.
namespace MathOrderChecks {

using Checker = std::function<void(MathOrderRecords)>;
void install(Checker checker);
// The checker installed, for one that wraps it.
Checker installed();
void check(MathOrderRecords records);

}  // namespace MathOrderChecks
