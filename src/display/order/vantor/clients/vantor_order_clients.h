#pragma once

// The Vantor clients sheet "Select Client" and its add-and-edit form, over
// the application-wide clients machine. The sheet loads the clients once as
// it opens, with the order's client first and selected; the phone search
// runs 500 ms after the last change, with that change's text (a pending
// search is replaced, never repeated). Save hands the pick to the order;
// without a pick it says so for 4 s and stays.
//
// The add form starts empty: the form's values are emptied before it opens
// and once it closes, so values left by an edit are never saved unseen into
// a new client. A long press edits and empties the form afterwards; the
// edit icon keeps the client's values until the next reset.

#include <QtQml/qqmlregistration.h>
#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/clock.h"
#include "display/order/order_clients_dialogs.h"
#include "domain/order/order_events.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

struct OrderLoaded;

namespace VantorClientsRules {
// What Save sends the order engine, in order: the client, the order stored
// without sending its lines to the kitchen, and the order loaded again.
std::vector<OrderEvent> saveEvents(const OrderLoaded& state, const QString& clientId);
}  // namespace VantorClientsRules

struct VantorClientsPorts {
  OrderClientsViews views;  // its toOrder hands the picked client on
  std::shared_ptr<Clock> clock;
};

class VantorOrderClients : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Vantor order options")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  // changed: the rows' content and the search text.
  Q_PROPERTY(bool noClients READ noClients NOTIFY changed)
  Q_PROPERTY(QString searchText READ searchText NOTIFY changed)

 public:
  static constexpr int kSearchDelayMs = 500;
  static constexpr int kSnackMs = 4000;

  VantorOrderClients(VantorClientsPorts ports, QString orderClientId, QObject* parent = nullptr);
  ~VantorOrderClients() override;

  QUrl source() const override;
  void dismiss() override { close(); }

  QAbstractItemModel* rows() { return &rows_; }
  bool noClients() const { return rows_.records().empty(); }
  QString searchText() const { return searchText_; }

  Q_INVOKABLE void search(const QString& text);
  // A tap: the list goes to its top and the client is selected.
  Q_INVOKABLE void pick(int index);
  // The row's edit icon.
  Q_INVOKABLE void edit(int index);
  // A long press on a row.
  Q_INVOKABLE void holdRow(int index);
  Q_INVOKABLE void addClient();
  Q_INVOKABLE void save();

 signals:
  void changed();
  void toTop();

 private:
  void show(const OrderClientsState& state);
  void openForm(std::optional<SClient> editing, bool disposeAfter);
  const SClient* clientAt(int index) const;

  VantorClientsPorts p_;
  Subscription states_;
  RecordListModel<OrderClientRow> rows_;
  std::vector<SClient> shown_;
  QString searchText_;
  std::unique_ptr<Clock::Alarm> searchAlarm_;
  OrderClientsBlocStatus lastStatus_ = OrderClientsBlocStatus::initial;
};

// The add or edit form in the Vantor look, with its birthday on a month
// calendar.
class VantorOrderClientForm : public VelmarOrderClientActionDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Vantor clients sheet")

 public:
  VantorOrderClientForm(OrderClientsViews views, std::optional<SClient> editing, QObject* parent = nullptr);

  QUrl source() const override;
  Q_INVOKABLE void openCalendar();

 private:
  OrderClientsViews views_;
};

// The day of birth on a month calendar, from 1 January 1900 to today; a
// tap on a day in that range hands it on, Cancel hands nothing.
class VantorBirthdayPicker : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Vantor client form")
  // changed: the month shown.
  Q_PROPERTY(int year READ year NOTIFY changed)
  Q_PROPERTY(int month READ month NOTIFY changed)
  Q_PROPERTY(QString caption READ caption NOTIFY changed)
  Q_PROPERTY(QDate first READ first CONSTANT)
  Q_PROPERTY(QDate last READ last CONSTANT)

 public:
  static constexpr int kFirstYear = 1900;

  VantorBirthdayPicker(QDate today, QDate start, std::function<void(QDate)> picked,
                       QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  int year() const { return shown_.year(); }
  int month() const { return shown_.month(); }  // 1 to 12
  QString caption() const;
  QDate first() const { return QDate(kFirstYear, 1, 1); }
  QDate last() const { return today_; }

  // Moves the month shown by `months`, kept between the first and last month.
  Q_INVOKABLE void turn(int months);
  Q_INVOKABLE bool selectable(const QDate& day) const { return day >= first() && day <= last(); }
  Q_INVOKABLE void choose(const QDate& day);

 signals:
  void changed();

 private:
  QDate today_;
  QDate shown_;  // the first of the month shown
  std::function<void(QDate)> picked_;
};

// Raises the sheet for the order's client `clientId`.
void openVantorOrderClients(VantorClientsPorts ports, const QString& clientId);
