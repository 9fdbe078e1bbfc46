#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>

#include "core/json/json.h"

// How long a back-office editor waits for an answer before it says the
// server did not answer in time and gives the page back: a write for its
// machine's answer, a back-office read for its reply (the portal's pages,
// the address forms' lists).
struct FormWrites {
  static inline std::chrono::milliseconds answerWait{30'000};
};

// What became of one row's write to the back office or the venue's local
// server: the row as it was stored, or the refusal with the column it names.
// The editors' forms show a refusal on the field of that column, and on the
// form when it names none.
struct RowWriteOutcome {
  bool ok = false;
  Json stored;      // the stored row (ok)
  QString refusal;  // what the server said (not ok)
  QString column;   // the column the refusal names; empty when it names none
  // The failure the refusal was read from; none for a server's plain "no".
  std::exception_ptr failure;

  static RowWriteOutcome storedAs(Json row);
  static RowWriteOutcome refused(QString refusal, QString column = {});
};

// The column of `columns` that a server's refusal names: one written as a
// word of its own ("phone", "s_clients.phone", "'phone'"), letter case
// aside; the longest such name wins, so that "phone_2" is not taken for
// "phone". Empty when none is named.
QString refusedColumn(const QString& refusal, const QStringList& columns);

// The text of a failed read or write as an operator reads it: the server's
// or the database's own message, without the exception's class.
QString failureText(std::exception_ptr error);

// What a form says when the server has not answered a write in time: the
// message of the back office link's time-out, in the interface's language.
QString rowWriteTimedOutText();
// What a form says to a write while an earlier one still waits for its
// answer.
QString rowWriteStillWaitingText();
// What a form says to a write once a late answer stored its last one.
QString rowWriteAnsweredLateText();
