#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include <qcoro/qcorotask.h>

class LocalDB;
class SessionReset;

// The account's sign-out from the settings: the device forgets its employee,
// its synchronised tables and its state machines' state and ends at the
// sign-in route. The settings rows and the sales points stay.
//
// In order: "last_sync_time" and "firebaseToken" deleted; the employee
// forgotten; the delivery board's timer stopped; AuthPinLogout,
// OtherSettingsDispose, the custom item's default cleared,
// AppearanceSettingsDispose; the tables emptied (and waited for, so the
// views built next never read half-cleared tables); AuthReset,
// TablesDisposeEvent, OrderEventDisposed; the views rebuilt; the sign-in
// route; the database asked to delete itself. A step that fails is logged
// and the next one runs: the device must reach the sign-in whatever failed.
class AccountSignOut {
 public:
  struct Steps {
    std::function<void()> stopDeliveryTimer;
    // OrderCustomItemClearDefault to the custom-item machine.
    std::function<void()> clearCustomItemDefault;
    // Empties the named local tables (the venue's server keeps its
    // employees and workplaces).
    std::function<QCoro::Task<>(QStringList tables)> clearTables;
    std::function<void()> restartViews;
    std::function<QCoro::Task<>()> popToAuth;
    // Forgets the signed-in employee and their rights.
    std::function<void()> forgetEmployee;
    // The channel the machines' dispose and reset events go out on.
    SessionReset* sessionReset = nullptr;
    // The device's database, asked to delete itself last.
    LocalDB* database = nullptr;
  };

  // The synchronised tables but "c_base_config" and "s_automated_point".
  static QStringList clearedTables();

  static QCoro::Task<> run(Steps steps);
};
