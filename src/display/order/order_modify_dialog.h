#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

#include "data/models/order_line.h"
#include "data/models/s_item.h"
#include "data/models/s_modifier.h"
#include "display/order/modifier_selector.h"
#include "domain/order/order_events.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// One row of the modifier selector: a group's header, or one modifier's tile.
struct OrderModifyRow {
  Q_GADGET
  Q_PROPERTY(bool header MEMBER header)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString suffix MEMBER suffix)
  Q_PROPERTY(bool required MEMBER required)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(bool selected MEMBER selected)
  Q_PROPERTY(double count MEMBER count)
  Q_PROPERTY(double maximum MEMBER maximum)
  Q_PROPERTY(bool countShown MEMBER countShown)

 public:
  bool header = false;
  QString name;    // the group's name ("No group" without one), or the modifier's
  QString suffix;  // the header's " (2/3)" or " *2", the tile's " (1/3)" or " *2"
  bool required = false;  // the header's red " *"
  QString price;
  bool selected = false;
  double count = 0;
  double maximum = 0;
  bool countShown = false;

  bool operator==(const OrderModifyRow&) const = default;
};

// The modifier selector of the Velmar order page: the item's modifiers
// group by group, the note, and Apply, which adds the line with its
// modifiers, raises a matching line of the seat, or changes an edited
// line. Nothing is sent before Apply; a tap beside it drops the choice.
// Lives while it is raised; the order page or a line's tool bar makes it.
class OrderModifyDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order page for an item with modifiers")
  Q_PROPERTY(QString title READ title CONSTANT)
  // From a menu tile the selector is a bottom sheet, for a line a dialog.
  Q_PROPERTY(bool sheet READ sheet CONSTANT)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  Q_PROPERTY(QString note READ note NOTIFY changed)
  Q_PROPERTY(bool applyEnabled READ applyEnabled NOTIFY changed)

 public:
  struct Actions {
    std::function<void(OrderEvent)> toOrder;
    std::function<void(QString lineId, double step)> incrementLine;
  };
  // A new line of `item` (the seat's lines of the same item in `sameItemLines`).
  OrderModifyDialog(SItem item, std::vector<SModifier> modifiers, std::vector<TOrder> sameItemLines, Actions actions,
                    QObject* parent = nullptr);
  // The modifiers of an existing line.
  OrderModifyDialog(TOrder line, std::vector<SModifier> modifiers, Actions actions, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const;
  bool sheet() const { return !editedLine_; }
  QAbstractItemModel* rows() { return &rows_; }
  const std::vector<OrderModifyRow>& rowRecords() const { return rows_.records(); }
  QString note() const { return selector_.note(); }
  bool applyEnabled() const { return selector_.applyEnabled(); }
  const ModifierSelector& selector() const { return selector_; }

  Q_INVOKABLE void tap(int row);
  Q_INVOKABLE void increment(int row);
  Q_INVOKABLE void decrement(int row);
  // The note field's formatter: the typed text without refused characters.
  Q_INVOKABLE QString formatNote(const QString& oldText, int selectionStart, int selectionEnd, const QString& newText);
  Q_INVOKABLE void apply();

 signals:
  void changed();
  // A group has just been filled: the next group's header row comes into view.
  void revealRow(int row);

 private:
  OrderModifyDialog(std::optional<SItem> item, std::optional<TOrder> line, std::vector<SModifier> modifiers,
                    std::vector<TOrder> sameItemLines, Actions actions, QObject* parent);
  // The group and the modifier of a tile row.
  std::optional<std::pair<size_t, SModifier>> tileAt(int row) const;
  void afterChange(size_t group, bool filled);
  void rebuild();

  std::optional<SItem> item_;
  std::optional<TOrder> editedLine_;
  std::vector<TOrder> sameItemLines_;
  Actions actions_;
  ModifierSelector selector_;
  RecordListModel<OrderModifyRow> rows_;
  std::vector<int> headerRows_;  // the row of each group's header
};
