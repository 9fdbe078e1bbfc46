#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "display/inventory/items/items_list_sheets.h"
#include "display/page_ports.h"
#include "domain/catalogue/categories_list_bloc.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class Navigator;

// One category of the categories list, as its card's first line shows it.
struct CategoryListRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QColor colour MEMBER colour)
  Q_PROPERTY(QString picture MEMBER picture)
  Q_PROPERTY(int itemCount MEMBER itemCount)
  Q_PROPERTY(bool expanded MEMBER expanded)

 public:
  QString id;
  QString name;
  // The category's own button colour: data, not a theme role.
  QColor colour;
  QString picture;
  int itemCount = 0;
  bool expanded = false;

  bool operator==(const CategoryListRow&) const = default;
};

// One row filed under the expanded category.
struct CategoryFiledRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString picture MEMBER picture)
  Q_PROPERTY(QString price MEMBER price)

 public:
  QString id;
  QString name;
  QString picture;
  QString price;

  bool operator==(const CategoryFiledRow&) const = default;
};

// The categories list's "Filter settings" sheet: the order and the
// category start from the list's state as it opens (and follow it while it
// is open); "Apply" always sends, even unchanged.
class CategoriesFilterSheet : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the categories list for its filter")
  Q_PROPERTY(QStringList orders READ orders CONSTANT)
  Q_PROPERTY(QStringList categories READ categories NOTIFY changed)
  Q_PROPERTY(int order READ order WRITE setOrder NOTIFY changed)
  Q_PROPERTY(int category READ category WRITE setCategory NOTIFY changed)

 public:
  explicit CategoriesFilterSheet(std::shared_ptr<CategoriesListBloc> list, QObject* parent = nullptr);

  // "Ascending by name", "Descending by name", "Default".
  QStringList orders() const;
  // Every category of the list, then "Default" (all of them).
  QStringList categories() const;
  int order() const { return order_; }
  void setOrder(int index);
  int category() const { return category_; }
  void setCategory(int index);

  Q_INVOKABLE void apply();

 signals:
  void changed();

 private:
  void takeState(const CategoriesListState& state);

  std::shared_ptr<CategoriesListBloc> list_;
  Subscription followed_;
  std::vector<CategoryModel> choices_;
  int order_ = 2;
  int category_ = 0;
};

// The categories list's "Visible Fields Settings" sheet: a working copy of
// the shown columns, the name locked on, sent only by "Apply".
class CategoriesFieldsSheet : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the categories list for its columns")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)

 public:
  explicit CategoriesFieldsSheet(std::shared_ptr<CategoriesListBloc> list, QObject* parent = nullptr);

  QAbstractItemModel* rows() { return &rows_; }
  const std::vector<CategoriesListFields>& working() const { return working_; }

  Q_INVOKABLE void toggle(const QString& key);
  Q_INVOKABLE void apply();

 private:
  void showChoices();

  std::shared_ptr<CategoriesListBloc> list_;
  Subscription followed_;
  std::vector<CategoriesListFields> working_;
  RecordListModel<ItemsColumnChoice> rows_;
};

// The categories list as the dashboard and the Dravon categories tab show
// it: the head row, one card per shown category, the open card's rows, the
// row menu, the drags and both sheets. Every change goes to the app-wide
// list machine; the view keeps only which card is open, by category id, so
// a search or a drag never opens another category.
//
// A category delete asks first, then the "s_items" access PIN with its
// delete flag; drags ask its edit flag. A refused drag puts the rows back;
// a failed delete shows its text.
class CategoryListViews : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the categories lists")
  Q_PROPERTY(bool loading READ loading NOTIFY rowsChanged)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  // The open card's rows; empty while none is open.
  Q_PROPERTY(QAbstractItemModel* children READ children CONSTANT)
  Q_PROPERTY(int expandedRow READ expandedRow NOTIFY rowsChanged)
  Q_PROPERTY(bool showName READ showName NOTIFY rowsChanged)
  Q_PROPERTY(bool showItems READ showItems NOTIFY rowsChanged)
  Q_PROPERTY(bool showImage READ showImage NOTIFY rowsChanged)
  Q_PROPERTY(CategoriesFilterSheet* filterSheet READ filterSheet NOTIFY sheetsChanged)
  Q_PROPERTY(CategoriesFieldsSheet* fieldsSheet READ fieldsSheet NOTIFY sheetsChanged)

 public:
  struct Services : PagePorts {
    std::shared_ptr<CategoriesListBloc> list;
    // A failed delete's text.
    std::function<void(const QString& text)> snack;
  };

  explicit CategoryListViews(Services services, QObject* parent = nullptr);
  ~CategoryListViews() override;

  bool loading() const;
  QAbstractItemModel* rows() { return &rows_; }
  QAbstractItemModel* children() { return &children_; }
  int expandedRow() const;
  QString expandedId() const { return expandedId_; }
  bool showName() const { return shows(CategoriesListFields::name); }
  bool showItems() const { return shows(CategoriesListFields::items); }
  bool showImage() const { return shows(CategoriesListFields::image); }
  CategoriesFilterSheet* filterSheet() const { return sheets_.filter(); }
  CategoriesFieldsSheet* fieldsSheet() const { return sheets_.columns(); }
  const std::vector<CategoryListRow>& shownRows() const { return rows_.records(); }
  const std::vector<CategoryFiledRow>& shownChildren() const { return children_.records(); }

  // The bar's colour: the stored button colour, #87B7E3 without one, white
  // for a text that is no hexadecimal colour.
  static QColor barColour(const std::optional<QString>& stored);
  // A stored picture address; none for an absent, empty or "null" one.
  static QString shownPicture(const std::optional<QString>& stored);
  static std::vector<CategoryListRow> rowsOf(const CategoriesListState& state, const QString& expandedId);

  // A tap on a card's first line: opens it, or closes it when it is open.
  Q_INVOKABLE void toggle(int row);
  // A dropped card or row, positions as the list reports them.
  Q_INVOKABLE void reorder(int oldIndex, int newIndex);
  Q_INVOKABLE void reorderItems(int oldIndex, int newIndex);
  Q_INVOKABLE void edit(int row);
  Q_INVOKABLE void remove(int row);
  Q_INVOKABLE void openItem(int childRow);
  Q_INVOKABLE void openFilter();
  Q_INVOKABLE void openFields();
  Q_INVOKABLE void closeSheets();

  QCoro::Task<> reorderFlow(int oldIndex, int newIndex);
  QCoro::Task<> reorderItemsFlow(int oldIndex, int newIndex);
  // After the question's "Yes": the PIN, then the delete.
  QCoro::Task<> deleteFlow(QString categoryId);
  // Completes once the item editor has closed and the list is asked again.
  QCoro::Task<> openItemFlow(int childRow);

 signals:
  void rowsChanged();
  void sheetsChanged();

 private:
  bool shows(CategoriesListFields field) const;
  void listed(const CategoriesListState& state);
  QCoro::Task<bool> mayChange(RightFlag flag);

  Services services_;
  RecordListModel<CategoryListRow> rows_;
  RecordListModel<CategoryFiledRow> children_;
  Subscription listed_;
  QString expandedId_;
  // The list's failed deletes already shown (or failed before this view).
  int shownFailures_ = 0;
  ListSheetPair<CategoriesFilterSheet, CategoriesFieldsSheet> sheets_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
