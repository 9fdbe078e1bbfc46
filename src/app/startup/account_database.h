#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// The local database of the account the terminal is signed in to. The
// terminal's screens, its synchronisation and, on the venue's server
// terminal, the local server all read and write it, so it is opened as soon
// as the account is known: at start-up for the stored login and after every
// sign-in for the login just signed in.
namespace AccountDatabase {

// Opens the database file of `login` unless it is the one already open, so
// that a sign-in to the same account keeps the connection (and the local
// server's work on it) as it is. Throws LocalException when the file cannot
// be opened; a damaged file is moved aside and a new one opened (LocalDB).
QCoro::Task<> open(QString login);

// The stored login's database; nothing when no login is stored.
QCoro::Task<> openStored();

}  // namespace AccountDatabase
