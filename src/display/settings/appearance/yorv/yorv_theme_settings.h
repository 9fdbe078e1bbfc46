#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/c_base_config.h"
#include "domain/settings/yorv_theme_settings_bloc.h"
#include "display/settings/appearance/yorv/yorv_inventory_tile.h"

// The Yorv theme settings page over the application's Yorv theme machine:
// four switches over the flat workplace rows "yorv.drag_drop",
// "yorv.showQuickOrder", "yorv.items_quantity" and "yorv.print_saved_order"
// ("1" on, "0" or no row off), and the "Delete inventory" tile. The first
// three switches move at once; the print-saved-order switch moves when its
// write is stored. A failure is told once and the page waits until it is
// opened again, which reads the rows anew.
class YorvThemeSettingsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings frame for the Yorv theme section")
  Q_PROPERTY(Status status READ status NOTIFY changed)
  Q_PROPERTY(bool dragDrop READ dragDrop NOTIFY changed)
  Q_PROPERTY(bool showQuickOrder READ showQuickOrder NOTIFY changed)
  Q_PROPERTY(bool itemsQuantity READ itemsQuantity NOTIFY changed)
  Q_PROPERTY(bool printSavedOrder READ printSavedOrder NOTIFY changed)
  Q_PROPERTY(YorvInventoryTile* inventory READ inventory CONSTANT)

 public:
  enum class Status { Loading, Completed, Failure };
  Q_ENUM(Status)

  struct Services {
    std::shared_ptr<YorvThemeSettingsBloc> bloc;
    std::function<void(QString text)> showFailure;
    YorvInventoryTile::Services inventory;
  };

  explicit YorvThemeSettingsController(Services services, QObject* parent = nullptr);

  Status status() const { return status_; }
  bool dragDrop() const { return shown(YorvThemeSettingsBloc::kDragDrop); }
  bool showQuickOrder() const { return shown(YorvThemeSettingsBloc::kShowQuickOrder); }
  bool itemsQuantity() const { return shown(YorvThemeSettingsBloc::kItemsQuantity); }
  bool printSavedOrder() const { return shown(YorvThemeSettingsBloc::kPrintSavedOrder); }
  YorvInventoryTile* inventory() { return &inventory_; }

  // Reads the rows; the page calls it each time it is built.
  Q_INVOKABLE void start();
  Q_INVOKABLE void setDragDrop(bool on);
  Q_INVOKABLE void setShowQuickOrder(bool on);
  Q_INVOKABLE void setItemsQuantity(bool on);
  Q_INVOKABLE void setPrintSavedOrder(bool on);

  // The held row of a key, none while it has no row.
  std::optional<CBaseConfig> row(const QString& key) const;

 signals:
  void changed();

 private:
  bool shown(const char* key) const;
  // The switches that move at once show the turn until the machine holds it.
  bool moveAtOnce(const char* key, bool on);
  void show(const YorvThemeSettingsState& state);

  Services services_;
  YorvInventoryTile inventory_;
  Status status_ = Status::Loading;
  std::map<QString, bool> moved_;
  Subscription subscription_;
};
