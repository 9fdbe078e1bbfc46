/*
 * Fetches clock rows from the server and turns each into a model. Both public calls end in one
 * private read and differ only in what they ask for: a condition and limit, or all pages with
 * neither.
 */
#include "domain/usecases/shifts/get_remote_transactions.h"

#include "core/errors/logged.h"
#include "data/repositories/db_repository.h"

QCoro::Task<std::vector<DURVTransaction>> GetRemoteTransactions::handle(std::optional<QString> condition,
                                                                        std::optional<int> limit) {
  co_return co_await read(std::move(condition), limit, false);
}

QCoro::Task<std::vector<DURVTransaction>> GetRemoteTransactions::handleAllPages() {
  co_return co_await read(std::nullopt, std::nullopt, true);
}

QCoro::Task<std::vector<DURVTransaction>> GetRemoteTransactions::read(std::optional<QString> condition,
                                                                      std::optional<int> limit, bool allPages) {
  // The lambda captures the parameters by reference. That holds because it is awaited here, which
  // keeps this coroutine's frame alive until it ends.
  co_return co_await loggedRethrow(
      QStringLiteral("GetRemoteTransactions"), QStringLiteral("handle"),
      [&]() -> QCoro::Task<std::vector<DURVTransaction>> {
        GetTableOptions options;
        options.condition = condition;
        options.limit = limit;
        // The order also decides what a limit keeps: with a limit of 5, the five latest rows.
        options.sort = QStringLiteral("dt desc");
        options.returnAllPages = allPages;
        const Rows rows = co_await repository_->getRemoteTable(QStringLiteral("d_urv_transactions"), 0, options);
        std::vector<DURVTransaction> transactions;
        transactions.reserve(rows.size());
        for (const Row& row : rows) transactions.push_back(DURVTransaction::fromJson(row));
        co_return transactions;
      });
}
