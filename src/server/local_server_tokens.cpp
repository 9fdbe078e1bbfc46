#include "server/local_server_tokens.h"

#include <openssl/crypto.h>

#include <QStringList>

#include <exception>
#include <optional>

#include "core/errors/exception_utils.h"
#include "data/db/local_db.h"
#include "server/core/core_server_functions.h"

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

// The row whose `cookie_key` is the token.
QCoro::Task<std::optional<TokenHolder>> holderOf(LocalDB& db, QString token) {
  if (token.isEmpty() || !LocalServerTokens::hasIssuedForm(token)) co_return std::nullopt;
  if (!db.isOpen()) co_return std::nullopt;
  const QByteArray wanted = token.toUtf8();
  std::optional<TokenHolder> found;
  std::exception_ptr error;
  try {
    for (const QString& table : tokenTables()) {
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
  } catch (...) {
    error = std::current_exception();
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
