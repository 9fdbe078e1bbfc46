#pragma once

#include <memory>

#include "data/repositories/api_request_repository.h"
#include "data/sources/local/api_request_local_source.h"

class ApiRequestRepositoryImpl : public ApiRequestRepository {
 public:
  explicit ApiRequestRepositoryImpl(std::shared_ptr<ApiRequestLocalSource> local);

  QCoro::Task<Rows> getRequestsByFunction(QString apiName, QString function) override;

 private:
  std::shared_ptr<ApiRequestLocalSource> local_;
};
