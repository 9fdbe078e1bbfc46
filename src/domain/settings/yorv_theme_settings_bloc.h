#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/json/json.h"
#include "data/models/c_base_config.h"

enum class YorvThemeSettingsStatus { initial, loading, completed, failure };

struct YorvThemeSettingsState {
  YorvThemeSettingsStatus status = YorvThemeSettingsStatus::initial;
  // The five flat workplace rows by key; absent while a key has no row.
  std::map<QString, std::optional<CBaseConfig>> rows;
  std::optional<QString> error;
};

struct LoadYorvThemeSettings {};
struct YorvThemeSettingsDragDrop {
  bool on = false;
};
struct YorvThemeSettingsShowQuickOrder {
  bool on = false;
};
struct YorvThemeSettingsItemsQuantity {
  bool on = false;
};
struct YorvThemeSettingsPrintSavedOrder {
  bool on = false;
};
using YorvThemeSettingsEvent = std::variant<LoadYorvThemeSettings, YorvThemeSettingsDragDrop,
                                            YorvThemeSettingsShowQuickOrder, YorvThemeSettingsItemsQuantity,
                                            YorvThemeSettingsPrintSavedOrder>;

// The Yorv edition's flat workplace switches ("yorv.drag_drop",
// "yorv.items_quantity", "yorv.showQuickOrder", "yorv.showYorvDining",
// "yorv.print_saved_order"; "1" on, "0" or no row off). One machine for the
// application: the settings page drives it and does not close it.
//
//   load:  loading -> completed | failure
//   turn:  (create the row, or update it) -> pull -> read back -> completed | failure
//
// Turns are not sequenced: two switches write side by side, each emitting
// when its own write ends. A write emits no loading state.
class YorvThemeSettingsBloc : public Bloc<YorvThemeSettingsEvent, YorvThemeSettingsState> {
 public:
  struct Services {
    // The row of a key for this workplace.
    std::function<QCoro::Task<std::optional<CBaseConfig>>(QString key)> read;
    // Creates (or updates) the row of a key for this sales point and workplace.
    std::function<QCoro::Task<>(QString key, QString value)> create;
    std::function<QCoro::Task<>(Json columns, QString id)> update;
    std::function<QCoro::Task<>(QString table)> pull;
  };

  static constexpr const char* kDragDrop = "yorv.drag_drop";
  static constexpr const char* kItemsQuantity = "yorv.items_quantity";
  static constexpr const char* kShowQuickOrder = "yorv.showQuickOrder";
  static constexpr const char* kShowYorvDining = "yorv.showYorvDining";
  static constexpr const char* kPrintSavedOrder = "yorv.print_saved_order";

  explicit YorvThemeSettingsBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("YorvThemeSettingsBloc"); }

  // "1" in the held row of a key.
  static bool isOn(const YorvThemeSettingsState& state, const QString& key);

 private:
  QCoro::Task<> onLoad(const LoadYorvThemeSettings& event, Emit& emitter);
  QCoro::Task<> onDragDrop(const YorvThemeSettingsDragDrop& event, Emit& emitter);
  QCoro::Task<> onShowQuickOrder(const YorvThemeSettingsShowQuickOrder& event, Emit& emitter);
  QCoro::Task<> onItemsQuantity(const YorvThemeSettingsItemsQuantity& event, Emit& emitter);
  QCoro::Task<> onPrintSavedOrder(const YorvThemeSettingsPrintSavedOrder& event, Emit& emitter);
  QCoro::Task<> handleSettingUpdate(QString method, QString key, bool on, Emit& emitter);
  QCoro::Task<> fail(std::exception_ptr error, QString method, Emit& emitter);

  Services services_;
};
