/*
 * Passes each call on to the shared source and awaits it there, adding no caching, retries or
 * error handling, so a failure reaches the caller's co_await unchanged.
 */
#include "data/repositories/kept_records_repository.h"

KeptRecordsRepository::KeptRecordsRepository(std::shared_ptr<KeptRecordsLocalSource> source)
    : source_(std::move(source)) {}

// The record is taken by value and moved on, so a caller's temporary may die while the write is
// suspended.
QCoro::Task<> KeptRecordsRepository::keep(KeptRecord record) { co_await source_->keep(std::move(record)); }

QCoro::Task<std::optional<KeptRecord>> KeptRecordsRepository::ofId(QString kind, QString id) {
  co_return co_await source_->ofId(std::move(kind), std::move(id));
}

QCoro::Task<std::vector<KeptRecord>> KeptRecordsRepository::ofScope(QString kind, QString scope) {
  co_return co_await source_->ofScope(std::move(kind), std::move(scope));
}

QCoro::Task<std::vector<KeptRecord>> KeptRecordsRepository::all(QString kind) {
  co_return co_await source_->all(std::move(kind));
}

QCoro::Task<> KeptRecordsRepository::drop(QString kind, QString id) {
  co_await source_->drop(std::move(kind), std::move(id));
}
