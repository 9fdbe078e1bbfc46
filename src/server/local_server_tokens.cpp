#include "server/local_server_tokens.h"

#include <openssl/crypto.h>

#include <QCryptographicHash>
#include <QHash>
#include <QStringList>

#include <exception>
#include <optional>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "server/core/core_server_functions.h"
#include "server/token/terminal_staff.h"

namespace {

constexpr int kVectorLength = 24;

bool base64Letters(QStringView text) {
  for (const QChar c : text) {
    const bool letter =
        (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'=';
    if (!letter) return false;
  }
  return true;
}

// Built outside the coroutines: g++ 12 mishandles braced lists inside them.
const QStringList& tokenTables() {
  static const QStringList tables = {QStringLiteral("s_employee"), QStringLiteral("t_workplace")};
  return tables;
}

bool sameText(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

struct TokenHolder {
  QString table;
  QString id;
};

// Where the issue time of a row's token is kept: with the server's token
// key, in the preference store, as seconds since the epoch.
QString issuedPreference(const QString& table, const QString& id) {
  return QStringLiteral("local_server.token_issued.") + table + QLatin1Char('.') + id;
}

qint64 tokenLifetimeSeconds() {
  bool ok = false;
  const qint64 hours = SharedDB::instance()
                           .read(QLatin1String(LocalServerTokens::kLifetimePreference))
                           .value_or(QString())
                           .toLongLong(&ok);
  return (ok && hours > 0 ? hours : LocalServerTokens::kDefaultLifetimeHours) * 3600;
}

// Whether the holder's token has outlived its lifetime; a token whose issue
// was never noted starts its lifetime now.
QCoro::Task<bool> outlived(const TokenHolder& holder) {
  const QString key = issuedPreference(holder.table, holder.id);
  const qint64 now = Clock::instance().now().toSecsSinceEpoch();
  bool ok = false;
  const qint64 issued = SharedDB::instance().read(key).value_or(QString()).toLongLong(&ok);
  if (!ok) {
    co_await SharedDB::instance().write(key, QString::number(now));
    co_return false;
  }
  co_return now - issued > tokenLifetimeSeconds();
}

// Whose a token is, as last looked up, for as long as the local database's
// change stamp holds: every request of a client terminal carries its token,
// and reading every stored token for each would cost more than the answer.
// Keyed by the token's digest, so that the lookup's time tells nothing of the
// tokens it holds; the lifetime is checked at each use all the same.
struct KnownTokenHolder {
  QByteArray stamp;
  std::optional<TokenHolder> holder;
};
constexpr int kKnownTokensKept = 256;

QHash<QByteArray, KnownTokenHolder>& knownTokenHolders() {
  static QHash<QByteArray, KnownTokenHolder> known;
  return known;
}

QByteArray tokenDigest(const QString& token) {
  return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

// The row whose `cookie_key` is the token.
QCoro::Task<std::optional<TokenHolder>> holderOf(LocalDB& db, QString token) {
  if (token.isEmpty() || !LocalServerTokens::hasIssuedForm(token)) co_return std::nullopt;
  if (!db.isOpen()) co_return std::nullopt;
  const QByteArray wanted = token.toUtf8();
  const QByteArray digest = tokenDigest(token);
  const QByteArray stamp = QByteArray::number(reinterpret_cast<quintptr>(&db)) + ' ' + db.changeStamp();
  std::optional<TokenHolder> found;
  bool looked = false;
  if (const auto known = knownTokenHolders().constFind(digest);
      known != knownTokenHolders().constEnd() && known->stamp == stamp) {
    found = known->holder;
    looked = true;
  }
  std::exception_ptr error;
  try {
    for (const QString& table : looked ? QStringList() : tokenTables()) {
      if (!co_await db.checkTableIsExist(table)) continue;
      // An employee's token ends with the employee: once deleted or no
      // longer a user, the row holds a token that opens nothing.
      QString sql = QStringLiteral("SELECT id, cookie_key FROM ") + table +
                    QStringLiteral(" WHERE cookie_key IS NOT NULL");
      if (table == QLatin1String("s_employee")) {
        sql += QStringLiteral(" AND isuser");
        const bool marked = co_await CoreServerFunctions::checkFieldExistence(db, table, QStringLiteral("mark_deleted"));
        if (marked) sql += QStringLiteral(" AND NOT coalesce(mark_deleted, 0)");
      }
      const Rows rows = co_await db.rawQuery(sql);
      // Every stored token is compared, whatever matched before.
      for (const Row& row : rows) {
        const QString stored = json::text(row, "cookie_key");
        if (LocalServerTokens::hasIssuedForm(stored) && sameText(stored.toUtf8(), wanted) && !found) {
          found = TokenHolder{table, json::text(row, "id")};
        }
      }
    }
    if (!looked) {
      if (knownTokenHolders().size() >= kKnownTokensKept) knownTokenHolders().clear();
      knownTokenHolders().insert(digest, KnownTokenHolder{stamp, found});
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (!error && found) {
    try {
      if (co_await outlived(*found)) {
        // Cleared, not only refused: the token stays ended whatever the
        // lifetime is set to later.
        Json args = Json::array();
        args.push_back(json::utf8(found->id));
        args.push_back(json::utf8(token));
        co_await db.rawUpdate(QStringLiteral("UPDATE ") + found->table +
                                  QStringLiteral(" SET cookie_key = NULL WHERE id = ? AND cookie_key = ?"),
                              args);
        found.reset();
      }
    } catch (...) {
      error = std::current_exception();
    }
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("CoreServerFunctions"),
                                        QStringLiteral("isTokenSaved"));
    co_return std::nullopt;
  }
  co_return found;
}

}  // namespace

namespace LocalServerTokens {

QCoro::Task<> noteIssued(QString table, QString id) {
  // A new sign-in of the holder starts with nobody signed in on it.
  co_await TerminalStaff::forget(table == QLatin1String("s_employee") ? TerminalStaff::employeeHolder(id)
                                                                      : TerminalStaff::workplaceHolder(id));
  co_await SharedDB::instance().write(issuedPreference(table, id),
                                      QString::number(Clock::instance().now().toSecsSinceEpoch()));
}

bool hasIssuedForm(const QString& token) {
  const qsizetype bar = token.indexOf(QLatin1Char('|'));
  if (bar <= 0 || token.indexOf(QLatin1Char('|'), bar + 1) >= 0) return false;
  const QStringView cipher = QStringView(token).left(bar);
  const QStringView vector = QStringView(token).mid(bar + 1);
  if (cipher.size() % 4 != 0 || vector.size() != kVectorLength || !vector.endsWith(u"==")) return false;
  return base64Letters(cipher) && base64Letters(vector);
}

QCoro::Task<bool> isTokenSaved(LocalDB& db, QString token) {
  const std::optional<TokenHolder> holder = co_await holderOf(db, std::move(token));
  co_return holder.has_value();
}

QCoro::Task<QString> employeeOf(LocalDB& db, QString token) {
  const std::optional<TokenHolder> holder = co_await holderOf(db, std::move(token));
  co_return holder && holder->table == QLatin1String("s_employee") ? holder->id : QString();
}

QCoro::Task<QString> workplaceOf(LocalDB& db, QString token) {
  const std::optional<TokenHolder> holder = co_await holderOf(db, std::move(token));
  co_return holder && holder->table == QLatin1String("t_workplace") ? holder->id : QString();
}

}  // namespace LocalServerTokens
