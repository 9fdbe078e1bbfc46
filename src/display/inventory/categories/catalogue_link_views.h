#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_item.h"
#include "ui_kit/record_list_model.h"

class CategoriesListBloc;
class Clock;
class Navigator;

struct CatalogueLinkRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString picture MEMBER picture)
  Q_PROPERTY(QString price MEMBER price)

 public:
  QString name;
  QString picture;
  QString price;
  bool operator==(const CatalogueLinkRow&) const = default;
};

// The rows another record links to (the categories or items of a modifier
// group or of a menu), with the caller's add button, and Edit and Delete on
// each row. The view holds no list of its own and writes nothing: the
// caller passes its list in, is told which rows were chosen or which one to
// remove, and shows its new list with `setRows`.
class CatalogueLinkView : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the editor that shows the linked rows")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  Q_PROPERTY(int count READ count NOTIFY rowsChanged)
  Q_PROPERTY(bool addShown READ addShown CONSTANT)
  Q_PROPERTY(bool showsCategories READ showsCategories CONSTANT)

 public:
  enum class Kind { categories, items };

  struct Services {
    Kind kind = Kind::items;
    bool addShown = false;
    // The item picker's title; the category picker's is its button's label.
    QString selectionTitle;
    std::function<void(int index)> onDelete;
    std::function<void(std::vector<SItem> chosen)> onApply;
    std::shared_ptr<CategoriesListBloc> categoriesList;
    Navigator* navigator = nullptr;
    Clock* clock = nullptr;
  };

  // The pause after asking the empty categories list to load.
  static constexpr qint64 kCategoriesWaitMs = 1000;

  explicit CatalogueLinkView(Services services, QObject* parent = nullptr);
  ~CatalogueLinkView() override;

  QAbstractItemModel* rows() { return &rows_; }
  int count() const { return static_cast<int>(list_.size()); }
  bool addShown() const { return services_.addShown; }
  bool showsCategories() const { return services_.kind == Kind::categories; }

  void setRows(std::vector<SItem> rows);

  Q_INVOKABLE void add();
  Q_INVOKABLE void edit(int index);
  Q_INVOKABLE void remove(int index);
  // "Edit Category" or "Edit Item" on row `index`; completes once the
  // editor was asked for, or nothing opens.
  QCoro::Task<> editNow(int index);

 signals:
  void rowsChanged();

 private:
  Services services_;
  std::vector<SItem> list_;
  RecordListModel<CatalogueLinkRow> rows_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
