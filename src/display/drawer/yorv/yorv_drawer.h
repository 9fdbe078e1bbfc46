#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "domain/navigation/page_route_info.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class DrawerOrderBloc;
class Navigator;
class SideDrawer;
class AccessPinPort;

// The order of the register screen that owns the drawer, as the drawer
// reads it from the order engine.
struct YorvDrawerOrder {
  bool stored = false;  // the header has an idout: the server holds the order
  double total = 0;
  bool engineChanged = false;  // the engine holds changes not saved yet
};

// One entry of the Yorv drawer.
struct YorvDrawerEntryRow {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QColor colour MEMBER colour)

 public:
  QString title;
  QColor colour;  // invalid: the theme's
};

namespace YorvDrawerRules {

// Whether leaving would lose changes: the engine holds unsaved ones, or the
// total, rounded to `digits`, is not the baseline's (a new order: not 0).
bool unsaved(const std::optional<YorvDrawerOrder>& order, double baseline, int digits = 2);

enum class Go { closeOnly, ask, replace };
// A route navigation from `current` to `target`: the screen that is open
// only closes the drawer; an unsaved order asks first.
Go go(bool unsaved, const QString& current, const QString& target);

struct Header {
  QString title;
  QString icon;  // the icon of the kit's icon set, by its name
};
Header header(const QString& currentRoute);

// The workplace line: "Workplace: " and the name, or the word "Workplace".
QString workplaceLine(const std::optional<QString>& workplace);

}  // namespace YorvDrawerRules

// The Yorv edition's side drawer: the header of the open screen, the
// dining entries (on the tables and the floor-plan editor) or the other
// places, settings, help, the sign-out and the account details. Before it
// leaves a register whose order would lose changes it asks
// "Unsaved order will be lost, continue?".
//
// Lives per opening, like the main drawer; the baseline lives in the
// application-wide DrawerOrderBloc.
class YorvDrawerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell each time the drawer opens")
  Q_PROPERTY(QString headerTitle READ headerTitle CONSTANT)
  Q_PROPERTY(QString headerIcon READ headerIcon CONSTANT)
  Q_PROPERTY(bool dining READ dining CONSTANT)
  // Rows of YorvDrawerEntryRow: the dining or the other entries, then
  // Settings, Help and the sign-out.
  Q_PROPERTY(QAbstractItemModel* entries READ entries CONSTANT)
  Q_PROPERTY(QString accountLine READ accountLine CONSTANT)
  Q_PROPERTY(QString workplaceLine READ workplaceLine CONSTANT)
  Q_PROPERTY(QString versionLine READ versionLine CONSTANT)

 public:
  enum class Entry {
    home,
    viewFloorPlan,
    editFloorPlan,
    viewAllOrders,
    yorvDining,
    reg,
    orders,
    transactions,
    delivery,
    orderReady,
    customerScreen,
    taxesAndFees,
    tips,
    menuRotation,
    paymentTypes,
    priceChecker,
    settings,
    help,
    logout,
    accountLogOut,
  };

  struct Facts {
    bool dining = false;
    // A partner token is stored.
    bool partnerToken = false;
    // The view flags of the back-office pages' rights: "s_nds_type",
    // "s_tips", "s_menu", "s_types_of_payment", and the delivery right the
    // price checker goes with.
    bool taxesVisible = false;
    bool tipsVisible = false;
    bool menusVisible = false;
    bool paymentTypesVisible = false;
    bool priceCheckerVisible = false;
    // The view flags of the delivery board's and the order-ready board's rights.
    bool deliveryVisible = false;
    bool orderReadyVisible = false;
    // The customer display is offered (a sales point, and the display's
    // options show it in the drawer).
    bool customerScreenOffered = false;
    std::optional<QString> login;
    std::optional<QString> workplace;
    QString versionLine;
    // Whether the page of a route class has a screen; an entry whose page
    // has none is left out. Unset: every page has one.
    std::function<bool(const QString& routeName)> opensScreen;
  };

  struct Services {
    Navigator* navigator = nullptr;
    SideDrawer* drawer = nullptr;
    // Asks the right of a guarded entry (the two boards, the customer
    // display); none: they stay shut.
    AccessPinPort* accessPin = nullptr;
    std::shared_ptr<DrawerOrderBloc> baseline;
    KitDialogHostLookup dialogHost;
    // The register's order, when the drawer belongs to one.
    std::function<std::optional<YorvDrawerOrder>()> order;
    // The route each entry opens.
    std::function<std::optional<PageRouteInfo>(Entry entry)> routeOf;
    // The floor-plan editor's own leave test, run before "View Floor Plan".
    std::function<QCoro::Task<>()> leaveFloorPlan;
    // Records the device's work mode for the next start.
    std::function<void(const QString& mode)> switchMode;
    std::function<void()> popToAuthPin;
    std::function<void()> accountLogOut;
    std::function<void(const QString& text)> copyToClipboard;
    std::function<void(const QString& text)> showMessage;
  };

  YorvDrawerController(Facts facts, Services services, QObject* parent = nullptr);

  // Sets the facts that follow the signed-in employee's view flags.
  static void readRights(Facts& facts);

  QString headerTitle() const;
  QString headerIcon() const;
  bool dining() const { return facts_.dining; }
  QAbstractItemModel* entries() { return &rows_; }
  const std::vector<Entry>& shownEntries() const { return shown_; }
  QString accountLine() const;
  QString workplaceLine() const { return YorvDrawerRules::workplaceLine(facts_.workplace); }
  QString versionLine() const { return facts_.versionLine; }

  Q_INVOKABLE void activate(int row);
  Q_INVOKABLE void copyVersion();

  // The entry run; completes when its action has (tests await it).
  QCoro::Task<> run(Entry entry);

  // The route name an entry goes to.
  static QString routeName(Entry entry);

 private:
  // Static: the drawer may close while they wait.
  static QCoro::Task<> navigate(Services s, Entry entry);
  static QCoro::Task<bool> confirmLoss(Services s);
  QString currentRoute() const;
  void closeDrawer();

  Facts facts_;
  Services services_;
  std::vector<Entry> shown_;
  RecordListModel<YorvDrawerEntryRow> rows_;
};
