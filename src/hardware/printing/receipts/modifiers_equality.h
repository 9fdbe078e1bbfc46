#pragma once

#include <QHash>
#include <QString>

#include <functional>

// A modifier as far as the grouping of like lines cares: which item, how many.
struct ModifierKey {
  QString id;
  double quantity = 0;

  bool operator==(const ModifierKey& other) const { return id == other.id && quantity == other.quantity; }
};

// Equality and hash for sets of modifier keys: two lines carry the same
// modifiers when their key sets are equal under this equality.
struct ModifiersEquality {
  static bool equals(const ModifierKey& a, const ModifierKey& b) { return a == b; }
  // Equal keys hash alike; 0.0 and -0.0 compare equal, so both hash as 0.
  static size_t hash(const ModifierKey& key) {
    const double q = key.quantity == 0 ? 0.0 : key.quantity;
    return qHash(key.id) + std::hash<double>{}(q);
  }
  template <typename T>
  static bool isValidKey(const T&) {
    return true;
  }

  bool operator()(const ModifierKey& a, const ModifierKey& b) const { return equals(a, b); }
  size_t operator()(const ModifierKey& key) const { return hash(key); }
};
