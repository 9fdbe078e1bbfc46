#pragma once

#include <QString>

#include <vector>

#include "data/db/local_db.h"

// The columns whose values never leave this terminal, whoever asks and by
// whatever route: the sign-in tokens of employees, workplaces and sales
// points, the tokens of other services, and the hashes of PINs and
// passwords. Client terminals have their PINs checked here instead.
namespace SecretColumns {

// Table and column names compare without regard to case.
bool isSecret(const char* table, const char* column);

// The row of `table` with every secret column's value null, and the value
// of a secret settings row too.
Row withoutSecrets(const QString& table, Row row);

// The settings rows whose value never leaves this terminal either: the
// account's settings password (stored encoded like a PIN), which client
// terminals have checked here with the PINs. Key names compare exactly, as
// the terminal's own check reads them.
bool isSecretSetting(const QString& keyName);

// The tables some of whose rows never leave, and the SQL condition that
// keeps the others: a client's reads see such a table only through it.
struct SecretRows {
  const char* table;
  const char* keep;
};
const std::vector<SecretRows>& secretRows();

// Takes out of a row sent to be written the secret columns it sends as
// null: they read as null to every client, so such a null is what was read,
// not a change, and the stored hash or token stays.
void dropNullSecrets(const QString& table, Row& row);

}  // namespace SecretColumns
