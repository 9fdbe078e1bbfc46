#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QAbstractItemModel>

#include <memory>
#include <optional>
#include <vector>

#include "domain/catalogue/items_list_bloc.h"
#include "ui_kit/record_list_model.h"

// The two bottom sheets of a catalogue list, its filter and its columns:
// at most one is open, each made afresh from the list's state as it opens
// and dropped as it closes. The list's view owns them and says when the
// sheets it shows changed.
template <typename Filter, typename Columns>
class ListSheetPair {
 public:
  Filter* filter() const { return filter_; }
  Columns* columns() const { return columns_; }

  template <typename List>
  void openFilter(std::shared_ptr<List> list, QObject* owner) {
    close();
    filter_ = new Filter(std::move(list), owner);
  }
  template <typename List>
  void openColumns(std::shared_ptr<List> list, QObject* owner) {
    close();
    columns_ = new Columns(std::move(list), owner);
  }
  // False when none was open.
  bool close() {
    if (!filter_ && !columns_) return false;
    if (filter_) filter_->deleteLater();
    if (columns_) columns_->deleteLater();
    filter_ = nullptr;
    columns_ = nullptr;
    return true;
  }

 private:
  Filter* filter_ = nullptr;
  Columns* columns_ = nullptr;
};

// The items list's filter-and-sort sheet, opened from the items dashboard
// and the Dravon items tab: its choices start from the list's state as it
// opens (the show-deleted box always unticked) and reach the list only
// through "Show items". A range whose From is above its To sends nothing
// and keeps the sheet open.
class ItemsFilterSheet : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the items lists for their filter")
  Q_PROPERTY(QStringList directions READ directions CONSTANT)
  Q_PROPERTY(QStringList categories READ categories CONSTANT)
  Q_PROPERTY(int direction READ direction WRITE setDirection NOTIFY changed)
  Q_PROPERTY(int category READ category WRITE setCategory NOTIFY changed)
  Q_PROPERTY(QString minText READ minText WRITE setMinText NOTIFY changed)
  Q_PROPERTY(QString maxText READ maxText WRITE setMaxText NOTIFY changed)
  Q_PROPERTY(bool showDeleted READ showDeleted WRITE setShowDeleted NOTIFY changed)

 public:
  ItemsFilterSheet(std::shared_ptr<ItemsListBloc> items, QObject* parent = nullptr);

  // "Ascending by name", "Descending by name", "Default name".
  QStringList directions() const;
  // "Default" (every category), then the list's categories in order.
  QStringList categories() const;
  int direction() const { return static_cast<int>(direction_); }
  void setDirection(int index);
  // 0 is "Default"; a category the list no longer has shows as "Default".
  int category() const;
  void setCategory(int index);
  QString minText() const { return minText_; }
  void setMinText(const QString& text);
  QString maxText() const { return maxText_; }
  void setMaxText(const QString& text);
  bool showDeleted() const { return showDeleted_; }
  void setShowDeleted(bool on);

  // "Show items": true when the filter was sent and the sheet may close.
  Q_INVOKABLE bool showItems();

 signals:
  void changed();

 private:
  std::shared_ptr<ItemsListBloc> items_;
  std::vector<SItem> categoryChoices_;
  ItemsListSortState direction_ = ItemsListSortState::clear;
  std::optional<QString> categoryId_;
  QString minText_;
  QString maxText_;
  bool showDeleted_ = false;
};

// One column of the visible-columns sheet.
struct ItemsColumnChoice {
  Q_GADGET
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(bool ticked MEMBER ticked)
  Q_PROPERTY(bool locked MEMBER locked)

 public:
  QString key;
  QString label;
  bool ticked = false;
  bool locked = false;

  bool operator==(const ItemsColumnChoice&) const = default;
};

// The items list's visible-columns sheet: a working copy of the list's
// columns, "Name" always kept, sent only by "Apply".
class ItemsColumnsSheet : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the items lists for their columns")
  // A row per column, in the columns' order.
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)

 public:
  ItemsColumnsSheet(std::shared_ptr<ItemsListBloc> items, QObject* parent = nullptr);

  QAbstractItemModel* rows() { return &rows_; }
  const std::vector<ItemsColumnChoice>& choices() const { return rows_.records(); }
  const std::vector<ItemsListFields>& working() const { return working_; }

  // A held column leaves the working list, an absent one joins its end; "name" stays.
  Q_INVOKABLE void toggle(const QString& key);
  Q_INVOKABLE void apply();

 signals:
  void changed();

 private:
  std::shared_ptr<ItemsListBloc> items_;
  void showChoices();

  std::vector<ItemsListFields> working_;
  RecordListModel<ItemsColumnChoice> rows_;
};
