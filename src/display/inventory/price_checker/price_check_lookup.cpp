/*
 * Turns a code into one SQL query and the server's JSON reply into cards, a miss or a reason why
 * it could not be read. The two halves meet in the column aliases: `read` looks up the same names
 * that `statement` gives with AS, so an alias changed on one side alone leaves that part of the
 * card empty. Nothing is kept between calls.
 */
#include "display/inventory/price_checker/price_check_lookup.h"

#include "data/db/sql_value.h"

namespace {

constexpr int kFallbackIntervalSeconds = 5;

// A stored value as the card shows it: absent, null and false show nothing.
QString priceCheckText(const Json& row, const char* key) {
  // The key is tested first because `at` throws on an absent one. Numbers go through `dump`, so
  // 12.5 becomes "12.5".
  if (!row.is_object() || !row.contains(key)) return QString();
  const Json& value = row.at(key);
  if (value.is_null() || (value.is_boolean() && !value.get<bool>())) return QString();
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

// Looks at every column of the row, so one non-blank value is enough to keep it; strings of spaces
// and nulls do not count.
bool priceCheckRowHasValue(const Json& row) {
  if (!row.is_object()) return false;
  for (auto it = row.begin(); it != row.end(); ++it) {
    const Json& value = it.value();
    if (value.is_null()) continue;
    const QString text =
        value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
    if (!text.trimmed().isEmpty()) return true;
  }
  return false;
}

}  // namespace

QString PriceCheckLookup::statement(const QString& code, ConnectionType dialect) {
  const QString literal = SqlValue::text(code, dialect);
  const QString live = QStringLiteral("COALESCE(%1.mark_deleted, '0') <> '1'");
  const QString shtrihLive = live.arg(QStringLiteral("s_shtrih"));
  // Subqueries rather than joins: an item with several barcodes or pictures
  // is still one card.
  const QString extraCode = QStringLiteral(
                                "SELECT s_shtrih.shtrih FROM s_shtrih WHERE s_shtrih.itemid = s_items.id "
                                "AND s_shtrih.shtrih = %1 AND %2")
                                .arg(literal, shtrihLive);
  // The multi-argument `arg` fills its places in one pass, so a "%2" inside the scanned code stays
  // text and is not filled in again.
  return QStringLiteral(
             "SELECT s_items.name AS name, s_items.price AS price, "
             "CASE WHEN s_items.mainShtrih = %1 THEN s_items.mainShtrih ELSE (%2 LIMIT 1) END AS mainShtrih, "
             "(SELECT s_pictures.name FROM s_pictures WHERE s_pictures.items_id = s_items.id AND %3 "
             "ORDER BY s_pictures.id LIMIT 1) AS picture, "
             "s_items.description AS description, s_items.description2 AS description2, "
             "s_items.articul AS articul "
             "FROM s_items WHERE %4 AND (s_items.mainShtrih = %1 OR EXISTS (%2)) "
             "ORDER BY s_items.name, s_items.id")
      .arg(literal, extraCode, live.arg(QStringLiteral("s_pictures")), live.arg(QStringLiteral("s_items")));
}

PriceCheckLookup::Answer PriceCheckLookup::read(const Json& body) {
  Answer answer;
  if (body.is_boolean() && !body.get<bool>()) {
    answer.kind = AnswerKind::notFound;
    return answer;
  }
  // `kind` starts as unreadable, so the early returns from here on only have to set the problem.
  // An empty list passes and ends as not found.
  if (!body.is_array()) {
    answer.problem = QStringLiteral("Not a list of rows: ") + QString::fromStdString(body.dump()).left(200);
    return answer;
  }
  for (const Json& row : body) {
    if (!row.is_object()) {
      answer.problem = QStringLiteral("Not a row: ") + QString::fromStdString(row.dump()).left(200);
      // One bad row spoils the whole answer: the cards already read are dropped, so an unreadable
      // answer carries none.
      answer.cards.clear();
      return answer;
    }
    if (!priceCheckRowHasValue(row)) continue;
    PriceCheckCard card;
    card.barcode = priceCheckText(row, "mainShtrih");
    card.name = priceCheckText(row, "name");
    card.picture = priceCheckText(row, "picture");
    card.description = priceCheckText(row, "description");
    card.description2 = priceCheckText(row, "description2");
    card.articul = priceCheckText(row, "articul");
    const QString price = priceCheckText(row, "price");
    if (!price.isEmpty()) {
      bool number = false;
      // A numeric 100 and a string "100" both end as "100.00"; an empty price never gets here and
      // stays empty.
      const double value = price.trimmed().toDouble(&number);
      if (!number) {
        answer.problem = QStringLiteral("Not a price: ") + price.left(64);
        answer.cards.clear();
        return answer;
      }
      card.price = QString::number(value, 'f', 2);
    }
    answer.cards.push_back(std::move(card));
  }
  answer.kind = answer.cards.empty() ? AnswerKind::notFound : AnswerKind::found;
  return answer;
}

int PriceCheckLookup::intervalOf(const QString& typed) {
  bool whole = false;
  // "12" gives 12, while "", "2.5" and a number too large for int give 5. Zero and negatives are
  // whole numbers and pass through.
  const int seconds = typed.toInt(&whole);
  return whole ? seconds : kFallbackIntervalSeconds;
}
