#include "display/delivery/clients/delivery_client_rules.h"

#include <QStringList>

#include <algorithm>

namespace DeliveryClientRules {

QString digitsOf(const QString& text) {
  QString digits;
  for (const QChar c : text)
    if (c.isDigit()) digits += c;
  return digits;
}

bool matches(const SClient& client, const QString& query) {
  const QString digits = digitsOf(query);
  if (!digits.isEmpty()) return digitsOf(client.phone).contains(digits);
  return client.name.contains(query, Qt::CaseInsensitive);
}

std::vector<SClient> search(const std::vector<SClient>& clients, const QString& query) {
  std::vector<SClient> found;
  for (const SClient& client : clients)
    if (matches(client, query)) found.push_back(client);
  return found;
}

void sortNewestFirst(std::vector<SClient>& clients) {
  std::stable_sort(clients.begin(), clients.end(),
                   [](const SClient& a, const SClient& b) { return a.dtedit > b.dtedit; });
}

AddressForm AddressForm::trimmed() const {
  return {fullAddress.trimmed(), unit.trimmed(), city.trimmed(),
          state.trimmed(),       zip.trimmed(),  name.trimmed()};
}

bool AddressForm::enough() const {
  const AddressForm t = trimmed();
  return !t.name.isEmpty() && !t.city.isEmpty() && !t.zip.isEmpty() && !t.state.isEmpty() &&
         !t.fullAddress.isEmpty();
}

QString addressDetails(const SAddress& address) {
  QStringList parts;
  for (const std::optional<QString>& part :
       {address.unit, address.city, address.state, address.postalZipCode})
    if (part && !part->isEmpty() && *part != QLatin1String("null")) parts << *part;
  return parts.join(QStringLiteral(", "));
}

}  // namespace DeliveryClientRules
