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

// A client of `clients` whose phone has the digits of `phone`, however
// either is written; none for a phone without digits.
const SClient* samePhone(const std::vector<SClient>& clients, const QString& phone);

// A name of one character becomes upper case; a longer one stays as typed.
QString capitalised(const QString& name);

// What a phone field keeps of what was typed: digits and "+".
QString phoneCharacters(const QString& typed);

// The nine texts of the new-client form.
struct ClientForm {
  QString name;
  QString phone;
  QString email;
  QString addressName;
  QString city;
  QString zip;
  QString state;
  QString unit;
  QString fullAddress;

  ClientForm trimmed() const;
  // Every field the kind draws in blue: for a delivery all nine, the unit too.
  bool complete(OrderKind kind) const;
  // What creating needs: the contacts, and for a delivery the address but
  // its unit.
  bool enough(OrderKind kind) const;
};

// The address form's texts.
struct AddressForm {
  QString fullAddress;
  QString unit;
  QString city;
  QString state;
  QString zip;
  QString name;

  AddressForm trimmed() const;
  bool enough() const;
};

// The field numbers of the comma list "requiredFields" (0 name, 1 phone,
// 2 e-mail; others count for nothing here).
struct RequiredFields {
  bool name = false;
  bool phone = false;
  bool email = false;
  static RequiredFields of(const std::vector<int>& numbers);
  // Whether the trimmed texts fill every required field.
  bool filled(const QString& name, const QString& phone, const QString& email) const;
};

// The address's second line: unit, city, state and ZIP, the given ones
// joined by ", ".
QString addressDetails(const SAddress& address);

}  // namespace DeliveryClientRules
