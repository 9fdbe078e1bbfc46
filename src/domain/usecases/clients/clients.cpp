/*
 * Reads clients and addresses from the local tables and sends their creations and changes to the
 * back office, all through one ClientsRepository. Client lists are read first and thinned here,
 * dropping group rows where the caller wants people only. New addresses are built as a column map
 * by newAddressRow and then sent, whether they belong to a client or to a row of another table.
 * Address writes are stamped with a change time here, while client writes go out as the caller
 * built them.
 */
#include "domain/usecases/clients/clients.h"

#include "core/utils/old_utils.h"
#include "data/repositories/clients_repository.h"

namespace {

// Copies the kept clients in their original order and leaves the input as it was.
std::vector<SClient> withoutGroups(const std::vector<SClient>& clients) {
  std::vector<SClient> out;
  for (const SClient& c : clients)
    if (!c.isGroup()) out.push_back(c);
  return out;
}

// Leaves the key out for both none and an empty string, so this helper cannot be used to clear a
// column. Plain QString arguments convert to the optional on the call.
void putIfGiven(Row& row, const char* key, const std::optional<QString>& value) {
  if (value && !value->isEmpty()) row[key] = json::utf8(*value);
}

// Sets the change time as the text "now()", not a time from this terminal's clock, and replaces
// any `dtedit` the caller put in.
Row withNow(Row row) {
  row["dtedit"] = "now()";
  return row;
}

}  // namespace

GetLocalClients::GetLocalClients(std::shared_ptr<ClientsRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SClient>> GetLocalClients::handle() {
  // No condition is passed, so the whole client table is read and the group rows are dropped
  // afterwards.
  const Rows rows = co_await repository_->getLocalTable(QString::fromLatin1(SClient::table));
  std::vector<SClient> clients;
  for (const Row& row : rows) clients.push_back(SClient::fromJson(row));
  co_return withoutGroups(clients);
}

// Unlike the two lists, this lookup does not filter out group rows, so a group's id may return a
// group.
QCoro::Task<std::optional<SClient>> GetLocalClients::getClientById(QString id) {
  return repository_->getClientById(std::move(id));
}

QCoro::Task<std::vector<SClient>> GetLocalClients::getClientsWithCondition() {
  // Neither phone nor e-mail is given, so neither narrows the list.
  const auto clients = co_await repository_->getClientsWithCondition(std::nullopt, std::nullopt);
  co_return withoutGroups(clients);
}

GetLocalClientsBy::GetLocalClientsBy(std::shared_ptr<ClientsRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SClient>> GetLocalClientsBy::handle(std::optional<QString> phoneNumber,
                                                            std::optional<QString> email) {
  return repository_->getClientsWithCondition(std::move(phoneNumber), std::move(email));
}

CreateRemoteClients::CreateRemoteClients(std::shared_ptr<ClientsRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::optional<SClient>> CreateRemoteClients::handle(Row client) {
  return repository_->createSClient(std::move(client));
}

UpdateRemoteClients::UpdateRemoteClients(std::shared_ptr<ClientsRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<bool> UpdateRemoteClients::handle(Row values, QString clientId) {
  // The values go out untouched: unlike updateAddress, no change time is added here, so a caller
  // that needs one must put it in.
  co_return co_await repository_->updateRemoteRow(std::move(values), std::move(clientId), QString::fromLatin1(SClient::table));
}

GetLocalAddresses::GetLocalAddresses(std::shared_ptr<ClientsRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SAddress>> GetLocalAddresses::handle(QString customCondition, QString orderBy) {
  const Rows rows = co_await repository_->getLocalTable(QString::fromLatin1(SAddress::table),
                                                        std::move(customCondition), std::move(orderBy));
  std::vector<SAddress> addresses;
  for (const Row& row : rows) {
    SAddress address = SAddress::fromJson(row);
    // Only the exact value "1" counts as deleted. The test runs after the query, so it holds
    // whatever condition the caller passed.
    if (address.markDeleted != QLatin1String("1")) addresses.push_back(std::move(address));
  }
  co_return addresses;
}

// Builds the row without sending it. `table_name` and `table_row_id` together name the owner and
// are written even when empty, while the other parts go through putIfGiven. With unit "" and floor
// "3", the row has a `floor` key and no `unit` key.
Row GetLocalAddresses::newAddressRow(const std::optional<QString>& city, const QString& fullAddress,
                                     const QString& name, const std::optional<QString>& state,
                                     const QString& tableName, const QString& tableRowId, const QString& unit,
                                     const QString& postalCode, const NewAddressParts& parts) {
  Row row = Json::object();
  row["id"] = json::utf8(OldUtils::getUniqueID());
  row["table_name"] = json::utf8(tableName);
  row["table_row_id"] = json::utf8(tableRowId);
  putIfGiven(row, "name", name);
  putIfGiven(row, "city", city);
  putIfGiven(row, "postal_zip_code", postalCode);
  putIfGiven(row, "state", state);
  putIfGiven(row, "unit", unit);
  putIfGiven(row, "building", parts.building);
  putIfGiven(row, "floor", parts.floor);
  putIfGiven(row, "country", parts.country);
  putIfGiven(row, "full_address", fullAddress);
  putIfGiven(row, "street", parts.street);
  putIfGiven(row, "entry_code", parts.entryCode);
  return withNow(std::move(row));
}

QCoro::Task<Row> GetLocalAddresses::createNewAddress(std::optional<QString> city, QString fullAddress, QString name,
                                                     std::optional<QString> state, QString tableName,
                                                     QString tableRowId, QString unit, QString postalCode,
                                                     NewAddressParts parts) {
  Row row = newAddressRow(city, fullAddress, name, state, tableName, tableRowId, unit, postalCode, parts);
  co_return co_await repository_->createRemote(std::move(row), QString::fromLatin1(SAddress::table));
}

// Same row as createNewAddress, with the owner fixed to the client table and no building, floor,
// country, street or entry code. The parameter order differs: the client id comes second and
// `unit` stands before `state`. As these are all strings, a swapped pair still compiles.
QCoro::Task<Row> GetLocalAddresses::createClientAddress(std::optional<QString> city, QString clientId,
                                                        QString fullAddress, QString name, QString unit,
                                                        std::optional<QString> state, QString postalCode) {
  Row row = newAddressRow(city, fullAddress, name, state, QString::fromLatin1(SClient::table), clientId, unit,
                          postalCode, NewAddressParts());
  co_return co_await repository_->createRemote(std::move(row), QString::fromLatin1(SAddress::table));
}

QCoro::Task<Row> GetLocalAddresses::updateAddress(QString id, Row values) {
  // Only the given columns and the new change time are sent. Empty values are not filtered here,
  // so unlike on creation an empty string does reach the repository.
  co_return co_await repository_->updateRemoteRowNew(withNow(std::move(values)), std::move(id),
                                                     QString::fromLatin1(SAddress::table));
}
