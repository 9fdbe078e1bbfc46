#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "display/venue/venue_list_page.h"
#include "domain/venue/taxes_and_fees/taxes_and_fees_blocs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_machine.h"
#include "ui_kit/forms/master_detail.h"
#include "ui_kit/lists/record_list_controller.h"

class AccessPinPort;

// A row of the list of one kind: the name and, for one added on top of the
// price, "Increase 7.25%".
struct TaxFeeRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString detail MEMBER detail)

 public:
  QString name;
  QString detail;
  bool operator==(const TaxFeeRow&) const = default;
};

// A tax the editor of a fee offers, ticked when the fee charges it.
struct FeeTaxTickRow {
  QString name;
  bool checked = false;
  bool operator==(const FeeTaxTickRow&) const = default;
};

// Where a path into the section asked it to open: its start, the rows of
// a kind ("item"), a new record ("create") or one record ("change/:id").
struct TaxesAndFeesOpening {
  enum class At { start, rows, create, record };
  At at = At::start;
  QString id;  // of `record`
};

// A wide window keeps the kinds in a side panel.
struct TaxesAndFeesSectionServices : VenueMasterDetailPorts {
  std::shared_ptr<TaxesAndFeesRepository> repository;
  // Taken once the list is first read: the record needs the list.
  TaxesAndFeesOpening opening;
};

namespace TaxesAndFeesTexts {
// The shortest form of a percentage with at least one decimal: 8 gives "8.0".
QString valueText(double value);
// The percent field's message, none when it passes.
QString percentError(const QString& text);
}  // namespace TaxesAndFeesTexts

// The taxes and fees ("/tax-and-fees") on the kit's master-detail page: the
// two kinds, the taxes or the fees, as its list, the rows of one kind as its
// rows pane and the editor of one. A wide layout keeps the kinds in a
// 360-wide panel beside the rest; a narrow one shows the kinds, then the rows
// over them, then the editor over those. The editor's fields are one table
// (fields()); save asks the access PIN of "s_nds_type" (its add flag for a
// new record or a copy, its edit flag else) and hands the form's row to the
// change machine, a fee's ticked taxes with it; delete asks first and then
// the remove flag. A write that ends well closes the editor and reloads the
// list; a refused one is said on the form, which keeps what was typed.
// Leaving a changed editor (ticks included), also for another kind, asks
// whether to drop the changes.
//
// Lives per screen, with its list machine and one change machine for its editors.
class TaxesAndFeesController : public VenueMasterDetailPage {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the venue's screens for the taxes and fees")
  Q_PROPERTY(bool wide READ wide NOTIFY paneChanged)
  Q_PROPERTY(Kind kind READ kind NOTIFY paneChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY paneChanged)
  Q_PROPERTY(bool isNew READ isNew NOTIFY paneChanged)

 public:
  enum class Kind { Taxes, Fees };
  Q_ENUM(Kind)
  enum class List { ListLoading, ListLoaded, ListFailed };
  Q_ENUM(List)

  explicit TaxesAndFeesController(TaxesAndFeesSectionServices services, QObject* parent = nullptr);
  ~TaxesAndFeesController() override;

  // The editor's fields; the fee's taxes shown for a fee only.
  static std::vector<FormFieldSpec> fields();

  KitMasterDetail* detail() override { return &detail_; }
  Kind kind() const { return kind_; }
  // Loading while a read runs, the first or a later one.
  List listStatus() const;
  // The rows of the shown kind.
  const std::vector<TaxFeeRow>& shownRows() const { return binding_->shownRows(); }
  bool busy() const;
  bool hasRecord() const { return form() && record_.has_value(); }
  bool isNew() const { return hasRecord() && isNew_; }
  QString name() const;
  QString nameError() const;
  QString percent() const;
  QString percentError() const;
  bool isDefault() const;
  bool increasePrice() const;
  // Why the editor's last write did not go through (refused, no answer in
  // time); it stays on the form over what was typed until the next write
  // or another record.
  QString failure() const;
  std::vector<FeeTaxTickRow> taxRows() const;
  const std::optional<SNDSType>& edited() const { return record_; }
  // The editor differs from what it was opened with, ticks included.
  bool changed() const;

  // Reads the list too.
  void start() override;
  // Shows the rows of `kind`; an open editor is left first, asking when changed.
  Q_INVOKABLE void selectKind(Kind kind);
  Q_INVOKABLE void back();
  Q_INVOKABLE void openRow(int row);
  // "change/:id": an id not in the list opens an empty editor page.
  Q_INVOKABLE void openRecord(const QString& id);
  Q_INVOKABLE void add();
  Q_INVOKABLE void setName(const QString& text);
  // Keeps what the percent field lets through.
  Q_INVOKABLE void setPercent(const QString& text);
  Q_INVOKABLE void setDefault(bool on);
  Q_INVOKABLE void setIncreasePrice(bool on);
  Q_INVOKABLE void toggleTax(int row);
  void clone() override;
  void remove() override;
  // Only with a record open.
  QCoro::Task<bool> saveNow() override;
  QCoro::Task<bool> removeConfirmed() override;

 signals:
  void paneChanged();
  void listChanged();
  void busyChanged();

 private:
  void open(std::optional<SNDSType> record, bool isNew, std::vector<FeeTaxRelation> entries);
  void showKind(Kind kind);
  void followList(const TaxesAndFeesListState& state);
  void openAt(const TaxesAndFeesOpening& opening);
  void followChange(const TaxesAndFeesChangeState& state);
  void showRows();
  // The fee's taxes as the editor's tick field offers them.
  void showTaxes(std::vector<FeeTaxRelation> entries);
  std::vector<SNDSType> offeredTaxes() const;
  QCoro::Task<RowWriteOutcome> saveRow(Json row);
  QCoro::Task<RowWriteOutcome> removeRecord();
  // After a write of `editor` through `writes`: one that had no answer in
  // time still runs, and the page is not held for it.
  void followUnanswered(const QPointer<FormEditor>& editor, const FormMachine<TaxesAndFeesChangeBloc>* writes);

  TaxesAndFeesSectionServices s_;
  std::shared_ptr<TaxesAndFeesListBloc> list_;
  std::unique_ptr<RecordListBinding<SNDSType, TaxFeeRow>> binding_;
  bool failureSaid_ = false;
  Subscription listFollowing_;
  // One for the page: a write or its log may still run when another editor opens.
  std::shared_ptr<TaxesAndFeesChangeBloc> change_;
  // The open editor's writes through the change machine: each editor has
  // its own, so that a late answer told on one leaves the next free.
  std::shared_ptr<FormMachine<TaxesAndFeesChangeBloc>> writes_;
  // The editor of the write that had no answer in time: it still runs, the
  // page is not held for it, and its late end is told on that editor while
  // it is open, else in passing.
  std::optional<QPointer<FormEditor>> unanswered_;
  // The fee whose taxes are being read.
  std::optional<QString> fetching_;
  Subscription changeFollowing_;
  int written_ = 0;
  Kind kind_ = Kind::Taxes;
  // The kind to show once the open editor was left.
  std::optional<Kind> nextKind_;
  std::optional<TaxesAndFeesOpening> opening_;
  std::optional<SNDSType> record_;
  bool isNew_ = false;
  // The fee's offered taxes with their stored links, as read.
  std::vector<FeeTaxRelation> entries_;
  KitMasterDetail detail_;
};
