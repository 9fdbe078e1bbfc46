#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class LocalDB;

// The tokens that this terminal, as the venue's local server, issues to its
// client terminals at their sign-in. A token is valid while it is stored in
// `cookie_key` of an employee (`s_employee`) or workplace (`t_workplace`)
// row of the local database; a new token for the same row replaces the old.
// An employee's token ends when the employee is marked deleted or is no
// longer a user, and when its password changes, by a client or by the pull.
// Every token ends once it is older than its lifetime (kLifetimePreference,
// in hours; kDefaultLifetimeHours without it): the check clears it, so that
// a longer lifetime set later does not bring it back.
namespace LocalServerTokens {

inline constexpr const char* kLifetimePreference = "local_server_token_lifetime_hours";
inline constexpr qint64 kDefaultLifetimeHours = 30 * 24;

// Notes that a token was issued now to the row `id` of `table`: its
// lifetime counts from here. A token whose issue was never noted (one
// issued before the server noted them) counts from its first check.
QCoro::Task<> noteIssued(QString table, QString id);

// The form of an issued token: Base64 of the cipher text, "|", and the
// 24-character Base64 of the initialisation vector (ending "=="), with every
// "+" and "/" written as "z". Placeholders that arrive with the synchronised
// rows ("0", empty) never have it.
bool hasIssuedForm(const QString& token);

// True when `token` is one that this server issued and still holds. An empty
// token, one of another form, a closed local database or a failing read give
// false (the failure is logged). Tokens are compared in constant time.
QCoro::Task<bool> isTokenSaved(LocalDB& db, QString token);

// The employee (`s_employee` id) that holds `token`; empty for a
// workplace's token and on the same failures as isTokenSaved.
QCoro::Task<QString> employeeOf(LocalDB& db, QString token);

// The workplace (`t_workplace` id) that holds `token`; empty for a token
// that no workplace holds, an employee's among them, and on the same
// failures as isTokenSaved.
QCoro::Task<QString> workplaceOf(LocalDB& db, QString token);

}  // namespace LocalServerTokens
