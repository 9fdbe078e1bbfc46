/*
 * Turns a control's actions into gated writes on one setting entry and the entry's states into
 * what the row shows. bind() installs the closures that choose() and chooseLevel() hand to the
 * gate, and passes the entry's states to show(). Neither of the two changes the shown value
 * itself; a new one comes back as a state of the entry.
 */
#include "display/settings/settings_entry_tile.h"

#include "core/l10n/app_localizations.h"

namespace {

// levelNames() lists this array and chooseLevel() indexes it, so a menu position means the same
// level in both: position 1 is the sales point.
constexpr SettingsLevelType kLevelMenu[] = {SettingsLevelType::account, SettingsLevelType::salesPoint,
                                            SettingsLevelType::workplace};

}  // namespace

QString settingsLevelTypeLabel(SettingsLevelType type) {
  switch (type) {
    case SettingsLevelType::account:
      return AppLocalizations::instance().text(u"drawerAccount");
    case SettingsLevelType::salesPoint:
      return AppLocalizations::instance().text(u"drawerHeaderSalesPoint");
    case SettingsLevelType::workplace:
      return AppLocalizations::instance().text(u"drawerHeaderWorkplace");
  }
  return QString();
}

SettingsEntryTile::SettingsEntryTile(Gate gate, QObject* parent) : QObject(parent), gate_(std::move(gate)) {}

QString SettingsEntryTile::levelLabel() const { return settingsLevelTypeLabel(level_.type()).toUpper(); }

QStringList SettingsEntryTile::levelNames() const {
  QStringList names;
  for (SettingsLevelType type : kLevelMenu) names << settingsLevelTypeLabel(type);
  return names;
}

// The fields are all set before the one signal, so a reader never sees a new status with an old
// value.
void SettingsEntryTile::show(Status status, int value, SettingsLevel level, QString error) {
  status_ = status;
  value_ = value;
  level_ = std::move(level);
  errorText_ = std::move(error);
  emit changed();
}

void SettingsEntryTile::choose(int value) {
  if (!update_ || status_ != Status::Loaded || value == value_ || !accepts_(value) || !gate_) return;
  // The entry and what keeps it travel with the write, which may run after
  // this row was bound to another workplace's entry.
  gate_([owner = owner_, update = update_, value] { update(value); });
}

void SettingsEntryTile::chooseLevel(int position) {
  if (!changeLevel_ || !levelMenu() || position < 0 || position >= static_cast<int>(std::size(kLevelMenu)) ||
      !gate_) {
    return;
  }
  // levelMenu() has already made sure that both ids are filled.
  SettingsLevel target = SettingsLevel::fromLevel(kLevelMenu[position], apId_, wpId_);
  if (target == level_) return;
  gate_([owner = owner_, change = changeLevel_, target = std::move(target)] { change(target); });
}
