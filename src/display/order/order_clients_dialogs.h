#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "display/order/order_clients_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class MaskInputFormatter;

// One customer of the clients sheet as a row draws it.
struct OrderClientRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(bool selected MEMBER selected)
  Q_PROPERTY(bool editable MEMBER editable)

 public:
  QString name;
  bool selected = false;
  bool editable = true;  // the sales point's default client has no edit icon

  bool operator==(const OrderClientRow&) const = default;
};

// What the clients views need beside the application-wide clients machine.
struct OrderClientsViews {
  std::shared_ptr<OrderClientsBloc> clients;
  KitDialogHostLookup dialogHost;
  // Hands the picked client to the open order.
  std::function<void(QString clientId)> toOrder;
  // The snack bar, for a number of milliseconds.
  std::function<void(const QString& text, int ms)> snack;
  std::function<QString()> requiredFields;  // "requiredFields" of the order settings
  std::function<QString()> phoneMask;       // "#" a digit; "+1 ### ### ####" when unset
  std::function<QDate()> today;
};

// The sheet that picks the order's client: the phone search, the customers
// with the picked one first, the add icon and each row's edit icon. It loads
// the customers once, when it opens; a search waits 500 ms after the last
// change. Apply hands the pick to the order; without a pick it says so.
class VelmarOrderClients : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order page")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  Q_PROPERTY(bool noClients READ noClients NOTIFY changed)
  Q_PROPERTY(QString searchText READ searchText NOTIFY changed)

 public:
  static constexpr int kSearchDelayMs = 500;
  static constexpr int kSnackMs = 4000;

  VelmarOrderClients(OrderClientsViews views, QString orderClientId, QObject* parent = nullptr);
  ~VelmarOrderClients() override;

  QUrl source() const override;
  void dismiss() override { close(); }

  QAbstractItemModel* rows() { return &rows_; }
  bool noClients() const { return rows_.records().empty(); }
  QString searchText() const { return searchText_; }
  // True once Apply handed a client on.
  bool picked() const { return picked_; }

  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE void pick(int index);
  Q_INVOKABLE void edit(int index);
  // As the edit icon; the form is emptied once its dialog closes.
  Q_INVOKABLE void holdRow(int index);
  Q_INVOKABLE void addClient();
  Q_INVOKABLE void apply();

 signals:
  void changed();
  // The list moves to its top, where the picked client goes.
  void toTop();

 private:
  void show(const OrderClientsState& state);
  void openForm(std::optional<SClient> editing, bool disposeAfter);
  const SClient* clientAt(int index) const;

  OrderClientsViews views_;
  Subscription states_;
  RecordListModel<OrderClientRow> rows_;
  std::vector<SClient> shown_;
  QString searchText_;
  QTimer searchDelay_;
  bool picked_ = false;
  OrderClientsBlocStatus lastStatus_ = OrderClientsBlocStatus::initial;
};

// The add or edit form of a client: name, phone, e-mail and birthday with
// the machine's messages under them and a red mark on the required ones.
// The texts follow the machine only when a save was refused or applied;
// otherwise they stay as typed. It closes once a save was applied.
class VelmarOrderClientActionDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the clients sheet")
  Q_PROPERTY(bool editing READ editing CONSTANT)
  Q_PROPERTY(bool nameRequired READ nameRequired CONSTANT)
  Q_PROPERTY(bool phoneRequired READ phoneRequired CONSTANT)
  Q_PROPERTY(bool emailRequired READ emailRequired CONSTANT)
  Q_PROPERTY(QString phoneHint READ phoneHint CONSTANT)
  Q_PROPERTY(QString name READ name NOTIFY textsReset)
  Q_PROPERTY(QString phone READ phone NOTIFY textsReset)
  Q_PROPERTY(QString email READ email NOTIFY textsReset)
  Q_PROPERTY(QString birthday READ birthday NOTIFY changed)
  Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
  Q_PROPERTY(QString phoneError READ phoneError NOTIFY changed)
  Q_PROPERTY(QString emailError READ emailError NOTIFY changed)

 public:
  // `editing` is the client being changed; none adds a client.
  VelmarOrderClientActionDialog(OrderClientsViews views, std::optional<SClient> editing, QObject* parent = nullptr);
  ~VelmarOrderClientActionDialog() override;

  QUrl source() const override;
  void dismiss() override { close(); }

  bool editing() const { return editing_; }
  bool nameRequired() const { return required_.name; }
  bool phoneRequired() const { return required_.phone; }
  bool emailRequired() const { return required_.email; }
  QString phoneHint() const;
  QString name() const { return texts_.name; }
  QString phone() const { return texts_.phone; }
  QString email() const { return texts_.email; }
  QString birthday() const { return state_.birthday; }
  QString nameError() const { return state_.nameError.value_or(QString()); }
  QString phoneError() const { return state_.phoneError.value_or(QString()); }
  QString emailError() const { return state_.emailError.value_or(QString()); }

  Q_INVOKABLE void setName(const QString& text);
  Q_INVOKABLE void setPhone(const QString& text);
  Q_INVOKABLE void setEmail(const QString& text);
  // The typed phone: only digits and "+" kept, then shaped by the mask.
  Q_INVOKABLE QString shapePhone(const QString& typed);
  Q_INVOKABLE void openBirthday();
  // "yyyy-MM-dd" of a picked day.
  void setBirthday(const QDate& day);
  Q_INVOKABLE void apply();

 signals:
  void changed();
  void textsReset();

 private:
  OrderClientsViews views_;
  bool editing_;
  OrderClientRequiredFields required_;
  std::shared_ptr<MaskInputFormatter> mask_;
  Subscription states_;
  OrderClientsState state_;
  OrderClientsState texts_;
};

// The day of birth on three wheels, from 1 January 1900 to today. Choose
// hands the day on; Cancel or a tap beside it hands nothing.
class OrderClientBirthdayPicker : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the client form")
  Q_PROPERTY(QStringList days READ days NOTIFY changed)
  Q_PROPERTY(QStringList months READ months CONSTANT)
  Q_PROPERTY(QStringList years READ years CONSTANT)
  Q_PROPERTY(int dayIndex READ dayIndex NOTIFY changed)
  Q_PROPERTY(int monthIndex READ monthIndex NOTIFY changed)
  Q_PROPERTY(int yearIndex READ yearIndex NOTIFY changed)

 public:
  static constexpr int kFirstYear = 1900;

  OrderClientBirthdayPicker(QDate today, QDate start, std::function<void(QDate)> picked, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QStringList days() const;
  QStringList months() const;
  QStringList years() const;
  int dayIndex() const { return day_.day() - 1; }
  int monthIndex() const { return day_.month() - 1; }
  int yearIndex() const { return day_.year() - kFirstYear; }
  QDate day() const { return day_; }

  Q_INVOKABLE void turnDay(int index);
  Q_INVOKABLE void turnMonth(int index);
  Q_INVOKABLE void turnYear(int index);
  Q_INVOKABLE void choose();

 signals:
  void changed();

 private:
  void set(int year, int month, int day);

  QDate today_;
  QDate day_;
  std::function<void(QDate)> picked_;
};

// Raises the clients sheet for the order's client `clientId` and answers
// once it closed: true when a client was handed to the order, none when no
// window could show it.
QCoro::Task<std::optional<bool>> pickOrderClient(OrderClientsViews views, QString clientId);
