#pragma once

// The second edition's menu grid: the tiles of the menu side's current
// choice or search, and what a tap on one does.
//
// Add flow of a tap (QuendaMenuTileRules decides each step):
//   out of stock ──> the alert, nothing added
//   open price ──> "Type in a price" ──> weighed: the weight keypad ──> add (price, weight)
//                                   └─> landscape, modifiers or asked quantities: the panel
//                                       with the entered price; otherwise add (price)
//   no modifiers, no asked quantity, not weighed ──> add one unit at once
//   modifiers or asked quantity ──> the modifiers panel
//   weighed ──> the weight keypad ──> add (weight, the item's price)
// A weight that is no number or not above 0 adds nothing.
//
// Lives with its page; the engine and the menu side outlive it.

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "data/models/s_item.h"
#include "data/models/s_modifier.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class OrderBloc;
class OrderItemsBloc;
struct OrderLoaded;

// One cell of the grid; a folder's cell stays empty.
struct QuendaMenuTileRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString picture MEMBER picture)
  Q_PROPERTY(bool folder MEMBER folder)
  Q_PROPERTY(double nameOpacity MEMBER nameOpacity)
  Q_PROPERTY(bool priceShown MEMBER priceShown)
  Q_PROPERTY(QString priceText MEMBER priceText)
  Q_PROPERTY(bool priceRed MEMBER priceRed)
  Q_PROPERTY(bool badgeShown MEMBER badgeShown)
  Q_PROPERTY(QString badgeText MEMBER badgeText)

 public:
  QString id;
  QString name;
  QString picture;
  bool folder = false;
  double nameOpacity = 0.8;
  bool priceShown = false;
  QString priceText;
  bool priceRed = false;
  bool badgeShown = false;
  QString badgeText;

  bool operator==(const QuendaMenuTileRow&) const = default;
};

// What the modifiers panel (or the portrait page) is opened with for a new
// line of `item`.
struct QuendaModifiersRequest {
  SItem item;
  QString seatLabel;
  int seatCount = 0;
  QStringList courses;
  int currentSeat = 0;
  // The item carries the entered open price, which the line takes.
  bool sendPrice = false;
};

struct QuendaMenuGridServices {
  std::shared_ptr<OrderBloc> order;
  std::shared_ptr<OrderItemsBloc> items;
  KitDialogHostLookup dialogHost;
  std::shared_ptr<AccessPinPort> accessPin;
  // The item's own and its category's modifiers; none when the read failed.
  std::function<QCoro::Task<std::vector<SModifier>>(SItem item)> modifiersOf;
  // The modifiers panel for a new line; completes once it has closed.
  std::function<QCoro::Task<>(QuendaModifiersRequest request)> openModifiers;
  // The stop-list editor of the item, on a row standing on the stop list
  // or not.
  std::function<void(SItem item, bool onStopList)> openStopList;
  std::function<QString(double)> formatPrice;
  bool portrait = false;
};

class QuendaMenuGridController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the order page's parts")
  // Rows of QuendaMenuTileRow.
  Q_PROPERTY(QAbstractItemModel* tiles READ tiles CONSTANT)
  Q_PROPERTY(bool empty READ empty NOTIFY itemsChanged)
  // The tiles wait for a loaded order.
  Q_PROPERTY(bool orderLoaded READ orderLoaded NOTIFY orderChanged)
  Q_PROPERTY(bool portrait READ portrait CONSTANT)

 public:
  explicit QuendaMenuGridController(QuendaMenuGridServices services, QObject* parent = nullptr);
  ~QuendaMenuGridController() override;

  QAbstractItemModel* tiles() { return &tiles_; }
  const std::vector<QuendaMenuTileRow>& tileRows() const { return tiles_.records(); }
  const std::vector<SItem>& items() const { return items_; }
  bool empty() const { return items_.empty(); }
  bool orderLoaded() const;
  bool portrait() const { return s_.portrait; }

  Q_INVOKABLE void tapTile(int index);
  Q_INVOKABLE void longPressTile(int index);
  Q_INVOKABLE void tapBadge(int index);

  // The tap's whole flow; completes once the dialog it opened has closed.
  QCoro::Task<> addFlow(int index);
  QCoro::Task<> openStopList(int index);

 signals:
  void itemsChanged();
  void orderChanged();

 private:
  void refreshItems(const std::vector<SItem>& items);
  void refreshRows();
  const OrderLoaded* loaded() const;
  bool raise(std::shared_ptr<KitOverlayDialog> dialog);
  QCoro::Task<bool> showAndWait(std::shared_ptr<KitOverlayDialog> dialog);
  QCoro::Task<std::optional<double>> askPrice();
  QCoro::Task<std::optional<double>> askWeight();
  QCoro::Task<> openModifiers(SItem item, bool sendPrice);
  void add(const SItem& item, std::optional<double> price, std::optional<double> weight);
  // The item still at `index` once a dialog closed; null when the menu moved on.
  SItem* itemAt(int index, const QString& id);

  QuendaMenuGridServices s_;
  std::vector<SItem> items_;
  RecordListModel<QuendaMenuTileRow> tiles_;
  Subscription orderStates_;
  Subscription itemStates_;
  bool wasLoaded_ = false;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The weight keypad of an add: three decimals from "1.000". "OK" hands the
// text on and closes it; a tap beside it closes it with nothing.
class QuendaWeightDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the menu grid")

 public:
  explicit QuendaWeightDialog(std::function<void(QString)> entered, QObject* parent = nullptr);
  QUrl source() const override;
  void dismiss() override { close(); }
  Q_INVOKABLE void enter(const QString& weight);
  Q_INVOKABLE void tapOutside() { close(); }

 private:
  std::function<void(QString)> entered_;
};

// A menu item's picture with its name in a band across the bottom.
class QuendaPictureDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the menu grid")
  Q_PROPERTY(QString picture READ picture CONSTANT)
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(bool portrait READ portrait CONSTANT)

 public:
  QuendaPictureDialog(QString picture, QString name, bool portrait, QObject* parent = nullptr);
  QUrl source() const override;
  void dismiss() override { close(); }
  QString picture() const { return picture_; }
  QString name() const { return name_; }
  bool portrait() const { return portrait_; }

 private:
  QString picture_;
  QString name_;
  bool portrait_;
};
