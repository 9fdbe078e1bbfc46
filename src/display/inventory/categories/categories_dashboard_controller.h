#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "display/inventory/categories/category_list_views.h"

// The categories dashboard ("/categories-dashboard"): the search, the add
// tile and the categories list with its sheets. It opens with an empty
// search and a fresh load, whatever another categories screen left.
//
// Lives while its page is shown; the list machine is the device's.
class CategoriesDashboardController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the categories dashboard")
  Q_PROPERTY(CategoryListViews* views READ views CONSTANT)
  Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged)
  Q_PROPERTY(bool canPop READ canPop CONSTANT)

 public:
  struct Services {
    CategoryListViews::Services views;
    bool canPop = true;
    std::function<void()> openDrawer;
  };

  explicit CategoriesDashboardController(Services services, QObject* parent = nullptr);

  CategoryListViews* views() { return &views_; }
  QString searchText() const { return searchText_; }
  bool canPop() const { return canPop_; }

  Q_INVOKABLE void search(const QString& text);
  // The field's clear button: sends an empty search only when there was text.
  Q_INVOKABLE void clearSearch();
  Q_INVOKABLE void add();
  Q_INVOKABLE void back();
  Q_INVOKABLE void openDrawer();

 signals:
  void searchChanged();

 private:
  std::shared_ptr<CategoriesListBloc> list_;
  Navigator* navigator_ = nullptr;
  bool canPop_ = true;
  std::function<void()> openDrawer_;
  QString searchText_;
  CategoryListViews views_;
};
