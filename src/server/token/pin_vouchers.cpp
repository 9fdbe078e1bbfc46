/*
 * Holds one voucher per workplace under a mutex: a later PIN replaces the earlier one at once.
 */
#include "server/token/pin_vouchers.h"

#include <QMutexLocker>

void PinVouchers::vouch(const QString& workplace, const QString& employee) {
  if (workplace.isEmpty() || employee.isEmpty()) return;
  QMutexLocker lock(&mutex_);
  byWorkplace_.insert(workplace, Voucher{employee, now_()});
}

QString PinVouchers::employeeFor(const QString& workplace) const {
  if (workplace.isEmpty()) return QString();
  QMutexLocker lock(&mutex_);
  const auto found = byWorkplace_.constFind(workplace);
  if (found == byWorkplace_.constEnd()) return QString();
  const qint64 age = found->at.msecsTo(now_());
  // An age of exactly 300,000 ms still vouches; a negative one, after the clock moved back, does
  // not.
  return age >= 0 && age <= kValidMs ? found->employee : QString();
}
