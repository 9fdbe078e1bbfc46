#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/c_base_config.h"
#include "display/settings/appearance/yorv/yorv_inventory_tile.h"

// The Yorv theme settings page: four switches over the flat workplace rows
// "yorv.drag_drop", "yorv.showQuickOrder", "yorv.items_quantity" and
// "yorv.print_saved_order" ("1" on, "0" or no row off), and the "Delete
// inventory" tile. A turn creates the row when there is none, updates it
// otherwise, pulls the settings and reads the row back. The first three
// switches move at once; the print-saved-order switch moves when its write
// is stored. A failure is told and the page waits until it is opened again,
// which reads the rows anew.
//
//   loading ──read──> completed ──turn──> completed | failure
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
    std::function<QCoro::Task<std::optional<CBaseConfig>>(QString key)> read;
    std::function<QCoro::Task<>(QString key, QString value)> create;
    std::function<QCoro::Task<>(Json columns, QString id)> update;
    std::function<QCoro::Task<>(QString table)> pull;
    std::function<void(QString text)> showFailure;
    YorvInventoryTile::Services inventory;
  };

  static constexpr const char* kDragDrop = "yorv.drag_drop";
  static constexpr const char* kShowQuickOrder = "yorv.showQuickOrder";
  static constexpr const char* kItemsQuantity = "yorv.items_quantity";
  static constexpr const char* kPrintSavedOrder = "yorv.print_saved_order";

  explicit YorvThemeSettingsController(Services services, QObject* parent = nullptr);

  Status status() const { return status_; }
  bool dragDrop() const { return shown(kDragDrop); }
  bool showQuickOrder() const { return shown(kShowQuickOrder); }
  bool itemsQuantity() const { return shown(kItemsQuantity); }
  bool printSavedOrder() const { return shown(kPrintSavedOrder); }
  YorvInventoryTile* inventory() { return &inventory_; }

  // Reads the rows; the page calls it each time it is built.
  Q_INVOKABLE void start();
  Q_INVOKABLE void setDragDrop(bool on) { turn(kDragDrop, on); }
  Q_INVOKABLE void setShowQuickOrder(bool on) { turn(kShowQuickOrder, on); }
  Q_INVOKABLE void setItemsQuantity(bool on) { turn(kItemsQuantity, on); }
  Q_INVOKABLE void setPrintSavedOrder(bool on) { turn(kPrintSavedOrder, on); }

  // The held row of a key, none while it has no row.
  std::optional<CBaseConfig> row(const QString& key) const;

 signals:
  void changed();

 private:
  bool shown(const char* key) const;
  void turn(const char* key, bool on);
  QCoro::Task<> load();
  QCoro::Task<> write(QString key, bool on);
  void fail(const std::exception_ptr& error);

  Services services_;
  YorvInventoryTile inventory_;
  Status status_ = Status::Loading;
  std::map<QString, std::optional<CBaseConfig>> rows_;
  // What the switches that move at once show until their write is stored.
  std::map<QString, bool> moved_;
};
