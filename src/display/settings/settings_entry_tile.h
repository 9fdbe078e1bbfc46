#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "core/bloc/bloc_base.h"
#include "data/models/settings_level.h"
#include "domain/settings/settings_entry_bloc.h"

// The localized name of a level in a row's level menu: the account label of
// the drawer's header, "Sales Point", "Workplace".
QString settingsLevelTypeLabel(SettingsLevelType type);

// What a SettingsListTile shows of one layered setting entry: a progress
// while the entry loads or writes, the failure's text, or the value as a
// number of the row's control (a flag 0 or 1, an option its stored number)
// with the level that holds it. A write and a change of level go through
// the page's gate (its access check) before they reach the entry.
//
//   unbound ──bind──> the entry's states: loading | failed | loaded
class SettingsEntryTile : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by its settings page over one setting entry")
  Q_PROPERTY(Status status READ status NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(int value READ value NOTIFY changed)
  Q_PROPERTY(bool levelMenu READ levelMenu NOTIFY changed)
  Q_PROPERTY(QString levelLabel READ levelLabel NOTIFY changed)
  Q_PROPERTY(QStringList levelNames READ levelNames CONSTANT)

 public:
  enum class Status { Loading, Failed, Loaded };
  Q_ENUM(Status)
  // Runs `write` once the page lets it go.
  using Gate = std::function<void(std::function<void()> write)>;

  explicit SettingsEntryTile(Gate gate, QObject* parent = nullptr);

  // Shows `entry`, which `owner` keeps alive, as the number `shown` gives;
  // `chosen` turns a number of the control back into a value (none: no value
  // of the entry). The level menu is offered when both ids of the workplace
  // the settings screen edits are given.
  template <typename T>
  void bind(std::shared_ptr<const void> owner, SettingsEntryBloc<T>& entry, std::function<int(const T&)> shown,
            std::function<std::optional<T>(int)> chosen, QString apId, QString wpId);

  Status status() const { return status_; }
  QString errorText() const { return errorText_; }
  int value() const { return value_; }
  bool levelMenu() const { return status_ == Status::Loaded && !apId_.isEmpty() && !wpId_.isEmpty(); }
  // The current level's name in capitals.
  QString levelLabel() const;
  const SettingsLevel& level() const { return level_; }
  // Account, sales point, workplace: the menu's items in their order.
  QStringList levelNames() const;

  // A new number from the control; the one shown already, or one that is no
  // value, sends nothing.
  Q_INVOKABLE void choose(int value);
  // An item of the level menu (its position in levelNames).
  Q_INVOKABLE void chooseLevel(int position);

 signals:
  void changed();

 private:
  void show(Status status, int value, SettingsLevel level, QString error);

  Gate gate_;
  std::shared_ptr<const void> owner_;
  std::function<bool(int)> accepts_;
  std::function<void(int)> update_;
  std::function<void(SettingsLevel)> changeLevel_;
  Subscription following_;
  Status status_ = Status::Loading;
  QString errorText_;
  int value_ = 0;
  SettingsLevel level_ = SettingsLevel::account();
  QString apId_;
  QString wpId_;
};

template <typename T>
void SettingsEntryTile::bind(std::shared_ptr<const void> owner, SettingsEntryBloc<T>& entry,
                             std::function<int(const T&)> shown, std::function<std::optional<T>(int)> chosen,
                             QString apId, QString wpId) {
  following_.cancel();
  owner_ = std::move(owner);
  apId_ = std::move(apId);
  wpId_ = std::move(wpId);
  SettingsEntryBloc<T>* at = &entry;
  accepts_ = [chosen](int number) { return chosen(number).has_value(); };
  update_ = [at, chosen = std::move(chosen)](int number) {
    if (std::optional<T> next = chosen(number)) at->update(std::move(*next));
  };
  changeLevel_ = [at](SettingsLevel level) { at->changeLevel(std::move(level)); };
  auto showState = [this, shown = std::move(shown)](const SettingsEntryState<T>& state) {
    using Kind = typename SettingsEntryState<T>::Kind;
    const Status status = state.kind == Kind::loaded    ? Status::Loaded
                          : state.kind == Kind::loading ? Status::Loading
                                                        : Status::Failed;
    show(status, shown(state.value), state.level, state.error);
  };
  showState(entry.state());
  following_ = entry.onState(std::move(showState));
}
