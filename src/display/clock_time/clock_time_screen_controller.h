#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "core/bloc/bloc_base.h"
#include "core/layout/edition/edition.h"
#include "display/clock_time/clock_time_rows.h"
#include "display/clock_time/clock_time_screen_rules.h"
#include "display/waiter_report_views.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class ClockTimeBloc;
class Navigator;
class SideDrawer;

// The clock-time screen ("/clock-time"): the shown employee's header, the
// worked intervals of the last 24 hours and the clock and break actions,
// in the edition's layout, over the device's clock-time machine. Refusals,
// failures and the report of a clock out come up as dialogs; a clock in
// opens the side drawer.
//
// Lives per screen: the shell makes one each time the screen opens and owns
// it while it is shown; the machine outlives it.
class ClockTimeScreenController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the clock-time machine")
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(Layout layout READ layout CONSTANT)
  Q_PROPERTY(bool darkFrame READ darkFrame CONSTANT)
  // The page wears the Dravon layout's white theme.
  Q_PROPERTY(bool dravonTheme READ dravonTheme CONSTANT)
  Q_PROPERTY(QString employeeName READ employeeName NOTIFY stateChanged)
  Q_PROPERTY(QString roleName READ roleName NOTIFY stateChanged)
  Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY stateChanged)
  Q_PROPERTY(QString totalHours READ totalHours NOTIFY stateChanged)
  // Rows of ClockTimeIntervalRow, newest first.
  Q_PROPERTY(QAbstractItemModel* intervals READ intervals CONSTANT)
  Q_PROPERTY(Standing standing READ standing NOTIFY stateChanged)
  // The shown employee's events not stored by the back office yet, a line each.
  Q_PROPERTY(QString pending READ pending NOTIFY stateChanged)
  // The shown employee's stored events dated later than now, a line each.
  Q_PROPERTY(QString upcoming READ upcoming NOTIFY stateChanged)

 public:
  // In the order of ClockTimeShown.
  enum class Status { Loading, Completed, Hidden };
  Q_ENUM(Status)
  enum class Layout { Main, Vantor, Empty };
  Q_ENUM(Layout)
  enum class Standing { Working, OnBreak, ClockedOut };
  Q_ENUM(Standing)

  struct Services {
    std::shared_ptr<ClockTimeBloc> bloc;
    Navigator* navigator = nullptr;
    SideDrawer* drawer = nullptr;
    KitDialogHostLookup dialogHost;
    Edition edition = mainEdition();
    // Back to the employee PIN screen.
    std::function<void()> exitToPin;
    // The Vantor employee menu that the Tovel app bar's menu button opens.
    std::function<void()> openVantorMenu;
    // The waiter report of a worked interval (after a clock-out and from an
    // interval's print); none shows nothing.
    std::shared_ptr<WaiterReportViews> waiterReport;
  };

  explicit ClockTimeScreenController(Services services, QObject* parent = nullptr);
  ~ClockTimeScreenController() override;

  Status status() const;
  Layout layout() const;
  bool darkFrame() const { return services_.edition.clockTime.page == EditionClockTimePage::vantor; }
  bool dravonTheme() const { return services_.edition.clockTime.dravonTheme; }
  QString employeeName() const;
  QString roleName() const;
  QString avatarUrl() const;
  QString totalHours() const;
  QAbstractItemModel* intervals() { return &rows_; }
  const std::vector<ClockTimeIntervalRow>& intervalRows() const { return rows_.records(); }
  Standing standing() const;
  QString pending() const;
  QString upcoming() const;

  Q_INVOKABLE void load();
  Q_INVOKABLE void clockIn();
  Q_INVOKABLE void clockOut();
  Q_INVOKABLE void breakIn();
  Q_INVOKABLE void breakOut();
  Q_INVOKABLE void exit();
  Q_INVOKABLE void openTimeCards();
  // The app bar's menu button.
  Q_INVOKABLE void openMenu();
  // The report of the interval of row `row`.
  Q_INVOKABLE void showReport(int row);
  // The Vantor layout's compact form, for a window `width` wide.
  Q_INVOKABLE bool compactWindow(qreal width) const { return ClockTimeScreenRules::compactWindow(width); }

 protected:
  void refresh() override;

 private:
  void react(const ClockTimeState& state);
  void askOpenOrders(const ClockTimeState& state);
  void notify(const QString& title, const QString& message, const QString& action);

  Services services_;
  RecordListModel<ClockTimeIntervalRow> rows_;
  Subscription following_;
  // This screen's own last action was a break start.
  bool breakStartSent_ = false;
};
