#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

// The employees who signed in with their PIN on the terminal that holds a
// token: the server checked each PIN for that token, so a write under the
// token may name any of them as its employee. Kept in the preference store
// beside the token's issue time, so that a restart of the server keeps the
// staff of every till at work; a new token for the same holder starts with
// nobody. Holders are written as PinVouchers names them: "e:" and the
// employee's id for an employee's token, "w:" and the workplace's id for a
// workplace's.
namespace TerminalStaff {

// The latest employees kept per holder, the newest last.
inline constexpr int kKept = 16;

QString employeeHolder(const QString& employee);
QString workplaceHolder(const QString& workplace);

QCoro::Task<> note(QString holder, QString employee);
QStringList of(const QString& holder);
QCoro::Task<> forget(QString holder);

}  // namespace TerminalStaff
