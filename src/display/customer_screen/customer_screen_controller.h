#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>

#include <functional>
#include <memory>

#include "display/customer_screen/customer_screen_messages.h"
#include "display/customer_screen/customer_screen_rows.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class Navigator;
struct AOrder;
class CustomerScreenBloc;
struct CustomerScreenState;

// The customer display's page ("/customer_screen"): the loading view, the
// welcome page, the workplace chooser or the guest's order.
//
// Lives per screen with its state machine: the route table makes both when
// the page opens; the root view owns the controller, which closes the
// machine when the page goes.
class CustomerScreenController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the route table with its state machine")
  Q_PROPERTY(View view READ view NOTIFY viewChanged)
  Q_PROPERTY(QString welcomeTitle READ welcomeTitle NOTIFY welcomeChanged)
  Q_PROPERTY(QString backgroundImageUrl READ backgroundImageUrl NOTIFY welcomeChanged)
  Q_PROPERTY(QString logoUrl READ logoUrl NOTIFY welcomeChanged)
  // Rows of CustomerScreenAmountRow: the lines, then the amounts under them.
  Q_PROPERTY(QAbstractItemModel* items READ items CONSTANT)
  Q_PROPERTY(QAbstractItemModel* prices READ prices CONSTANT)
  Q_PROPERTY(QString totalCard READ totalCard NOTIFY orderChanged)
  Q_PROPERTY(QString totalCash READ totalCash NOTIFY orderChanged)
  // Rows of CustomerScreenWorkplaceRow, "Remove Connection" first.
  Q_PROPERTY(QAbstractItemModel* workplaces READ workplaces CONSTANT)

 public:
  enum class View { Loading, Order, Welcome, ChoosePos };
  Q_ENUM(View)

  struct Services {
    std::shared_ptr<CustomerScreenBloc> bloc;
    AccessPinPort* accessPin = nullptr;
    // Leaves the display for the start of the terminal.
    std::function<void()> leave;
    std::function<QString(double)> money;
  };

  explicit CustomerScreenController(Services services, QObject* parent = nullptr);
  ~CustomerScreenController() override;

  View view() const;
  QString welcomeTitle() const;
  QString backgroundImageUrl() const;
  QString logoUrl() const;
  QAbstractItemModel* items() { return &items_; }
  QAbstractItemModel* prices() { return &prices_; }
  QAbstractItemModel* workplaces() { return &workplaces_; }
  const std::vector<CustomerScreenAmountRow>& itemRows() const { return items_.records(); }
  const std::vector<CustomerScreenAmountRow>& priceRows() const { return prices_.records(); }
  const std::vector<CustomerScreenWorkplaceRow>& workplaceRows() const { return workplaces_.records(); }
  QString totalCard() const;
  QString totalCash() const;

  // The amounts under the lines, each under its condition.
  static std::vector<std::pair<QString, double>> priceLines(const CustomerScreenState& state);
  // "Welcome!" without a sales point, else "Welcome to", a line break and its name with "!".
  static QString titleFor(const CustomerScreenState& state);

  // Opens the receipt step for the guest, unless it is open already.
  static void openReceiptChoice(Navigator& navigator, const AOrder& order,
                                const CustomerScreenMessages::ReceiptChoice& choice);

  // Pairs with the chosen entry's workplace; nothing without a choice (-1).
  Q_INVOKABLE void save(int row);
  // The hidden corner: leaves only after the settings right's PIN.
  Q_INVOKABLE void askToLeave();

 signals:
  void viewChanged();
  void welcomeChanged();
  void orderChanged();

 protected:
  void refresh() override;

 private:
  const CustomerScreenState& state() const;
  QString money(double amount) const;

  Services services_;
  RecordListModel<CustomerScreenAmountRow> items_;
  RecordListModel<CustomerScreenAmountRow> prices_;
  RecordListModel<CustomerScreenWorkplaceRow> workplaces_;
  View shownView_ = View::Loading;
};
