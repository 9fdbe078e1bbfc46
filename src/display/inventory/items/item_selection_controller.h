#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "core/json/json.h"
#include "data/models/s_item.h"
#include "display/inventory/widgets/picker_ticks.h"
#include "domain/navigation/inventory_routes.h"
#include "ui_kit/record_list_model.h"

class ItemsListBloc;
class Navigator;

// One item of the picker's list with its box.
struct ItemSelectionRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString category MEMBER category)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(bool ticked MEMBER ticked)
  Q_PROPERTY(QStringList cellFields MEMBER cellFields)
  Q_PROPERTY(QStringList cellTexts MEMBER cellTexts)
  Q_PROPERTY(QString ownColour MEMBER ownColour)

 public:
  QString id;
  QString name;
  QString category;
  QString price;
  bool ticked = false;
  // The cells the list's columns show (see CatalogueCells).
  QStringList cellFields;
  QStringList cellTexts;
  QString ownColour;

  bool operator==(const ItemSelectionRow&) const = default;
};

// The item picker ("/item-selection") over the device's items list: a box
// per shown item, a select-all box, the search and the add tile. The choice
// reaches the caller only through Apply; back closes without a word.
//
// Select-all works on the shown items only: it is ticked when each of them
// is chosen, ticking adds them, unticking takes away only them, so that a
// choice the search hides survives both.
//
// Lives while its page is shown; the list machine is the device's.
class ItemSelectionController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the item picker")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(bool allTicked READ allTicked NOTIFY selectionChanged)
  Q_PROPERTY(int chosenCount READ chosenCount NOTIFY selectionChanged)
  Q_PROPERTY(QStringList titleFields READ titleFields CONSTANT)
  Q_PROPERTY(QStringList titleTexts READ titleTexts CONSTANT)

 public:
  struct Services {
    std::shared_ptr<ItemsListBloc> items;
    Navigator* navigator = nullptr;
  };

  ItemSelectionController(Services services, ItemSelectionRouteArgs args, QObject* parent = nullptr);
  ~ItemSelectionController() override;

  QAbstractItemModel* rows() { return &rows_; }
  QString title() const { return args_.appBarTitle; }
  bool allTicked() const;
  int chosenCount() const { return static_cast<int>(ticks_.chosen().size()); }
  QStringList titleFields() const;
  QStringList titleTexts() const;
  // The chosen items as the caller will receive them.
  const std::vector<Json>& selection() const { return ticks_.chosen(); }

  Q_INVOKABLE void search(const QString& text);
  // The row's box or a tap on the row.
  Q_INVOKABLE void setTicked(int row, bool ticked);
  Q_INVOKABLE void setAllTicked(bool ticked);
  Q_INVOKABLE void add();
  Q_INVOKABLE void apply();
  Q_INVOKABLE void back();

  // Completes when the item editor opened from the add tile has closed.
  QCoro::Task<> addFlow();

 signals:
  void selectionChanged();

 private:
  void showRows();

  Services services_;
  ItemSelectionRouteArgs args_;
  PickerTicks<Json> ticks_;
  RecordListModel<ItemSelectionRow> rows_;
  Subscription listed_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
