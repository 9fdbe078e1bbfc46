#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/record_list.h"
#include "core/forms/row_write.h"
#include "data/models/c_base_config.h"
#include "display/settings/taxes_and_fees_setting.h"
#include "domain/tables/table_writes.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_editor_dialog.h"
#include "ui_kit/lists/record_list_controller.h"

// One line of the taxes-and-fees list: the payment type and its tax, by name.
struct TaxesAndFeesRow {
  Q_GADGET
  Q_PROPERTY(QString paymentId MEMBER paymentId)
  Q_PROPERTY(QString paymentName MEMBER paymentName)
  Q_PROPERTY(QString taxId MEMBER taxId)
  Q_PROPERTY(QString taxName MEMBER taxName)

 public:
  QString paymentId;
  QString paymentName;
  QString taxId;
  QString taxName;  // the id of a tax that is gone

  bool operator==(const TaxesAndFeesRow&) const = default;
};

struct TaxesAndFeesServices {
  // The workplace's stored setting; none before its first entry.
  std::optional<CBaseConfig> row;
  // The sales point and workplace a first row is created for.
  QString apId;
  QString wpId;
  // The live taxes and fees, in their order.
  std::vector<TaxesAndFeesTax> taxes;
  std::shared_ptr<const TableWrites<CBaseConfig>> writes;
  // Asked before each write (the settings' right); none lets every write go.
  std::function<QCoro::Task<bool>()> granted;
  KitDialogHostLookup dialogs;
  // Hears of the setting as stored after each write.
  std::function<void(const CBaseConfig&)> stored;
};

// The checkout's taxes and fees of a workplace, a sheet over the general
// settings: the list of the setting's entries and, over it, an entry's
// editor (a tap on a line, or the add action). Each save and delete of the
// editor stores the whole setting row at once, with the change time it was
// read at, so that a row another terminal changed since is refused, and the
// refusal stays on the editor.
//
// Lives while it is raised; its editors hold what they write with.
class TaxesAndFeesDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the general settings page")
  Q_PROPERTY(RecordListController* list READ list CONSTANT)

 public:
  explicit TaxesAndFeesDialog(TaxesAndFeesServices services, QObject* parent = nullptr);
  ~TaxesAndFeesDialog() override;

  QUrl source() const override;
  void dismiss() override { close(); }

  RecordListController* list() { return binding_.get(); }
  // The setting as last stored.
  const std::optional<CBaseConfig>& row() const;
  std::vector<TaxesAndFeesEntry> entries() const;

  // The editor of the entry on line `line` of the list, or of a new entry
  // (-1); the list's open and add raise it over the sheet.
  std::shared_ptr<FormEditorDialog> editor(int line) const;

  Q_INVOKABLE void cancel() { close(); }

 private:
  struct Held;
  void raiseEditor(int line);

  std::shared_ptr<Held> services_;
  std::shared_ptr<RecordList<TaxesAndFeesEntry>> entries_;
  std::unique_ptr<RecordListBinding<TaxesAndFeesEntry, TaxesAndFeesRow>> binding_;
};
