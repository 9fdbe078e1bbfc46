#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include "domain/exchange/inventory_deletion.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class AccessPinPort;

// The "Delete inventory" tile of the Yorv theme settings: a tap asks
// whether to delete the whole inventory, then the access PIN of
// "pos.interface.settings" (always asked), and only then sends the
// deletion. Its mark follows the last run: the delete icon before the
// first, a progress while one runs (taps are ignored from the question on),
// then a check or an error mark, with the count of rows deleted. Lives as
// long as its page.
class YorvInventoryTile : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the Yorv theme settings page")
  Q_PROPERTY(Mark mark READ mark NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(QString detail READ detail NOTIFY changed)

 public:
  enum class Mark { Delete, Progress, Done, Failed };
  Q_ENUM(Mark)

  struct Services {
    KitDialogHostLookup dialogHost;
    std::shared_ptr<AccessPinPort> accessPin;
    // A new run's sender.
    std::function<InventoryDeletion()> deletion;
  };

  explicit YorvInventoryTile(Services services, QObject* parent = nullptr);

  Mark mark() const { return mark_; }
  // From the question until the run ends.
  bool busy() const { return busy_; }
  // The count of rows deleted by the last run, with its failure.
  QString detail() const { return detail_; }

  Q_INVOKABLE void tap();

 signals:
  void changed();

 private:
  void answered(bool confirmed);
  QCoro::Task<> deleteInventory();
  void end();

  Services services_;
  Mark mark_ = Mark::Delete;
  bool busy_ = false;
  QString detail_;
};
