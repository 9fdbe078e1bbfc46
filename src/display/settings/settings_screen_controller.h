#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "core/layout/app_brightness.h"
#include "core/layout/edition/edition.h"
#include "data/models/t_workplace.h"
#include "display/settings/settings_sections.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/record_list_model.h"

// One page of the settings frame: the section it shows, its QML file (which
// takes `controller`) and the controller made each time it is shown. Later
// sections add their page to the list the shell hands in.
struct SettingsPage {
  AppearanceSettings section = AppearanceSettings::general;
  QUrl source;
  std::function<std::unique_ptr<QObject>()> controller;
};

struct SettingsSectionRow {
  Q_GADGET
  Q_PROPERTY(int section MEMBER section)
  Q_PROPERTY(QString name MEMBER name)

 public:
  int section = 0;
  QString name;

  bool operator==(const SettingsSectionRow&) const = default;
};

struct SettingsWorkplaceRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)

 public:
  QString id;
  QString name;
  QString apid;
};

struct SettingsScreenServices {
  std::shared_ptr<AppearanceSettingsBloc> appearance;
  std::shared_ptr<HardwareTabsBloc> hardwareTabs;
  // The search table, made at the first search and kept.
  std::function<std::shared_ptr<SettingsSearchTable>()> search;
  // Opened from the sign-in screens, before an employee signed in.
  bool fromLogin = false;
  Edition edition = mainEdition();
  AppBrightness brightness = AppBrightness::light;
  // The preference "wpid", empty when the device has no workplace.
  QString wpid;
  std::function<QCoro::Task<std::optional<TWorkplace>>(QString id)> workplace;
  std::function<QCoro::Task<std::vector<TWorkplace>>()> workplaces;
  // The ways out: the sign-in's back arrow (the PIN sync is skipped, the
  // page closes with the result true), the Quenda back arrow (the delivery
  // timer stops, the PIN screen returns) and the Tovel menu.
  std::function<void()> backToSignIn;
  std::function<void()> backToPin;
  std::function<void()> tovelMenu;
  // The side drawer of the layout (the app bar's menu button).
  std::function<void()> openDrawer;
  // The account's sign-out (the app bar's button on the account section).
  std::function<void()> signOut;
  // The general settings read again (the general section chosen in the menu).
  std::function<void()> reloadGeneral;
  // A failure's text in the root view's snack bar.
  std::function<void(QString text)> showFailure;
  std::vector<SettingsPage> pages;
};

// The settings frame ("/settings"): the app bar's leading button and
// sign-out, the workplace picker, the section menu, the page of the current
// section and the search. Which workplace the pages edit is chosen here:
// this device's own when it has one, else the one picked in the drop-down.
//
//   picker: loading ──> hidden (own workplace) | list | error
//
// Lives per screen; the appearance machine outlives it.
class SettingsScreenController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell for the settings route")
  Q_PROPERTY(bool dark READ dark CONSTANT)
  Q_PROPERTY(Leading leading READ leading CONSTANT)
  Q_PROPERTY(bool drawerForEmployee READ drawerForEmployee CONSTANT)
  Q_PROPERTY(bool showSignOut READ showSignOut NOTIFY stateChanged)
  Q_PROPERTY(Picker picker READ picker NOTIFY pickerChanged)
  Q_PROPERTY(QString pickerError READ pickerError NOTIFY pickerChanged)
  Q_PROPERTY(QAbstractItemModel* workplaces READ workplaces CONSTANT)
  Q_PROPERTY(int workplaceIndex READ workplaceIndex NOTIFY stateChanged)
  Q_PROPERTY(bool pickerEnabled READ pickerEnabled NOTIFY stateChanged)
  Q_PROPERTY(bool hasWorkplace READ hasWorkplace NOTIFY idsChanged)
  Q_PROPERTY(QString apid READ apid NOTIFY idsChanged)
  Q_PROPERTY(QString wpid READ wpid NOTIFY idsChanged)
  Q_PROPERTY(QAbstractItemModel* sections READ sections CONSTANT)
  Q_PROPERTY(int sectionIndex READ sectionIndex NOTIFY stateChanged)
  Q_PROPERTY(bool pageLoading READ pageLoading NOTIFY stateChanged)
  Q_PROPERTY(QUrl pageSource READ pageSource NOTIFY pageChanged)
  Q_PROPERTY(QObject* pageController READ pageController NOTIFY pageChanged)
  Q_PROPERTY(int hardwareTab READ hardwareTab NOTIFY hardwareTabChanged)

 public:
  enum class Leading { None, Back, Menu };
  Q_ENUM(Leading)
  enum class Picker { Loading, Hidden, List, Error };
  Q_ENUM(Picker)

  explicit SettingsScreenController(SettingsScreenServices services, QObject* parent = nullptr);
  ~SettingsScreenController() override;

  bool dark() const;
  Leading leading() const;
  bool drawerForEmployee() const { return !services_.fromLogin; }
  bool showSignOut() const { return state().screen == AppearanceSettings::account; }
  Picker picker() const { return picker_; }
  QString pickerError() const { return pickerError_; }
  QAbstractItemModel* workplaces() { return &workplaces_; }
  const std::vector<SettingsWorkplaceRow>& workplaceRows() const { return workplaces_.records(); }
  int workplaceIndex() const;
  bool pickerEnabled() const { return state().status != AppearanceSettingsStatus::loading; }
  bool hasWorkplace() const { return !wpid_.isEmpty(); }
  QString apid() const { return apid_; }
  QString wpid() const { return wpid_; }
  QAbstractItemModel* sections() { return &sections_; }
  int sectionIndex() const;
  bool pageLoading() const { return state().status == AppearanceSettingsStatus::loading; }
  QUrl pageSource() const { return pageSource_; }
  QObject* pageController() const { return page_.get(); }
  int hardwareTab() const { return services_.hardwareTabs ? services_.hardwareTabs->state() : 0; }

  // Loads the picker; the page follows once ids are held.
  Q_INVOKABLE void start();
  QCoro::Task<> startFlow();
  Q_INVOKABLE void chooseWorkplace(int position);
  Q_INVOKABLE void chooseSection(int position);
  Q_INVOKABLE void leave();
  Q_INVOKABLE void openDrawer();
  Q_INVOKABLE void signOut();
  // The search page's lists: suggestions while typing, results once sent.
  Q_INVOKABLE QStringList suggestions(const QString& query) const;
  Q_INVOKABLE QStringList results(const QString& query) const;
  // A phrase chosen on the search page.
  Q_INVOKABLE void searched(const QString& phrase);

 signals:
  void pickerChanged();
  void idsChanged();
  void pageChanged();
  void hardwareTabChanged();

 protected:
  void refresh() override;

 private:
  const AppearanceSettingsState& state() const { return services_.appearance->state(); }
  // The section whose page shows: general before a section loaded and after
  // a failure.
  AppearanceSettings shownSection() const;
  // The sections of the menu in their order.
  std::vector<AppearanceSettings> listed() const;
  void hold(const QString& apid, const QString& wpid);
  void nameSections();
  void setPicker(Picker picker, QString error = {});
  void showPage();
  std::shared_ptr<SettingsSearchTable> table() const;

  SettingsScreenServices services_;
  Picker picker_ = Picker::Loading;
  QString pickerError_;
  RecordListModel<SettingsWorkplaceRow> workplaces_;
  RecordListModel<SettingsSectionRow> sections_;
  QString apid_;
  QString wpid_;
  std::optional<AppearanceSettings> shownSection_;
  QUrl pageSource_;
  std::unique_ptr<QObject> page_;
  Subscription tabs_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // The machine's failures told in the snack bar; those from before the
  // frame opened are not told again.
  int toldFailures_ = 0;
};
