#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/repositories/db_repository.h"

struct SClient;

// The venue's clients.
class ClientsRepository : public virtual DBRepository {
 public:
  // Live clients with exactly this phone and e-mail (each tested only when given).
  virtual QCoro::Task<std::vector<SClient>> getClientsWithCondition(std::optional<QString> phone,
                                                                    std::optional<QString> email) = 0;
  virtual QCoro::Task<std::optional<SClient>> getClientById(QString id) = 0;
  virtual QCoro::Task<std::optional<SClient>> createSClient(Row row) = 0;
};
