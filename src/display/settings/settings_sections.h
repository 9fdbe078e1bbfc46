#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/bloc/reset_events.h"
#include "domain/settings/appearance_settings_bloc.h"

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
