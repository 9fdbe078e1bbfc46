#include "data/repositories/api_request_repository_impl.h"

ApiRequestRepositoryImpl::ApiRequestRepositoryImpl(std::shared_ptr<ApiRequestLocalSource> local)
    : local_(std::move(local)) {}

QCoro::Task<Rows> ApiRequestRepositoryImpl::getRequestsByFunction(QString apiName, QString function) {
  co_return co_await local_->getRequestsByFunction(std::move(apiName), std::move(function));
}
