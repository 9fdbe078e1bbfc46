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

const SClient* samePhone(const std::vector<SClient>& clients, const QString& phone) {
  const QString digits = digitsOf(phone);
  if (digits.isEmpty()) return nullptr;
  const auto found = std::find_if(clients.begin(), clients.end(),
                                  [&](const SClient& c) { return digitsOf(c.phone) == digits; });
  return found == clients.end() ? nullptr : &*found;
}

QString capitalised(const QString& name) {
  return name.size() == 1 ? name.toUpper() : name;
}

QString phoneCharacters(const QString& typed) {
  QString kept;
  for (const QChar c : typed)
    if (c.isDigit() || c == QLatin1Char('+')) kept += c;
  return kept;
}

ClientForm ClientForm::trimmed() const {
  return {name.trimmed(), phone.trimmed(), email.trimmed(), addressName.trimmed(), city.trimmed(),
          zip.trimmed(),  state.trimmed(), unit.trimmed(),  fullAddress.trimmed()};
}

bool ClientForm::complete(OrderKind kind) const {
  const ClientForm t = trimmed();
  return t.enough(kind) && (kind == OrderKind::pickup || !t.unit.isEmpty());
}

bool ClientForm::enough(OrderKind kind) const {
  const ClientForm t = trimmed();
  const bool contacts = !t.name.isEmpty() && !t.phone.isEmpty() && !t.email.isEmpty();
  if (kind == OrderKind::pickup) return contacts;
  return contacts && !t.addressName.isEmpty() && !t.city.isEmpty() && !t.zip.isEmpty() &&
         !t.state.isEmpty() && !t.fullAddress.isEmpty();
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

RequiredFields RequiredFields::of(const std::vector<int>& numbers) {
  RequiredFields r;
  for (const int n : numbers) {
    if (n == 0) r.name = true;
    if (n == 1) r.phone = true;
    if (n == 2) r.email = true;
  }
  return r;
}

bool RequiredFields::filled(const QString& n, const QString& p, const QString& e) const {
  return (!name || !n.trimmed().isEmpty()) && (!phone || !p.trimmed().isEmpty()) &&
         (!email || !e.trimmed().isEmpty());
}

QString addressDetails(const SAddress& address) {
  QStringList parts;
  for (const std::optional<QString>& part :
       {address.unit, address.city, address.state, address.postalZipCode})
    if (part && !part->isEmpty() && *part != QLatin1String("null")) parts << *part;
  return parts.join(QStringLiteral(", "));
}

}  // namespace DeliveryClientRules
