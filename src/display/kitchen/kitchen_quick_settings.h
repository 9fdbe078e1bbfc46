#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/c_base_config.h"
#include "data/models/order_header.h"
#include "data/models/s_printer.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// One tick row of the quick settings: an order kind or a printer.
struct KitchenPickRow {
  Q_GADGET
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(bool ticked MEMBER ticked)

 public:
  QString text;
  bool ticked = false;
  bool operator==(const KitchenPickRow&) const = default;
};

// What the quick settings read and write.
struct KitchenQuickSettingsServices {
  std::function<QCoro::Task<std::optional<CBaseConfig>>()> storedRow;  // "interface.kds" of this workplace
  std::function<QCoro::Task<std::vector<SPrinter>>()> printers;        // the live printers, by name
  std::function<QCoro::Task<>(QString key, QString value)> create;
  std::function<QCoro::Task<>(Json columns, QString id)> update;
  std::function<QCoro::Task<>(QString table)> pull;
  std::function<QString(DOrderType)> kindLabel;
  // Hears that the row was written and pulled home (the appearance
  // settings' kitchen section reads it again); none skips it.
  std::function<void()> stored;
};

// The lists of the dialog as read when it opens.
struct KitchenQuickSettingsLists {
  Json working;  // the stored object, or the defaults without a row
  std::optional<QString> rowId;
  std::vector<DOrderType> kinds;  // offered, by code
  std::vector<DOrderType> chosenKinds;
  std::vector<SPrinter> printers;
  std::vector<QString> chosenPrinters;
};

// The quick settings of the kitchen display ("KDS Settings"): which order
// kinds and which kitchen printers the display follows. The chosen lists
// keep the order of ticking, after the stored ones that stayed ticked.
class KitchenQuickSettingsDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the kitchen display")
  Q_PROPERTY(RecordListModelBase* kinds READ kinds CONSTANT)
  Q_PROPERTY(RecordListModelBase* printers READ printers CONSTANT)

 public:
  // Reads the stored row (the order kinds) and the live printers; the
  // printers chosen come from the engine's `subdivision_types`.
  static QCoro::Task<KitchenQuickSettingsLists> read(const KitchenQuickSettingsServices& s,
                                                     const QString& engineSubdivisions);
  // Writes the row once when a list changed, then pulls c_base_config; the
  // answer says whether anything was written.
  static QCoro::Task<bool> save(KitchenQuickSettingsServices s, KitchenQuickSettingsLists opened,
                                std::vector<DOrderType> kinds, std::vector<QString> printers);

  KitchenQuickSettingsDialog(KitchenQuickSettingsLists lists, KitchenQuickSettingsServices services,
                             std::function<void()> saved, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  RecordListModelBase* kinds() { return &kindRows_; }
  RecordListModelBase* printers() { return &printerRows_; }
  Q_INVOKABLE void toggleKind(int row);
  Q_INVOKABLE void togglePrinter(int row);
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void cancel() { close(); }

  const std::vector<DOrderType>& chosenKinds() const { return chosenKinds_; }
  const std::vector<QString>& chosenPrinters() const { return chosenPrinters_; }

 private:
  void refresh();

  KitchenQuickSettingsLists lists_;
  KitchenQuickSettingsServices s_;
  std::function<void()> saved_;
  std::vector<DOrderType> chosenKinds_;
  std::vector<QString> chosenPrinters_;
  RecordListModel<KitchenPickRow> kindRows_;
  RecordListModel<KitchenPickRow> printerRows_;
};
