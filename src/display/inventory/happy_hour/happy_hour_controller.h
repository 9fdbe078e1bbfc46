#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

#include "ui_kit/forms/form_model.h"
#include "ui_kit/record_list_model.h"

class Navigator;

// One happy hour of the sample list.
struct HappyHourEntryRow {
  Q_GADGET
  Q_PROPERTY(QString number MEMBER number)
  Q_PROPERTY(QString title MEMBER title)

 public:
  QString number;
  QString title;

  bool operator==(const HappyHourEntryRow&) const = default;
};

// The happy hours list ("/happy-hour"): three fixed sample entries, a
// search that filters nothing and the way to the entry form. It reads and
// stores nothing.
class HappyHourController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the happy hours list")
  Q_PROPERTY(QAbstractItemModel* entries READ entries CONSTANT)
  Q_PROPERTY(int sheet READ sheet NOTIFY sheetChanged)

 public:
  // The bottom sheet shown over the list.
  enum Sheet { NoSheet, FilterSheet, FieldsSheet };
  Q_ENUM(Sheet)

  struct Services {
    Navigator* navigator = nullptr;
    std::function<void()> openDrawer;
  };

  explicit HappyHourController(Services services, QObject* parent = nullptr);

  QAbstractItemModel* entries() { return &entries_; }
  const std::vector<HappyHourEntryRow>& shownEntries() const { return entries_.records(); }
  int sheet() const { return sheet_; }

  Q_INVOKABLE void add();
  Q_INVOKABLE void openDrawer();
  Q_INVOKABLE void showSheet(int sheet);

 signals:
  void sheetChanged();

 private:
  Services services_;
  RecordListModel<HappyHourEntryRow> entries_;
  int sheet_ = NoSheet;
};

// The happy hour form ("/add-happy-hour"): name, times, the day switches
// with "Apply to all", two workplace switches and the items section, each a
// field of its form. It lays the feature out only: its Apply stores nothing,
// a pick of items is dropped, and back leaves without a question.
class AddHappyHourController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the happy hour form")
  Q_PROPERTY(FormModel* form READ form CONSTANT)
  // The keys of the day grid's fields: the seven days, Monday first, then "Apply to all".
  Q_PROPERTY(QStringList dayKeys READ dayKeys CONSTANT)
  Q_PROPERTY(QStringList workplaceKeys READ workplaceKeys CONSTANT)
  Q_PROPERTY(bool itemsExpanded READ itemsExpanded NOTIFY itemsChanged)
  Q_PROPERTY(int itemCount READ itemCount NOTIFY itemsChanged)

 public:
  struct Services {
    Navigator* navigator = nullptr;
  };

  static constexpr int kDays = 7;
  // The grid's columns: four on a wide form, two on a narrow one.
  static int dayColumns(qreal width) { return width > 600 ? 4 : 2; }

  explicit AddHappyHourController(Services services, QObject* parent = nullptr);

  FormModel* form() { return &form_; }
  QStringList dayKeys() const;
  QStringList workplaceKeys() const;
  QString name() const;
  void setName(const QString& name);
  QString startTime() const;
  QString endTime() const;
  bool day(int index) const;
  bool allDays() const;
  bool itemsExpanded() const { return itemsExpanded_; }
  int itemCount() const { return 0; }

  // `index` 7 is "Apply to all".
  Q_INVOKABLE void setDay(int index, bool on);
  Q_INVOKABLE void setAllDays(bool on);
  Q_INVOKABLE void setWorkplace(int index, bool on);
  Q_INVOKABLE void toggleItems();
  // A time picked for the start (or the end), written in the locale's short form.
  Q_INVOKABLE void pickTime(bool start, int hour, int minute);
  Q_INVOKABLE int columnsFor(qreal width) const { return dayColumns(width); }
  Q_INVOKABLE void addItems();
  Q_INVOKABLE void apply() {}
  Q_INVOKABLE void back();

 signals:
  void itemsChanged();

 private:
  Services services_;
  FormModel form_;
  bool itemsExpanded_ = false;
};
