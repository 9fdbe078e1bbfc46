#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include <qcoro/qcorotask.h>

#include "core/json/json_fwd.h"

// The pairing of a till with a customer display, kept in the setting
// "interface.customer_screen" of the display's workplace:
// {"connections": {"pos_wpid": till, "customer_screen_wpid": display} or "",
//  "show_in_drawer": "0" | "1"}. Works out which workplace this one is
// paired with, in either role, and changes the pairing on request.
class CustomerScreenUtils {
 public:
  // Sends a message over the socket channel (data list, status, details).
  using SocketSender = std::function<QCoro::Task<>(QStringList data, QString status, Json details)>;

  // The socket channel wires its sender here; until then sending fails as
  // "not available".
  void setSocketSender(SocketSender sender) { socket_ = std::move(sender); }

  // Pulls the settings, reads the rows and recomputes the pairing; creates
  // this workplace's row when it has none. A till with a paired display
  // asks it for its status ("check_status", "customer_screen_work_status").
  QCoro::Task<> init();
  // On the display's workplace: pairs it with the till `posWpid`, or
  // unpairs with "-1"; tells the till ("customer_screen_update") and
  // recomputes. Throws "Customer screen config not found" without a row;
  // when the till cannot be told, the stored pairing is still read back
  // before the failure is thrown.
  QCoro::Task<> connectWorkplaceToCustomerScreen(QString posWpid);

  // Whether this workplace (`ownWpid`) may store `newValue` in the pairing
  // row of `storedWpid`, which holds `storedValue`: its own row, any change;
  // another workplace's row, any change that leaves its pairing as it is,
  // and of its pairing only the unpairing of a display from this very till.
  // Otherwise any till could take over or cut another's display.
  static bool mayRewritePairing(const QString& ownWpid, const QString& storedWpid, const QString& storedValue,
                                const QString& newValue);

  // For a customer display: its till; "" otherwise.
  const QString& pairedPos() const { return pairedPos_; }
  // For a till: the customer display paired with it; "" otherwise.
  const QString& pairedCustomerScreen() const { return pairedCustomerScreen_; }
  bool showInDrawer() const { return showInDrawer_; }
  // Forgets the pairing read last (the sender stays wired), as a process
  // that has read none.
  void resetForTests() {
    pairedPos_.clear();
    pairedCustomerScreen_.clear();
    showInDrawer_ = false;
  }

 private:
  // Pull, read and recompute, without asking anyone for their status.
  QCoro::Task<> reread();
  QCoro::Task<> send(QStringList data, QString status, Json details);

  SocketSender socket_;
  QString pairedPos_;
  QString pairedCustomerScreen_;
  bool showInDrawer_ = false;
};
