#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/record_list.h"
#include "core/json/json.h"

class DBRepository;

// How a back-office list reads its table from the local copy. Every name is
// the list's own constant: a query names a filter or a sort by the names
// offered here, and its search text and filter values are bound, never
// written into the statement.
struct TableListSpec {
  struct Sort {
    QString name;     // what a query asks for
    QString orderBy;  // the statement's ORDER BY text
  };

  QString table;
  QStringList searchColumns;  // a search finds the text inside any of them
  QStringList filterColumns;  // the columns a query may filter on
  std::vector<Sort> sorts;
  QString defaultOrder = QStringLiteral("id");
  // The rows a list shows; the deleted ones are marked, never removed.
  QString liveCondition = QStringLiteral("(mark_deleted IS NULL OR mark_deleted IN (0, '0', ''))");
};

// The rows of one list query, at most its limit, and whether more follow.
// Throws std::invalid_argument for a filter or sort the list does not offer.
class TableQueryRows {
 public:
  TableQueryRows(std::shared_ptr<DBRepository> repository, TableListSpec spec);

  const TableListSpec& spec() const { return spec_; }
  QCoro::Task<ListPage<Json>> read(ListQuery query) const;

  // The statement's parts for a query: the WHERE text, the ORDER BY text with
  // its LIMIT, and the bound values in their order.
  struct Statement {
    QString where;
    QString order;
    Json args = Json::array();
  };
  Statement statement(const ListQuery& query) const;

 private:
  std::shared_ptr<DBRepository> repository_;
  TableListSpec spec_;
};

// The same for a record type (`Record::fromJson`).
template <typename Record>
class TableQuery {
 public:
  TableQuery(std::shared_ptr<DBRepository> repository, TableListSpec spec)
      : rows_(std::make_shared<TableQueryRows>(std::move(repository), std::move(spec))) {}

  const TableListSpec& spec() const { return rows_->spec(); }

  QCoro::Task<ListPage<Record>> read(ListQuery query) const {
    co_return co_await readWith(rows_, std::move(query));
  }

  // The list machine's reader over this query.
  typename RecordList<Record>::Reader reader() const {
    return [rows = rows_](ListQuery query) { return readWith(rows, std::move(query)); };
  }

 private:
  static QCoro::Task<ListPage<Record>> readWith(std::shared_ptr<TableQueryRows> rows, ListQuery query) {
    ListPage<Json> page = co_await rows->read(std::move(query));
    ListPage<Record> records;
    records.more = page.more;
    records.records.reserve(page.records.size());
    for (const Json& row : page.records) records.records.push_back(Record::fromJson(row));
    co_return records;
  }

  std::shared_ptr<TableQueryRows> rows_;
};
