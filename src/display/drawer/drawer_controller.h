#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "display/drawer/drawer_entries.h"
#include "display/drawer/drawer_entry_row.h"
#include "display/drawer/yorv/yorv_drawer.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class GetLocalInstalledApps;
class Navigator;
class SideDrawer;

// The side drawer: the header, the sync button, the employee's entries (or
// the settings entry of the drawer shown before anybody signed in), the
// server part with the kiosk, customer-display and order-ready switches,
// the account sign-out and the version block.
//
// Lives per opening: the shell makes one each time the drawer opens, with
// what it reads at that moment, and drops it when the drawer closes. The
// actions it starts hold what they need themselves and may finish after it.
class DrawerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell each time the drawer opens")
  Q_PROPERTY(bool employeeMode READ employeeMode CONSTANT)
  // The header, fixed when the drawer opened.
  Q_PROPERTY(QString employeeName READ employeeName CONSTANT)
  Q_PROPERTY(QString workplaceName READ workplaceName CONSTANT)
  Q_PROPERTY(QString accountLogin READ accountLogin CONSTANT)
  Q_PROPERTY(bool isServer READ isServer CONSTANT)
  Q_PROPERTY(bool isClient READ isClient CONSTANT)
  // Rows of DrawerEntryRow.
  Q_PROPERTY(QAbstractItemModel* entries READ entries CONSTANT)
  Q_PROPERTY(bool showKiosk READ showKiosk NOTIFY serverPartChanged)
  Q_PROPERTY(bool showCustomerScreen READ showCustomerScreen NOTIFY serverPartChanged)
  Q_PROPERTY(bool showOrderReady READ showOrderReady NOTIFY serverPartChanged)
  Q_PROPERTY(bool showLogOut READ showLogOut CONSTANT)
  Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
  Q_PROPERTY(QString buildDate READ buildDate CONSTANT)
  Q_PROPERTY(QString lastSyncTime READ lastSyncTime CONSTANT)
  // In the Yorv edition the employee part is the Yorv drawer; null otherwise.
  Q_PROPERTY(YorvDrawerController* yorv READ yorv CONSTANT)

 public:
  // What the drawer reads when it opens.
  struct Facts {
    bool employeeMode = true;
    // The signed-in employee's full name, or none.
    std::optional<QString> employeeName;
    std::optional<QString> workplaceName;
    QString login;
    bool isServer = false;
    bool isClient = false;
    // The last synchronisation knew this terminal's sales point.
    bool hasSalesPoint = false;
    // The "show_in_drawer" options of the kiosk, the customer display and the order-ready board.
    bool kioskInDrawer = false;
    bool customerScreenInDrawer = false;
    bool orderReadyInDrawer = false;
    // A partner token is stored (the sign-out of the drawer before a sign-in).
    bool partnerSignedIn = false;
    DrawerEntryConditions conditions;
    QString buildVersion;
    QString buildDate;
    QString lastSyncTime;
  };

  // What the drawer's actions reach outside it.
  struct Services {
    Navigator* navigator = nullptr;
    SideDrawer* drawer = nullptr;
    AccessPinPort* accessPin = nullptr;
    std::shared_ptr<GetLocalInstalledApps> installedApps;  // none: no applications listed
    // Records the employee's last screen.
    std::function<void(QString screen)> saveLastScreen;
    // Opens the change of one's own PIN.
    std::function<void()> changePin;
    // Back to the PIN screen, forgetting the employee.
    std::function<void()> exitToPin;
    // A synchronisation without error reports, or the full resynchronisation.
    std::function<void(bool full)> sync;
    // Employee "0" and the device-level work mode in "lastNavigate".
    std::function<void(QString mode)> switchMode;
    // Before the kiosk opens: the status bar's update button stops opening its link.
    std::function<void()> disableUpdateLink;
    // The account sign-out.
    std::function<void()> logOut;
    // The header's language picker: the interface language, kept as the
    // signed-in employee's.
    std::function<void(QString code)> changeLanguage;
    // The settings closed with an accepted change (the drawer before a sign-in).
    std::function<QCoro::Task<bool>()> settingsAccepted;
    // Whether the options of `key` ("interface.kiosk", "interface.orderready")
    // offer their mode in the drawer; none: they do not.
    std::function<QCoro::Task<bool>(QString key)> offeredInDrawer;
  };

  DrawerController(Facts facts, Services services, QObject* parent = nullptr);
  ~DrawerController() override;

  // The header's two names as the drawer opens with them.
  static QString employeeNameOf(bool employeeMode, const std::optional<QString>& fullName,
                                const QString& employeeWord);
  static QString workplaceNameOf(const std::optional<QString>& name, const QString& workplaceWord);

  bool employeeMode() const { return facts_.employeeMode; }
  QString employeeName() const;
  QString workplaceName() const;
  QString accountLogin() const;
  bool isServer() const { return facts_.isServer; }
  bool isClient() const { return facts_.isClient; }
  QAbstractItemModel* entries() { return &rows_; }
  const std::vector<DrawerEntry>& shownEntries() const { return entries_; }
  bool showKiosk() const;
  bool showCustomerScreen() const;
  bool showOrderReady() const;
  bool showLogOut() const;
  QString versionLine() const;
  QString buildDate() const { return facts_.buildDate; }
  QString lastSyncTime() const { return facts_.lastSyncTime; }
  YorvDrawerController* yorv() const { return yorv_.get(); }
  void setYorv(std::unique_ptr<YorvDrawerController> yorv) { yorv_ = std::move(yorv); }

  // Runs the entry of row `row`.
  Q_INVOKABLE void activate(int row);
  // "Last sync": a tap synchronises; a long press resynchronises fully, only
  // in the drawer before a sign-in.
  Q_INVOKABLE void sync();
  Q_INVOKABLE void fullSync();
  Q_INVOKABLE void close();
  Q_INVOKABLE void startKiosk();
  Q_INVOKABLE void openCustomerScreen();
  Q_INVOKABLE void openOrderReady();
  // The settings entry of the drawer before a sign-in.
  Q_INVOKABLE void openSettings();
  Q_INVOKABLE void logOut();
  Q_INVOKABLE void changeLanguage(const QString& code);

  // The entry run; completes when its action has (tests await it).
  QCoro::Task<> run(DrawerEntry entry);
  QCoro::Task<> runOrderReady();
  QCoro::Task<> runCustomerScreen();
  // Fetches the installed applications and lists them after the app store entry.
  QCoro::Task<> loadInstalledApps();
  // Reads the kiosk's and the order-ready board's drawer options.
  QCoro::Task<> loadServerOptions();

 signals:
  void serverPartChanged();

 private:
  void rebuild();

  Facts facts_;
  Services services_;
  std::vector<DrawerEntry> entries_;
  RecordListModel<DrawerEntryRow> rows_;
  std::unique_ptr<YorvDrawerController> yorv_;
};
