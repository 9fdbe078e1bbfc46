#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "core/bloc/bloc_base.h"
#include "domain/catalogue/categories_list_bloc.h"
#include "display/inventory/widgets/picker_ticks.h"
#include "domain/navigation/inventory_routes.h"
#include "ui_kit/record_list_model.h"

class Navigator;

// One category of the picker with its box.
struct CategoryPickRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString picture MEMBER picture)
  Q_PROPERTY(bool ticked MEMBER ticked)

 public:
  QString id;
  QString name;
  QString picture;
  bool ticked = false;

  bool operator==(const CategoryPickRow&) const = default;
};

// The category picker ("/categories-selection"), titled "Add Category"
// whatever its caller names it: the caller's categories start ticked (by
// id), a box per shown category, the head box, the search and the add tile.
// Apply hands the ticked categories to the caller, an empty list too, then
// closes; back closes without a word.
//
// The head box works on the shown rows only: it is ticked when each of
// them is, ticking adds them and unticking takes away only them, so that a
// choice the search or the list hides survives both.
//
// Lives while its page is shown; the list machine is the device's.
class CategoriesSelectionController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the category picker")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  Q_PROPERTY(bool loading READ loading NOTIFY selectionChanged)
  Q_PROPERTY(bool allTicked READ allTicked NOTIFY selectionChanged)

 public:
  struct Services {
    std::shared_ptr<CategoriesListBloc> list;
    Navigator* navigator = nullptr;
  };

  CategoriesSelectionController(Services services, CategoriesSelectionRouteArgs args, QObject* parent = nullptr);
  ~CategoriesSelectionController() override;

  QAbstractItemModel* rows() { return &rows_; }
  bool loading() const;
  bool allTicked() const;
  const std::vector<CategoryModel>& selection() const { return ticks_.chosen(); }

  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE void setTicked(int row, bool ticked);
  Q_INVOKABLE void setAllTicked(bool ticked);
  Q_INVOKABLE void add();
  Q_INVOKABLE void apply();
  Q_INVOKABLE void back();

 signals:
  void selectionChanged();

 private:
  void showRows();

  Services services_;
  CategoriesSelectionRouteArgs args_;
  PickerTicks<CategoryModel> ticks_;
  RecordListModel<CategoryPickRow> rows_;
  Subscription listed_;
};
