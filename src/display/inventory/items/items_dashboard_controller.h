#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "data/models/s_item.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class AddUpdateItemBloc;
class ItemsListBloc;
class Navigator;

// One item of the dashboard's list, its cells as shown.
struct ItemsDashboardRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString category MEMBER category)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(bool inMenu MEMBER inMenu)

 public:
  QString id;
  QString name;
  QString category;
  QString price;
  bool inMenu = false;

  bool operator==(const ItemsDashboardRow&) const = default;
};

// The items dashboard ("/items-dashboard") over the device's items list:
// the search, the add tile and the rows; a row opens the item's editor. It
// clears the search and loads as it opens, resets the list as it closes,
// and loads again after an item is saved or deleted anywhere.
//
// Lives while its page is shown; the machines are the device's.
class ItemsDashboardController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the items dashboard")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged)
  Q_PROPERTY(bool canPop READ canPop CONSTANT)

 public:
  struct Services {
    std::shared_ptr<ItemsListBloc> items;
    std::shared_ptr<AddUpdateItemBloc> editor;
    Navigator* navigator = nullptr;
    // Asked for the edit flag of "s_items" when the signed-in employee lacks it.
    std::shared_ptr<AccessPinPort> accessPin;
    bool canPop = true;
    std::function<void()> openDrawer;
  };

  explicit ItemsDashboardController(Services services, QObject* parent = nullptr);
  ~ItemsDashboardController() override;

  QAbstractItemModel* rows() { return &rows_; }
  QString searchText() const;
  bool canPop() const { return services_.canPop; }

  // An item's name with each word capitalised ("TEA BAG" shows "Tea Bag").
  static QString shownName(const QString& name);
  // The price cell: an open price says so.
  static QString shownPrice(double price);
  static std::vector<ItemsDashboardRow> rowsOf(const std::vector<SItem>& items, const std::vector<SItem>& categories);

  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE void add();
  Q_INVOKABLE void open(int row);
  // The row's use-in-menu box, after the edit flag of "s_items" or the access PIN.
  Q_INVOKABLE void setInMenu(int row, bool inMenu);
  Q_INVOKABLE void back();
  Q_INVOKABLE void openDrawer();

  // The editor's flows; each completes when the editor has closed.
  QCoro::Task<> addFlow();
  QCoro::Task<> openFlow(int row);
  QCoro::Task<> inMenuFlow(int row, bool inMenu);

 signals:
  void searchChanged();

 private:
  void reload();

  Services services_;
  RecordListModel<ItemsDashboardRow> rows_;
  Subscription listed_;
  Subscription edited_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
