#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "core/bloc/bloc_base.h"
#include "display/table_service/quenda/quenda_menu_flows.h"
#include "display/table_service/quenda/quenda_tables_rules.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"
#include "ui_kit/theme/role_palette.h"

class AccessPinPort;
class ClockTimeBloc;
class Navigator;
class NotificationsBloc;

// One entry of a Quenda menu or panel; a heading row starts a panel column.
struct QuendaMenuRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(double entryOpacity MEMBER opacity)
  Q_PROPERTY(bool entryEnabled MEMBER enabled)
  Q_PROPERTY(bool heading MEMBER heading)
  Q_PROPERTY(int column MEMBER column)
  Q_PROPERTY(bool busy MEMBER busy)
 public:
  QString label;
  // Waits for what it needs (the close batch for the shift figures).
  bool busy = false;
  double opacity = 1.0;
  bool enabled = true;
  bool heading = false;
  int column = 0;
  QuendaTablesRules::MenuEntry entry;
};

// One counter of the side menu.
struct QuendaCounterRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QColor colour MEMBER colour)
  Q_PROPERTY(int count MEMBER count)
  Q_PROPERTY(double counterOpacity MEMBER opacity)
  Q_PROPERTY(bool counterEnabled MEMBER enabled)
  Q_PROPERTY(int tab MEMBER tab)
 public:
  QString label;
  QColor colour;
  int count = 0;
  double opacity = 1.0;
  bool enabled = true;
  int tab = 0;
};

// The Quenda album layout's bars and menus: the top bar by the merge,
// transfer and pick modes, the clock control, History and Options, the
// side menu and its counters, the options panel, and the room view's
// dimming off duty. Rights are read when the state changes.
//
// Lives per screen, owned by the tables screen's controller.
class QuendaTablesMenus : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the tables screen")
  Q_PROPERTY(bool pickMode READ pickMode CONSTANT)
  Q_PROPERTY(int topBar READ topBar NOTIFY changed)
  Q_PROPERTY(bool backButton READ backButton NOTIFY changed)
  Q_PROPERTY(bool exitAndClock READ exitAndClock NOTIFY changed)
  Q_PROPERTY(bool historyAndOptions READ historyAndOptions NOTIFY changed)
  Q_PROPERTY(bool clockOut READ clockOut NOTIFY changed)
  Q_PROPERTY(bool historyShown READ historyShown NOTIFY changed)
  Q_PROPERTY(double historyOpacity READ historyOpacity NOTIFY changed)
  Q_PROPERTY(bool historyEnabled READ historyEnabled NOTIFY changed)
  Q_PROPERTY(bool optionsShown READ optionsShown NOTIFY changed)
  Q_PROPERTY(double optionsOpacity READ optionsOpacity NOTIFY changed)
  Q_PROPERTY(bool optionsEnabled READ optionsEnabled NOTIFY changed)
  Q_PROPERTY(bool roomShown READ roomShown NOTIFY changed)
  Q_PROPERTY(double roomOpacity READ roomOpacity NOTIFY changed)
  Q_PROPERTY(bool roomEnabled READ roomEnabled NOTIFY changed)
  Q_PROPERTY(bool optionsOpen READ optionsOpen NOTIFY optionsOpenChanged)
  Q_PROPERTY(QString employeeName READ employeeName NOTIFY changed)
  Q_PROPERTY(QString accountLogin READ accountLogin NOTIFY changed)
  Q_PROPERTY(QString workplaceName READ workplaceName NOTIFY changed)
  Q_PROPERTY(QColor portraitBackground READ portraitBackground NOTIFY changed)
  Q_PROPERTY(bool portraitControls READ portraitControls NOTIFY changed)
  Q_PROPERTY(bool actionsShown READ actionsShown NOTIFY changed)
  Q_PROPERTY(double actionsOpacity READ actionsOpacity NOTIFY changed)
  Q_PROPERTY(bool bottomPanel READ bottomPanel NOTIFY changed)
  Q_PROPERTY(bool bottomToGo READ bottomToGo NOTIFY changed)
  Q_PROPERTY(bool bottomQuickOrder READ bottomQuickOrder NOTIFY changed)
  Q_PROPERTY(QAbstractItemModel* sideMenu READ sideMenu CONSTANT)
  Q_PROPERTY(QAbstractItemModel* counters READ counters CONSTANT)
  Q_PROPERTY(QAbstractItemModel* optionsPanel READ optionsPanel CONSTANT)
  Q_PROPERTY(int optionsPanelColumns READ optionsPanelColumns NOTIFY changed)

 public:
  struct Services {
    std::shared_ptr<ClockTimeBloc> clock;  // none: the clock state stays initial
    std::shared_ptr<NotificationsBloc> notifications;
    QuendaTablesRules::HasRight rights;
    AccessPinPort* accessPin = nullptr;
    Navigator* navigator = nullptr;
    std::function<QString()> employeeName;
    std::function<QString()> accountLogin;
    std::function<QString()> workplaceName;
    std::function<void()> quickOrder;
    std::function<void()> toGo;
    std::function<void()> tableLayouts;
    std::function<void()> settings;
    std::function<void()> exit;
    // Opens the notifications dialog on a tab.
    std::function<void(NotificationsTab tab)> openNotifications;
    // The guarded actions: cash drawer, close batch, clock out by PIN.
    QuendaMenuPorts flows;
    // Where the clock's refusal and welcome dialogs are raised.
    KitDialogHostLookup dialogHost;
    std::function<QDateTime()> now;
    // The delivery client editor, which asks its right itself.
    std::function<void()> openDeliveryClients;
    // The waiter report of the end of day's first shift.
    std::function<void()> shiftReport;
  };

  QuendaTablesMenus(Services services, bool pickMode, QObject* parent = nullptr);
  ~QuendaTablesMenus() override;

  // The merge and transfer modes of the tables state, given by the screen.
  void setModes(bool mergeMode, bool transferMode);

  bool pickMode() const { return pickMode_; }
  int topBar() const { return static_cast<int>(bar_.kind); }
  bool backButton() const { return bar_.backButton; }
  bool exitAndClock() const { return bar_.exitAndClock; }
  bool historyAndOptions() const { return bar_.historyAndOptions; }
  bool clockOut() const;
  bool historyShown() const { return history_.shown; }
  double historyOpacity() const { return history_.opacity; }
  bool historyEnabled() const { return history_.enabled; }
  bool optionsShown() const { return options_.shown; }
  double optionsOpacity() const { return options_.opacity; }
  bool optionsEnabled() const { return options_.enabled; }
  bool roomShown() const { return room_.shown; }
  double roomOpacity() const { return room_.opacity; }
  bool roomEnabled() const { return room_.enabled; }
  bool optionsOpen() const { return optionsOpen_; }
  QString employeeName() const;
  QString accountLogin() const;
  QString workplaceName() const;
  // The bar keeps its colours in either brightness.
  QColor portraitBackground() const { return RolePalette::steady(portrait_.background, ThemeFamily::quenda); }
  bool portraitControls() const { return portrait_.exitAndClock; }
  bool actionsShown() const { return actions_.shown; }
  double actionsOpacity() const { return actions_.opacity; }
  bool bottomPanel() const { return bottom_.shown; }
  bool bottomToGo() const { return bottom_.toGo; }
  bool bottomQuickOrder() const { return bottom_.quickOrder; }
  // The portrait "Actions" and "Options" sheets, read when they open.
  Q_INVOKABLE QStringList actionsSheetLabels() const;
  Q_INVOKABLE QStringList optionsSheetLabels();
  // A tap on the `index`-th entry; true when the sheet closes first.
  Q_INVOKABLE bool tapActionsSheet(int index);
  Q_INVOKABLE bool tapOptionsSheet(int index);
  QAbstractItemModel* sideMenu() { return &side_; }
  QAbstractItemModel* counters() { return &counters_; }
  QAbstractItemModel* optionsPanel() { return &panel_; }
  // The panel's columns; each row names its own.
  int optionsPanelColumns() const { return panelColumns_; }
  const std::vector<QuendaMenuRow>& sideMenuRows() const { return side_.records(); }
  const std::vector<QuendaCounterRow>& counterRows() const { return counters_.records(); }
  const std::vector<QuendaMenuRow>& panelRows() const { return panel_.records(); }

  Q_INVOKABLE void tapSideMenu(int index);
  Q_INVOKABLE void tapCounter(int index);
  Q_INVOKABLE void tapPanel(int index);
  Q_INVOKABLE void tapHistory();
  Q_INVOKABLE void tapOptions();
  Q_INVOKABLE void closeOptions();
  Q_INVOKABLE void tapClock();
  Q_INVOKABLE void exit();

  // Carries out a menu entry, behind its access PIN when it names one.
  void carryOut(const QuendaTablesRules::MenuEntry& entry);

 signals:
  void changed();
  void optionsOpenChanged();

 private:
  void refresh();
  // Reads the shift figures for the close batch, then shows them.
  void loadFigures();
  // A refused clock out or a clock in raises its dialog.
  void react(const ClockTimeState& state);
  void run(const QuendaTablesRules::MenuEntry& entry);
  // Asks the navigator which pages have a screen; the menus offer no other.
  QuendaTablesRules::OpensScreen opensScreen() const;
  const ClockTimeState& clockState() const;

  Services s_;
  bool pickMode_ = false;
  bool mergeMode_ = false;
  bool transferMode_ = false;
  bool optionsOpen_ = false;
  int panelColumns_ = 0;
  QuendaTablesRules::TopBar bar_;
  QuendaTablesRules::TopBar portrait_;
  QuendaTablesRules::Control actions_;
  QuendaTablesRules::BottomPanel bottom_;
  QuendaTablesRules::Control history_, options_, room_;
  RecordListModel<QuendaMenuRow> side_;
  RecordListModel<QuendaCounterRow> counters_;
  RecordListModel<QuendaMenuRow> panel_;
  Subscription clockWatch_;
  Subscription notificationsWatch_;
  ClockTimeState noClock_;
  std::shared_ptr<QuendaMenuFlows> flows_;
};
