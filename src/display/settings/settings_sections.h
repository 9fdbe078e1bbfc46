#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/bloc/reset_events.h"

// The settings sections in their order; each has a localized name.
enum class AppearanceSettings {
  general,
  hardware,
  account,
  kiosk,
  delivery,
  orderready,
  kds,
  order,
  reports,
  pinScreen,
  ai,
  checkout,
  customer_screen,
  theme3
};

// The message key of a section's name.
QString appearanceSettingsNameKey(AppearanceSettings section);

// Which section the settings screen shows and for which workplace. The
// general, hardware and account sections load nothing of their own; the
// appearance pages of the other sections bring their loads with them.
//
//   loading ──> completed (a section made current, a workplace chosen)
enum class AppearanceSettingsStatus { loading, completed, reportDialog, failure };

struct AppearanceSettingsState {
  AppearanceSettings screen = AppearanceSettings::general;
  AppearanceSettingsStatus status = AppearanceSettingsStatus::completed;
  std::optional<QString> wpid;
  std::optional<QString> apid;
  std::optional<QString> error;
  bool operator==(const AppearanceSettingsState&) const = default;
};

struct AppearanceSettingsLoad {
  AppearanceSettings screen = AppearanceSettings::general;
};
struct AppearanceSettingsChoosedWorkplace {
  QString wpid;
  QString apid;
};
using AppearanceSettingsEvent =
    std::variant<AppearanceSettingsLoad, AppearanceSettingsChoosedWorkplace, AppearanceSettingsDispose>;

class AppearanceSettingsBloc : public Bloc<AppearanceSettingsEvent, AppearanceSettingsState> {
 public:
  // Where a chosen workplace goes next: the general settings' ids and load.
  using WorkplaceChosen = std::function<void(const QString& apid, const QString& wpid)>;
  explicit AppearanceSettingsBloc(WorkplaceChosen chosen = {}, QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("AppearanceSettingsBloc"); }

 private:
  QCoro::Task<> load(const AppearanceSettingsLoad& event, Emit& emitter);
  QCoro::Task<> choose(const AppearanceSettingsChoosedWorkplace& event, Emit& emitter);
  QCoro::Task<> dispose(const AppearanceSettingsDispose& event, Emit& emitter);

  WorkplaceChosen chosen_;
};

// The hardware page's tab: 0 printers, 1 payments, 2 fiscalization.
struct HardwareTabsEvent {
  int index = 0;
};
class HardwareTabsBloc : public Bloc<std::variant<HardwareTabsEvent>, int> {
 public:
  explicit HardwareTabsBloc(QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("HardwareTabsBloc"); }
};

// Where a search phrase leads: a section, and for the hardware section a tab
// (none: the tab stays).
struct SettingsSearchDestination {
  AppearanceSettings section = AppearanceSettings::general;
  std::optional<int> tab;
  bool operator==(const SettingsSearchDestination&) const = default;
};

// The search over the settings: a fixed table of phrases built once, in the
// language current then, and the page's matching.
class SettingsSearchTable {
 public:
  struct Entry {
    QString phrase;
    SettingsSearchDestination destination;
  };

  // Builds the table in the interface language of the moment.
  SettingsSearchTable();

  const std::vector<Entry>& entries() const { return entries_; }
  // The distinct phrases in table order.
  QStringList phrases() const;
  // Every phrase containing `query`, both in lower case, in table order;
  // none for an empty query unless `allWhenEmpty`.
  QStringList matching(const QString& query, bool allWhenEmpty = false) const;
  // The first entry of `phrase`; none when it is not in the table.
  std::optional<SettingsSearchDestination> destinationOf(const QString& phrase) const;

 private:
  std::vector<Entry> entries_;
};
