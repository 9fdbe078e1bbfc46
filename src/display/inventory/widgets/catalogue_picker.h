#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

#include "core/json/json.h"
#include "display/inventory/widgets/picker_ticks.h"
#include "ui_kit/record_list_model.h"

class Navigator;

// A catalogue picker (categories, items, modifier groups) as its page sees
// it: a box per shown row, the head box, the search and the add tile.
// Apply hands the ticked records to the caller as a list, an empty list
// too, then closes; back closes without a word.
//
// The head box works on the shown rows only: it is ticked when each of them
// is, ticking adds them and unticking takes away only them, so that a
// choice the search or the list hides survives both.
class CataloguePicker : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for its pickers")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(bool loading READ loading NOTIFY selectionChanged)
  Q_PROPERTY(bool allTicked READ allTicked NOTIFY selectionChanged)
  Q_PROPERTY(int chosenCount READ chosenCount NOTIFY selectionChanged)
  // The heads of the list's columns, where the picker shows columns.
  Q_PROPERTY(QStringList titleFields READ titleFields CONSTANT)
  Q_PROPERTY(QStringList titleTexts READ titleTexts CONSTANT)

 public:
  using OnApply = std::function<void(const Json& chosen)>;

  virtual QAbstractItemModel* rows() = 0;
  QString title() const { return title_; }
  virtual bool loading() const { return false; }
  virtual bool allTicked() const = 0;
  virtual int chosenCount() const = 0;
  virtual QStringList titleFields() const { return {}; }
  virtual QStringList titleTexts() const { return {}; }

  Q_INVOKABLE virtual void search(const QString& text) = 0;
  // The row's box.
  Q_INVOKABLE virtual void setTicked(int row, bool ticked) = 0;
  // A tap on the row.
  Q_INVOKABLE virtual void toggle(int row) = 0;
  Q_INVOKABLE virtual void setAllTicked(bool ticked) = 0;
  Q_INVOKABLE virtual void add() = 0;
  Q_INVOKABLE void apply();
  Q_INVOKABLE void back();

 signals:
  void selectionChanged();

 protected:
  CataloguePicker(Navigator* navigator, QString title, OnApply onApply, QObject* parent);

  // The ticked records as the caller receives them.
  virtual Json chosenJson() const = 0;

  Navigator* navigator_ = nullptr;

 private:
  QString title_;
  OnApply onApply_;
};

// The ticking of a picker over the shown records of its list (`Shown`),
// handing back `Chosen` records and showing a `Row` per shown record. The
// picker says what its list shows now and how a shown record becomes a row
// and a chosen record.
template <typename Shown, typename Chosen, typename Row>
class CataloguePickerOf : public CataloguePicker {
 public:
  QAbstractItemModel* rows() override { return &rows_; }
  bool allTicked() const override {
    return ticks_.allShown(shown(), [this](const Shown& record) { return idOfShown(record); });
  }
  int chosenCount() const override { return static_cast<int>(ticks_.chosen().size()); }
  const std::vector<Chosen>& selection() const { return ticks_.chosen(); }

  void setTicked(int row, bool ticked) override {
    const std::vector<Shown>& records = shown();
    if (row < 0 || row >= static_cast<int>(records.size())) return;
    const Shown& record = records[static_cast<size_t>(row)];
    if (ticked) {
      ticks_.choose(chosenOf(record));
    } else {
      ticks_.drop(idOfShown(record));
    }
    showRows();
  }

  void toggle(int row) override {
    const std::vector<Shown>& records = shown();
    if (row < 0 || row >= static_cast<int>(records.size())) return;
    setTicked(row, !ticks_.has(idOfShown(records[static_cast<size_t>(row)])));
  }

  void setAllTicked(bool ticked) override {
    ticks_.setShown(
        shown(), ticked, [this](const Shown& record) { return idOfShown(record); },
        [this](const Shown& record) { return chosenOf(record); });
    showRows();
  }

 protected:
  CataloguePickerOf(typename PickerTicks<Chosen>::IdOf idOf, std::vector<Chosen> chosen, Navigator* navigator,
                    QString title, OnApply onApply, QObject* parent)
      : CataloguePicker(navigator, std::move(title), std::move(onApply), parent),
        ticks_(std::move(idOf), std::move(chosen)) {}

  // What the list shows now, in its order.
  virtual const std::vector<Shown>& shown() const = 0;
  virtual QString idOfShown(const Shown& record) const = 0;
  virtual Chosen chosenOf(const Shown& record) const = 0;
  virtual Row rowOf(const Shown& record, bool ticked) const = 0;
  virtual Json jsonOf(const Chosen& record) const = 0;

  Json chosenJson() const override {
    Json list = Json::array();
    for (const Chosen& record : ticks_.chosen()) list.push_back(jsonOf(record));
    return list;
  }

  void showRows() {
    std::vector<Row> shownRows;
    for (const Shown& record : shown()) shownRows.push_back(rowOf(record, ticks_.has(idOfShown(record))));
    rows_.updateRecords(std::move(shownRows));
    emit selectionChanged();
  }

  PickerTicks<Chosen> ticks_;

 private:
  RecordListModel<Row> rows_;
};
