#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "core/bloc/bloc_base.h"
#include "domain/catalogue/categories_list_bloc.h"
#include "display/inventory/widgets/catalogue_picker.h"
#include "domain/navigation/inventory_routes.h"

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
// id); Apply hands the ticked categories to the caller.
//
// Lives while its page is shown; the list machine is the device's.
class CategoriesSelectionController : public CataloguePickerOf<CategoryModel, CategoryModel, CategoryPickRow> {
 public:
  struct Services {
    std::shared_ptr<CategoriesListBloc> list;
    Navigator* navigator = nullptr;
  };

  CategoriesSelectionController(Services services, CategoriesSelectionRouteArgs args, QObject* parent = nullptr);
  ~CategoriesSelectionController() override;

  bool loading() const override;

  void search(const QString& text) override;
  void add() override;

 private:
  const std::vector<CategoryModel>& shown() const override;
  QString idOfShown(const CategoryModel& model) const override { return model.category.id; }
  CategoryModel chosenOf(const CategoryModel& model) const override { return model; }
  CategoryPickRow rowOf(const CategoryModel& model, bool ticked) const override;
  Json jsonOf(const CategoryModel& model) const override;

  Services services_;
  Subscription listed_;
};
