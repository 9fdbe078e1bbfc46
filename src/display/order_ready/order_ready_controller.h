#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QColor>

#include <functional>
#include <memory>

#include "core/layout/edition/edition.h"
#include "display/order_ready/order_ready_tile_row.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/record_list_model.h"

class Navigator;
class OrderReadyBloc;

// The order-ready board ("/order-ready").
//
// Lives per screen: the route table makes one each time the board opens,
// over the state machine kept for the device; the root view owns it while
// the board is shown.
class OrderReadyController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the route table with its state machine")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY statusChanged)
  // Rows of OrderReadyTileRow, in the report's order.
  Q_PROPERTY(QAbstractItemModel* inProgress READ inProgress CONSTANT)
  Q_PROPERTY(QAbstractItemModel* ready READ ready CONSTANT)
  Q_PROPERTY(Leading leading READ leading CONSTANT)
  Q_PROPERTY(QColor preparingColour READ preparingColour CONSTANT)
  Q_PROPERTY(QColor readyColour READ readyColour CONSTANT)

 public:
  enum class Status { Initial, Loading, Completed, Failed };
  Q_ENUM(Status)
  // Menu: the Vantor menu replaces the board; Back: the board closes.
  enum class Leading { Back, Menu };
  Q_ENUM(Leading)

  static constexpr double kOneColumnWidth = 512;

  struct Services {
    std::shared_ptr<OrderReadyBloc> bloc;
    Navigator* navigator = nullptr;
    EditionLookup edition;
    std::function<void(const QString& key, const QString& value)> writePreference;
    // Opens the Vantor menu in the board's place.
    std::function<void()> vantorMenu;
  };

  explicit OrderReadyController(Services services, QObject* parent = nullptr);
  ~OrderReadyController() override;

  Status status() const;
  bool loading() const { return status() == Status::Loading; }
  QAbstractItemModel* inProgress() { return &inProgress_; }
  QAbstractItemModel* ready() { return &ready_; }
  const std::vector<OrderReadyTileRow>& inProgressRows() const { return inProgress_.records(); }
  const std::vector<OrderReadyTileRow>& readyRows() const { return ready_.records(); }
  Leading leading() const;
  QColor preparingColour() const;
  QColor readyColour() const;

  // Two columns, in progress on the left, when wider than 512; one column
  // with the ready orders first otherwise.
  Q_INVOKABLE bool twoColumns(double width) const { return width > kOneColumnWidth; }

  // The board opened: the change notices are followed afresh, then fetched.
  Q_INVOKABLE void open();
  Q_INVOKABLE void leave();

 signals:
  void statusChanged();

 protected:
  void refresh() override;

 private:
  Services services_;
  RecordListModel<OrderReadyTileRow> inProgress_;
  RecordListModel<OrderReadyTileRow> ready_;
  Status shown_ = Status::Initial;
};
