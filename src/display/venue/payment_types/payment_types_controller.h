#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "display/venue/payment_types/payment_types_blocs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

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

struct TypesOfPaymentsServices {
  std::shared_ptr<TypesOfPaymentsListBloc> listBloc;
  std::shared_ptr<TypesOfPaymentsChangeBloc> changeBloc;
  std::shared_ptr<AccessPinPort> accessPin;
  KitDialogHostLookup dialogs;
  std::function<void(const QString& text)> snack;
  std::function<void()> openDrawer;
  // Expanded and wider layouts (840 and more) show the list beside the editor.
  std::function<bool()> wide;
  std::function<QString()> newId;
};

// The payment types ("/types-of-payments"): the list and the editor of one
// name, beside the list on a wide layout, over it on a narrow one. Save asks
// the access PIN of "s_types_of_payment" (its add flag for a new type or a
// copy, its edit flag else), delete asks first and then the delete flag;
// leaving a changed editor asks whether to save. A write that ends well
// reloads the list, and the reloaded list closes the editor; a failed one
// leaves the editor open with what was typed.
//
// Lives per screen, with the section's two machines.
class TypesOfPaymentsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the venue's screens for the payment types")
  Q_PROPERTY(bool wide READ wide NOTIFY paneChanged)
  Q_PROPERTY(Pane pane READ pane NOTIFY paneChanged)
  Q_PROPERTY(List listStatus READ listStatus NOTIFY listChanged)
  Q_PROPERTY(QAbstractItemModel* types READ types CONSTANT)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(bool isNew READ isNew NOTIFY paneChanged)
  Q_PROPERTY(QString name READ name NOTIFY nameChanged)
  Q_PROPERTY(QString nameError READ nameError NOTIFY nameChanged)

 public:
  enum class Pane { ListPane, EditorPane, PlaceholderPane };
  Q_ENUM(Pane)
  enum class List { ListLoading, ListLoaded, ListFailed };
  Q_ENUM(List)

  explicit TypesOfPaymentsController(TypesOfPaymentsServices services, QObject* parent = nullptr);
  ~TypesOfPaymentsController() override;

  bool wide() const { return wide_; }
  Pane pane() const;
  List listStatus() const;
  QAbstractItemModel* types() { return &rows_; }
  const std::vector<PaymentTypeRow>& typeRows() const { return rows_.records(); }
  bool busy() const;
  bool isNew() const { return isNew_; }
  QString name() const { return name_; }
  QString nameError() const;
  const std::optional<STypesPayment>& edited() const { return type_; }
  // The trimmed name differs from the one the editor was opened with.
  bool changed() const;

  Q_INVOKABLE void start();
  Q_INVOKABLE void updateLayout();
  Q_INVOKABLE void openType(int row);
  Q_INVOKABLE void add();
  Q_INVOKABLE void setName(const QString& text);
  Q_INVOKABLE void save();
  Q_INVOKABLE void clone();
  Q_INVOKABLE void remove();
  Q_INVOKABLE void close();
  Q_INVOKABLE void openDrawer();
  // The same, for whoever waits for the end (tests).
  QCoro::Task<> saveNow();
  QCoro::Task<> removeConfirmed();

 signals:
  void paneChanged();
  void listChanged();
  void busyChanged();
  void nameChanged();

 private:
  void open(STypesPayment type, bool isNew);
  void closeEditor();
  void followList(const TypesOfPaymentsListState& state);
  void followChange(const TypesOfPaymentsChangeState& state);
  void showRows();
  bool ask(const QString& message, std::function<void(bool yes)> answered);

  TypesOfPaymentsServices s_;
  bool wide_ = false;
  Subscription listFollowing_;
  Subscription changeFollowing_;
  int written_ = 0;
  // A write ended well: the next loaded list closes the editor.
  bool closeOnLoad_ = false;
  QString selectedId_;
  std::optional<STypesPayment> type_;
  bool isNew_ = false;
  QString name_;
  bool nameTouched_ = false;
  RecordListModel<PaymentTypeRow> rows_;
};
