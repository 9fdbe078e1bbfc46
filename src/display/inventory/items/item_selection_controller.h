#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "core/json/json.h"
#include "data/models/s_item.h"
#include "display/inventory/items/catalogue_item_cells.h"
#include "display/inventory/widgets/catalogue_picker.h"
#include "domain/navigation/inventory_routes.h"

class ItemsListBloc;
class Navigator;

// One item of the picker's list with its box.
struct ItemSelectionRow : CatalogueListRow {
  Q_GADGET
  Q_PROPERTY(QString category MEMBER category)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(bool ticked MEMBER ticked)

 public:
  QString category;
  QString price;
  bool ticked = false;

  bool operator==(const ItemSelectionRow&) const = default;
};

// The item picker ("/item-selection") over the device's items list: the
// choice reaches the caller only through Apply.
//
// Lives while its page is shown; the list machine is the device's.
class ItemSelectionController : public CataloguePickerOf<SItem, Json, ItemSelectionRow> {
 public:
  struct Services {
    std::shared_ptr<ItemsListBloc> items;
    Navigator* navigator = nullptr;
  };

  ItemSelectionController(Services services, ItemSelectionRouteArgs args, QObject* parent = nullptr);
  ~ItemSelectionController() override;

  QStringList titleFields() const override;
  QStringList titleTexts() const override;

  void search(const QString& text) override;
  void add() override;

  // Completes when the item editor opened from the add tile has closed.
  QCoro::Task<> addFlow();

 private:
  const std::vector<SItem>& shown() const override;
  QString idOfShown(const SItem& item) const override { return item.id; }
  Json chosenOf(const SItem& item) const override { return item.toJson(); }
  ItemSelectionRow rowOf(const SItem& item, bool ticked) const override;
  Json jsonOf(const Json& item) const override { return item; }

  Services services_;
  std::optional<QString> categoryId_;
  Subscription listed_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
