// The transactions list over 5,000 payment rows of three reply pages, 1,000
// of them rows under a payment, read into records once: the rows sorted by
// each sortable field in both directions, the view models built (children
// found through one index by parent) and the rows both layouts draw shaped,
// beside a plain std::sort of the same keys. Goal: each field under 100 ms;
// the ratio to the plain sort is printed. The program fails when a field
// misses the goal.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include "data/repositories/transactions_repository.h"
#include "data/sources/remote/transactions_data_source.h"
#include "display/transactions/transaction_rows.h"

namespace {

constexpr int kTransactionsBenchRows = 5000;
constexpr int kTransactionsBenchChildren = 1000;
constexpr double kGoalMs = 100;

// Three pages as the back office sends them.
std::vector<Json> transactionsBenchPages() {
  std::vector<Json> pages(3, Json::object());
  for (Json& p : pages) p["data"] = Json::array();
  const QDateTime start(QDate(2026, 12, 10), QTime(8, 0));
  const int parents = kTransactionsBenchRows - kTransactionsBenchChildren;
  for (int i = 0; i < kTransactionsBenchRows; ++i) {
    const int shuffled = (i * 7919) % kTransactionsBenchRows;
    const bool child = i >= parents;
    const int parent = child ? (i - parents) * 3 : i;
    Json row = Json::object();
    row["id"] = std::to_string(100000 + i);
    row["parentid"] = child ? std::to_string(100000 + parent) : "0";
    row["pricetypeid"] = i % 3 == 0 ? "1" : "2";
    row["sum"] =
        QString::number(child ? -((parent % 97) * 0.5) : (shuffled % 997) * 1.25, 'f', 2).toStdString();
    row["tip_amount"] = QString::number(i % 4 == 0 ? 0 : (shuffled % 13) * 0.75, 'f', 2).toStdString();
    row["tip_id"] = i % 4 == 0 ? "0" : "1";
    row["operation_type"] = child ? "1" : "0";
    row["dt"] = start.addSecs(shuffled * 61).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    row["payment_data"] =
        "{\"valorTerminal\":{\"sale\":{\"cardNumber\":\"41111111" + std::to_string(10000000 + i) + "\"}}}";
    row["payment_device_id"] = "7";
    row["orderid"] = std::to_string(500000 + parent);
    row["d_order"] = {{"id", std::to_string(500000 + parent)},
                      {"idout", std::to_string(shuffled)},
                      {"employeeid", std::to_string(shuffled % 40)},
                      {"objectid", std::to_string(shuffled % 60)},
                      {"order_type", "1"}};
    pages[static_cast<size_t>(i * 3 / kTransactionsBenchRows)]["data"].push_back(std::move(row));
  }
  return pages;
}

std::vector<TransactionModel> transactionsBenchRead(const std::vector<Json>& pages) {
  std::vector<TransactionModel> rows;
  rows.reserve(kTransactionsBenchRows);
  for (const Json& page : pages) {
    for (const Json& element : page["data"]) {
      rows.push_back({TOrderPriceType::fromJson(element), DOrder::fromJson(element["d_order"])});
    }
  }
  return rows;
}

template <typename Work>
double bestOfFive(Work work) {
  double best = 1e12;
  for (int i = 0; i < 5; ++i) {
    QElapsedTimer timer;
    timer.start();
    work();
    best = std::min(best, timer.nsecsElapsed() / 1e6);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::vector<Json> pages = transactionsBenchPages();
  std::vector<STypesPayment> types(2);
  types[0].id = QStringLiteral("1");
  types[0].name = QStringLiteral("Cash");
  types[1].id = QStringLiteral("2");
  types[1].name = QStringLiteral("Card");
  std::vector<SEmployee> employees(40);
  for (int i = 0; i < 40; ++i) {
    employees[static_cast<size_t>(i)].id = QString::number(i);
    employees[static_cast<size_t>(i)].fio = QStringLiteral("Waiter %1").arg(i);
  }
  std::vector<SObject> tables(60);
  for (int i = 0; i < 60; ++i) {
    tables[static_cast<size_t>(i)].id = QString::number(i);
    tables[static_cast<size_t>(i)].name = QStringLiteral("T%1").arg(i);
  }
  const TrasactionsRepositoryImpl::Names names{&types, &tables, &employees};
  TransactionRows::Context context{
      VenueDateTimeFormat(), QStringLiteral("2"), [](double v) { return QString::number(v, 'f', 2); },
      [](double v) { return QString::number(v, 'f', 2); }, QDateTime::currentDateTime()};
  // The baseline: the keys read beforehand, only the sort of the positions.
  const std::vector<TransactionModel> read = transactionsBenchRead(pages);
  std::vector<double> keys;
  for (const TransactionModel& m : read) keys.push_back(m.tOrderPriceType.sum.value_or(0));
  const double plain = bestOfFive([&] {
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  });
  QTextStream out(stdout);
  bool met = true;
  const struct {
    const char* name;
    TransactionSortField field;
  } fields[] = {{"date", TransactionSortField::date},
                {"order id", TransactionSortField::orderIdOut},
                {"tips", TransactionSortField::tips},
                {"total", TransactionSortField::total}};
  for (const auto& f : fields) {
    for (const SortDirection direction : {SortDirection::asc, SortDirection::desc}) {
      size_t shown = 0;
      // The reply pages are read into records once per load, before this.
      const double ms = bestOfFive([&] {
        std::vector<TransactionModel> rows = read;
        TransactionsDataSourceImpl::sortRows(rows, f.field, direction);
        const std::vector<TransactionViewModel> vms =
            TrasactionsRepositoryImpl::shape(std::move(rows), TipsFilterType::all, context.cardTypeId, names);
        shown = TransactionRows::rows(vms, context).size();
      });
      out << "transactions list, " << f.name << (direction == SortDirection::asc ? " asc" : " desc") << ": "
          << ms << " ms for " << shown << " payments (plain std::sort " << plain << " ms, ratio "
          << ms / std::max(plain, 1e-6) << ")" << Qt::endl;
      if (ms >= kGoalMs) met = false;
    }
  }
  out << (met ? "goal met: every field under " : "GOAL MISSED: a field took ") << kGoalMs << " ms"
      << Qt::endl;
  return met ? 0 : 1;
}
