#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "display/venue/venue_list_page.h"
#include "domain/venue/payment_types/payment_types_blocs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_machine.h"
#include "ui_kit/forms/master_detail.h"
#include "ui_kit/lists/record_list_controller.h"

class AccessPinPort;

struct PaymentTypeRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString name;
  bool selected = false;
  bool operator==(const PaymentTypeRow&) const = default;
};

struct TypesOfPaymentsServices : VenueMasterDetailPorts {
  std::shared_ptr<TypesOfPaymentsListBloc> listBloc;
  std::shared_ptr<TypesOfPaymentsChangeBloc> changeBloc;
};

// The payment types ("/types-of-payments"): the list and the editor of one
// name on the kit's master-detail page. Save asks the access PIN of
// "s_types_of_payment" (its add flag for a new type or a copy, its edit flag
// else) and hands the trimmed name to the change machine; delete asks first
// and then the delete flag, and deletes the type as the editor was opened
// with it. A write that ends well closes the editor and reloads the list; a
// refused one is said, and the editor keeps what was typed. Leaving a changed
// editor asks whether to save.
//
// Lives per screen, with the section's two machines.
class TypesOfPaymentsController : public VenueMasterDetailPage {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the venue's screens for the payment types")
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(bool isNew READ isNew NOTIFY busyChanged)

 public:
  enum class List { ListLoading, ListLoaded, ListFailed };
  Q_ENUM(List)

  explicit TypesOfPaymentsController(TypesOfPaymentsServices services, QObject* parent = nullptr);
  ~TypesOfPaymentsController() override;

  KitMasterDetail* detail() override { return &detail_; }
  // Loading while a read runs, the first or a later one.
  List listStatus() const;
  // The shown types, the open one selected.
  std::vector<PaymentTypeRow> typeRows() const;
  bool busy() const;
  bool isNew() const { return type_ && isNew_; }
  QString name() const;
  QString nameError() const;
  const std::optional<STypesPayment>& edited() const { return type_; }
  // The name differs from the one the editor was opened with.
  bool changed() const;

  static std::vector<FormFieldSpec> fields();

  Q_INVOKABLE void openType(int row);
  Q_INVOKABLE void add();
  void clone() override;
  void remove() override;
  QCoro::Task<bool> removeConfirmed() override;

 signals:
  void busyChanged();

 private:
  void open(STypesPayment type, bool isNew, const QString& rowId);
  void followList(const TypesOfPaymentsListState& state);
  void followChange(const TypesOfPaymentsChangeState& state);
  QCoro::Task<RowWriteOutcome> saveRow(Json row);
  QCoro::Task<RowWriteOutcome> removeType();

  TypesOfPaymentsServices s_;
  Subscription listFollowing_;
  Subscription changeFollowing_;
  FormMachine<TypesOfPaymentsChangeBloc> machine_;
  int written_ = 0;
  bool failureSaid_ = false;
  std::optional<STypesPayment> type_;
  bool isNew_ = false;
  std::unique_ptr<RecordListBinding<STypesPayment, PaymentTypeRow>> binding_;
  KitMasterDetail detail_;
};
