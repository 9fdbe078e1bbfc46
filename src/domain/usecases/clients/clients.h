#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/s_client.h"

class ClientsRepository;

class GetLocalClients {
 public:
  explicit GetLocalClients(std::shared_ptr<ClientsRepository> repository);
  // Every client row, deleted ones included, without group rows.
  QCoro::Task<std::vector<SClient>> handle();
  QCoro::Task<std::optional<SClient>> getClientById(QString id);
  // The live clients, without group rows.
  QCoro::Task<std::vector<SClient>> getClientsWithCondition();

 private:
  std::shared_ptr<ClientsRepository> repository_;
};

// Live clients with exactly this phone and e-mail (each tested when given);
// group rows stay in.
class GetLocalClientsBy {
 public:
  explicit GetLocalClientsBy(std::shared_ptr<ClientsRepository> repository);
  QCoro::Task<std::vector<SClient>> handle(std::optional<QString> phoneNumber = std::nullopt,
                                           std::optional<QString> email = std::nullopt);

 private:
  std::shared_ptr<ClientsRepository> repository_;
};

class CreateRemoteClients {
 public:
  explicit CreateRemoteClients(std::shared_ptr<ClientsRepository> repository);
  // None when the back office did not create it.
  QCoro::Task<std::optional<SClient>> handle(Row client);

 private:
  std::shared_ptr<ClientsRepository> repository_;
};

class UpdateRemoteClients {
 public:
  explicit UpdateRemoteClients(std::shared_ptr<ClientsRepository> repository);
  // True when the back office stored the change.
  QCoro::Task<bool> handle(Row values, QString clientId);

 private:
  std::shared_ptr<ClientsRepository> repository_;
};

// The optional parts of a new address.
struct NewAddressParts {
  std::optional<QString> building;
  std::optional<QString> country;
  std::optional<QString> entryCode;
  std::optional<QString> floor;
  std::optional<QString> street;
};

class GetLocalAddresses {
 public:
  explicit GetLocalAddresses(std::shared_ptr<ClientsRepository> repository);
  // The condition and order are built by callers from constant text and
  // stored ids. Rows marked deleted are left out.
  QCoro::Task<std::vector<SAddress>> handle(QString customCondition = {}, QString orderBy = {});
  // Creates the row on the back office; empty parts are not sent.
  QCoro::Task<Row> createNewAddress(std::optional<QString> city, QString fullAddress, QString name,
                                    std::optional<QString> state, QString tableName, QString tableRowId, QString unit,
                                    QString postalCode, NewAddressParts parts = {});
  QCoro::Task<Row> createClientAddress(std::optional<QString> city, QString clientId, QString fullAddress,
                                       QString name, QString unit, std::optional<QString> state, QString postalCode);
  QCoro::Task<Row> updateAddress(QString id, Row values);

  // The column map createNewAddress sends.
  static Row newAddressRow(const std::optional<QString>& city, const QString& fullAddress, const QString& name,
                           const std::optional<QString>& state, const QString& tableName, const QString& tableRowId,
                           const QString& unit, const QString& postalCode, const NewAddressParts& parts);

 private:
  std::shared_ptr<ClientsRepository> repository_;
};
