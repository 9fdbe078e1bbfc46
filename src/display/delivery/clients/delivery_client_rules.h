#pragma once

#include <QString>

#include <vector>

#include "data/models/s_client.h"

// The decisions of the delivery client editor, apart from its views.
namespace DeliveryClientRules {

enum class OrderKind { delivery, pickup };

// The digits of a text, every other character dropped.
QString digitsOf(const QString& text);

// Whether `client` answers a search: a query holding a digit looks for its
// digits among the phone's digits, any other query for itself in the name,
// whatever the case.
bool matches(const SClient& client, const QString& query);
std::vector<SClient> search(const std::vector<SClient>& clients, const QString& query);

// Newest change first (the change times compared as texts).
void sortNewestFirst(std::vector<SClient>& clients);

// The address form's texts.
struct AddressForm {
  QString fullAddress;
  QString unit;
  QString city;
  QString state;
  QString zip;
  QString name;

  AddressForm trimmed() const;
  // What creating needs: every field but the unit.
  bool enough() const;
};

// The address's second line: unit, city, state and ZIP, the given ones
// joined by ", ".
QString addressDetails(const SAddress& address);

}  // namespace DeliveryClientRules
