#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/json/json.h"

// Broadcast streams of the whole application: change notices from the socket
// channel ("KDS", "TableService", "TableService,<table id>", "DeliveryNew",
// ...) and messages of the paired customer display.
class ChangeStreams : public QObject {
  Q_OBJECT
 public:
  static ChangeStreams& instance();

  void addChange(const QString& notice) { Q_EMIT changed(notice); }
  // Local tables whose rows changed: pulled after a change notice, or
  // written by an editor. Lists over them read again.
  void addTables(const QStringList& tables) {
    if (!tables.isEmpty()) Q_EMIT tablesChanged(tables);
  }
  // `sender`: the push-server token of the connection the message came on;
  // empty when it came another way.
  void addCustomerScreenAction(const Json& message, const QString& sender = QString()) {
    Q_EMIT customerScreenAction(message, sender);
  }

 Q_SIGNALS:
  void changed(const QString& notice);
  void tablesChanged(const QStringList& tables);
  void customerScreenAction(const Json& message, const QString& sender);
};

// Shared operations of the whole system: row ids, the device id and exact
// decimal arithmetic.
namespace OldUtils {

// A new row id as decimal text: workplace code x 10^15 + (Unix seconds -
// 1699833605) x 100, raised when needed so that it is strictly greater than
// every id issued before on this device, in this process or an earlier one
// (the last id is reserved ahead on disk, so a restart in the same second
// cannot issue an id again). Throws std::invalid_argument when the
// preference "wpid" is not a number.
QString getUniqueID();

// Two digits of the workplace id: id mod 100 up to 1,000,000, else
// (id div 100) mod 100.
int workplaceCode(qint64 workplaceId);

// Forgets the in-memory counter, as a restart does (tests).
void resetUniqueIdForTests();

// The operating system's machine id ("" when it reports none).
QString getDeviceID();

// Local time as ISO-8601 without zone: date "T" time with milliseconds, and
// three more digits of microseconds when they are not zero.
QString getDateTimeNow();

// a + b (a - b) computed exactly on the shortest decimal forms of a and b.
double decimalAddSubtractFunction(double a, double b, bool isAddFunction = true);
// a * b (a / b) computed exactly on the shortest decimal forms; division by
// zero throws std::domain_error.
double decimalMultiplyDivisionFunction(double a, double b, bool isMultiplyFunction = true);
// `percent` per cent of `amount` worked out exactly on their shortest
// decimal forms and rounded there to `digits` decimals, a tie away from
// zero; nothing for a value without a decimal form (not finite).
std::optional<double> decimalPercentOf(double amount, double percent, int digits);

}  // namespace OldUtils
