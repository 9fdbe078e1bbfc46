/*
 * Lays the user's unconfirmed switch turns over the rows held by the bloc. A setter records its
 * turn in moved_ through moveAtOnce() and sends an event; shown() prefers that turn to the stored
 * row, and show() drops it once a completed state agrees with it. The print-saved-order setter
 * skips moved_, so its switch follows the bloc alone.
 */
#include "display/settings/appearance/yorv/yorv_theme_settings.h"

// inventory_ reads the member services_, as the parameter has been moved from; this relies on
// services_ being declared before it.
YorvThemeSettingsController::YorvThemeSettingsController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), inventory_(services_.inventory) {
  subscription_ = services_.bloc->onState([this](const YorvThemeSettingsState& state) { show(state); });
}

// None has two sources here: a key absent from the map, and a key held with an empty optional.
std::optional<CBaseConfig> YorvThemeSettingsController::row(const QString& key) const {
  const auto& rows = services_.bloc->state().rows;
  const auto held = rows.find(key);
  return held == rows.end() ? std::nullopt : held->second;
}

bool YorvThemeSettingsController::shown(const char* key) const {
  const QString name = QString::fromLatin1(key);
  if (const auto moved = moved_.find(name); moved != moved_.end()) return moved->second;
  return YorvThemeSettingsBloc::isOn(services_.bloc->state(), name);
}

void YorvThemeSettingsController::start() {
  moved_.clear();
  services_.bloc->add(LoadYorvThemeSettings{});
}

// False means the turn was not taken, and the setters then send no event. The turn is recorded
// before the event goes out, so a state that answers it can already be compared with it.
bool YorvThemeSettingsController::moveAtOnce(const char* key, bool on) {
  if (status_ != Status::Completed) return false;
  moved_[QString::fromLatin1(key)] = on;
  emit changed();
  return true;
}

void YorvThemeSettingsController::setDragDrop(bool on) {
  if (moveAtOnce(YorvThemeSettingsBloc::kDragDrop, on)) services_.bloc->add(YorvThemeSettingsDragDrop{on});
}

void YorvThemeSettingsController::setShowQuickOrder(bool on) {
  if (moveAtOnce(YorvThemeSettingsBloc::kShowQuickOrder, on))
    services_.bloc->add(YorvThemeSettingsShowQuickOrder{on});
}

void YorvThemeSettingsController::setItemsQuantity(bool on) {
  if (moveAtOnce(YorvThemeSettingsBloc::kItemsQuantity, on))
    services_.bloc->add(YorvThemeSettingsItemsQuantity{on});
}

void YorvThemeSettingsController::setPrintSavedOrder(bool on) {
  // Shows only what is stored.
  if (status_ == Status::Completed) services_.bloc->add(YorvThemeSettingsPrintSavedOrder{on});
}

void YorvThemeSettingsController::show(const YorvThemeSettingsState& state) {
  switch (state.status) {
    case YorvThemeSettingsStatus::initial:
    case YorvThemeSettingsStatus::loading:
      status_ = Status::Loading;
      break;
    case YorvThemeSettingsStatus::completed:
      status_ = Status::Completed;
      // A stored turn shows the row the machine read back.
      for (auto it = moved_.begin(); it != moved_.end();) {
        const auto held = state.rows.find(it->first);
        // With a turn to on, a row of "0" keeps the entry and "1" erases it. After a quick on and
        // off, the state holding "1" does not match the later off, so the switch stays off until
        // "0" arrives. A missing row never counts as stored, even for off.
        const bool stored = held != state.rows.end() && held->second &&
                            (held->second->keyValue == QLatin1String("1")) == it->second;
        it = stored ? moved_.erase(it) : std::next(it);
      }
      break;
    case YorvThemeSettingsStatus::failure:
      status_ = Status::Failure;
      // Dropping the turns puts the switches back on the bloc's rows.
      moved_.clear();
      if (services_.showFailure && state.error) services_.showFailure(*state.error);
      break;
  }
  emit changed();
}
