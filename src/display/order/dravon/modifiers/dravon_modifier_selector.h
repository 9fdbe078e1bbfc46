#pragma once

// The Dravon modifier selector of a new item or of a line under edit: tabs
// with a status icon per group, a section per group with its header badge
// and buttons, the note field, the refire row of an edited line, Cancel and
// Done. Done adds the item (or grows its unsent twin) or updates the line,
// then the note and the "Added" message go to the line Done concerned.
//
// Lives while the register's panel shows it; the menu side makes and drops it.

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "display/order/dravon/modifiers/dravon_modifier_model.h"
#include "domain/order/order_events.h"
#include "domain/order/order_states.h"
#include "ui_kit/record_list_model.h"

// A tab and the header of its section.
struct DravonModifierGroupRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)  // empty: "No group"
  Q_PROPERTY(bool complete MEMBER complete)
  Q_PROPERTY(bool selected MEMBER selected)
  Q_PROPERTY(int badge MEMBER badge)  // 0 none, 1 check, 2 check and "Max", 3 "Pick"
  Q_PROPERTY(int maximum MEMBER maximum)
  Q_PROPERTY(bool badgeMet MEMBER badgeMet)

 public:
  QString name;
  bool complete = true;
  bool selected = false;
  int badge = 0;
  int maximum = 0;
  bool badgeMet = true;
  bool operator==(const DravonModifierGroupRow&) const = default;
};

// A modifier button of a section.
struct DravonModifierButtonRow {
  Q_GADGET
  Q_PROPERTY(int group MEMBER group)
  Q_PROPERTY(int index MEMBER index)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString priceText MEMBER priceText)
  Q_PROPERTY(bool selected MEMBER selected)
  Q_PROPERTY(int count MEMBER count)  // shown instead of the plus from 1
  Q_PROPERTY(bool minusEnabled MEMBER minusEnabled)
  Q_PROPERTY(bool plusEnabled MEMBER plusEnabled)

 public:
  int group = 0;
  int index = 0;
  QString name;
  QString priceText;
  bool selected = false;
  int count = 0;
  bool minusEnabled = false;
  bool plusEnabled = false;
  bool operator==(const DravonModifierButtonRow&) const = default;
};

struct DravonModifierServices {
  std::function<const OrderLoaded*()> loaded;
  std::function<void(OrderEvent)> toOrder;
  std::function<void(QString lineId, double step)> incrementLine;
  std::function<void(QString lineId, QString note)> setNote;
  // Sends the add and answers the line it made, read from the engine's
  // state once the add was taken; none when it made none.
  std::function<QCoro::Task<std::optional<TOrder>>(OrderEventTOrdersAddedFromYorv)> addLine;
  // "Added <name>" with UNDO of that line on its seat (portrait only).
  std::function<void(QString text, QString lineId, int seat)> added;
  std::function<QString(double)> formatPrice;
};

class DravonModifierSelector : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the register's menu side")
  // groupsChanged: the tabs, the sections and what Done may do.
  Q_PROPERTY(QString productName READ productName CONSTANT)
  Q_PROPERTY(QAbstractItemModel* groups READ groups CONSTANT)
  Q_PROPERTY(QAbstractItemModel* buttons READ buttons CONSTANT)
  Q_PROPERTY(int selectedGroup READ selectedGroup NOTIFY groupsChanged)
  Q_PROPERTY(bool doneReady READ doneReady NOTIFY groupsChanged)
  Q_PROPERTY(QColor doneColor READ doneColor NOTIFY groupsChanged)
  Q_PROPERTY(Status status READ status NOTIFY groupsChanged)
  // An edited line's refire row.
  Q_PROPERTY(bool editing READ editing CONSTANT)
  Q_PROPERTY(bool refireEnabled READ refireEnabled CONSTANT)
  Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
  Q_PROPERTY(bool portrait READ portrait WRITE setPortrait NOTIFY groupsChanged)
  Q_PROPERTY(int buttonsPerRow READ buttonsPerRow NOTIFY groupsChanged)

 public:
  enum class Status { Open, Done };
  Q_ENUM(Status)

  struct Input {
    SItem product;
    double quantity = 1;
    int seat = 0;
    std::optional<TOrder> edited;
    std::vector<SModifier> modifiers;
  };

  DravonModifierSelector(DravonModifierServices services, Input input, QObject* parent = nullptr);

  QString productName() const { return input_.product.name; }
  QAbstractItemModel* groups() { return &groups_; }
  QAbstractItemModel* buttons() { return &buttons_; }
  const std::vector<DravonModifierGroupRow>& groupRows() const { return groups_.records(); }
  const std::vector<DravonModifierButtonRow>& buttonRows() const { return buttons_.records(); }
  const ModifierController& model() const { return model_; }
  int selectedGroup() const { return model_.selectedGroup(); }
  bool doneReady() const { return model_.minimumsMet(); }
  QColor doneColor() const;
  Status status() const { return status_; }
  bool editing() const { return input_.edited.has_value(); }
  bool refireEnabled() const { return input_.edited && input_.edited->print_priority != -1; }
  QString note() const { return note_; }
  void setNote(const QString& note);
  bool portrait() const { return portrait_; }
  void setPortrait(bool portrait);
  int buttonsPerRow() const { return portrait_ ? 2 : 3; }

  Q_INVOKABLE void selectGroup(int group);
  Q_INVOKABLE void tap(int group, int index);
  Q_INVOKABLE void plus(int group, int index);
  Q_INVOKABLE void minus(int group, int index);
  Q_INVOKABLE void refire();
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void done();

  QCoro::Task<> finish();

 signals:
  void groupsChanged();
  void noteChanged();
  // Done went through, or Cancel: the register leaves the selector.
  void closed();

 private:
  const SModifier* modifierAt(int group, int index) const;
  void rebuild();

  DravonModifierServices s_;
  Input input_;
  ModifierController model_;
  QString note_;
  bool portrait_ = false;
  bool finishing_ = false;
  Status status_ = Status::Open;
  RecordListModel<DravonModifierGroupRow> groups_;
  RecordListModel<DravonModifierButtonRow> buttons_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
