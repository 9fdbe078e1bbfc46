#pragma once

#include <functional>
#include <utility>

#include "data/models/s_location.h"

// How the tables page, opened to pick a table (a change of table, moving
// lines), hands the picked table back to whoever opened it: the opener
// names its receiver just before it opens the page, the page delivers the
// pick just before it closes. One pick at a time; a page left without a
// pick drops the receiver, so no later pick reaches a stale one.
class TablePickResult {
 public:
  using Receiver = std::function<void(const SObjectWithOrderId& table)>;

  static void expect(Receiver receiver) { receiver_() = std::move(receiver); }
  // Calls the receiver once, if one waits; false when none did.
  static bool deliver(const SObjectWithOrderId& table) {
    Receiver receiver = std::exchange(receiver_(), Receiver());
    if (!receiver) return false;
    receiver(table);
    return true;
  }
  static void drop() { receiver_() = Receiver(); }
  static bool waiting() { return static_cast<bool>(receiver_()); }

 private:
  static Receiver& receiver_() {
    static Receiver value;
    return value;
  }
};
