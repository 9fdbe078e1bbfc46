#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

// Marks the whole inventory deleted on the back office: the live rows of
// the items, their modifier links, the modifiers and the tax kinds, each
// sent as {"id", "mark_deleted": "1"} in slices of 1000, one slice after
// another; then the four tables are pulled in full so the terminal holds
// what the server now holds. A failed slice stops the sending, and the
// tables are still pulled; the outcome says how many rows were deleted.
class InventoryDeletion {
 public:
  struct Services {
    // The rows of a local query ("SELECT id FROM s_items where mark_deleted = 0").
    std::function<QCoro::Task<std::vector<Json>>(QString sql)> query;
    // One slice of rows to the back office's bulk update of `table`.
    std::function<QCoro::Task<>(std::vector<Json> rows, QString table)> send;
    // The full pull of the tables, in their order, shown nowhere.
    std::function<QCoro::Task<>(QStringList tables)> pull;
  };
  struct Outcome {
    int deleted = 0;
    // The failure's text; none when every row was sent and pulled.
    std::optional<QString> error;
  };
  static constexpr int kSliceSize = 1000;

  // The tables in the order they are sent.
  static const QStringList& tables();
  // The tables in the order they are pulled afterwards.
  static const QStringList& pulledTables();
  // The rows a table's ids are sent as.
  static std::vector<Json> deletionRows(const std::vector<Json>& idRows);

  explicit InventoryDeletion(Services services) : services_(std::move(services)) {}

  // `sent` hears the count of rows accepted so far after each slice.
  QCoro::Task<Outcome> run(std::function<void(int sent)> sent = {}) const;

 private:
  Services services_;
};
