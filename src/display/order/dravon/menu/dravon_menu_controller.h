#pragma once

// The Dravon register's menu side: the category grid or the split view by
// the device's display type, the search list, the quantity strip over the
// goods of an opened category, the order lines of the current seat with
// their quantity dialog, and the steps a tapped menu entry goes through.
//
// What the panel shows (panel) follows the register's view state:
//   off --category tile (full grid)--> homeGroup --back--> off
//   off | homeGroup --entry with modifiers--> detailGroupProduct (the selector)
//   detailGroupProduct --Done, Cancel--> homeGroup (display type category) | off
//
// Lives with the register page; the engine, the menu machine, the view
// state and the display type outlive it.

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
#include "display/order/dravon/menu/dravon_menu_rules.h"
#include "display/order/order_items_bloc.h"
#include "domain/order/order_events.h"
#include "domain/order/order_states.h"
#include "ui_kit/dialogs/dravon_keypad.h"
#include "ui_kit/record_list_model.h"
#include "ui_kit/theme/color_role.h"

class AccessPinPort;
class DravonModifierSelector;
struct DravonModifierServices;

// A category tile or tab.
struct DravonCategoryRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QColor stripe MEMBER stripe)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString id;
  QString name;
  QColor stripe;
  bool selected = false;
  bool operator==(const DravonCategoryRow&) const = default;
};

// A goods tile or a search row.
struct DravonEntryRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString priceText MEMBER priceText)
  Q_PROPERTY(bool group MEMBER group)
  Q_PROPERTY(int corner MEMBER corner)

 public:
  QString id;
  QString name;
  QString priceText;
  bool group = false;
  int corner = 0;  // the tile's corner mark, DravonMenuTones.corner
  bool operator==(const DravonEntryRow&) const = default;
};

// An entry of the quantity strip.
struct DravonStripRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)  // a message key, or empty: the value shows
  Q_PROPERTY(int value MEMBER value)
  Q_PROPERTY(bool selected MEMBER selected)
  Q_PROPERTY(bool tappable MEMBER tappable)

 public:
  QString label;
  int value = 0;
  bool selected = false;
  bool tappable = false;
  bool operator==(const DravonStripRow&) const = default;
};

// One order line of the current seat.
struct DravonLineRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString quantityText MEMBER quantityText)
  Q_PROPERTY(QString sumText MEMBER sumText)
  Q_PROPERTY(QStringList modifierNames MEMBER modifierNames)
  Q_PROPERTY(QStringList modifierPrices MEMBER modifierPrices)
  Q_PROPERTY(QString note MEMBER note)
  Q_PROPERTY(bool fire MEMBER fire)
  Q_PROPERTY(QString percentText MEMBER percentText)  // empty: no percent row
  Q_PROPERTY(bool amountRow MEMBER amountRow)
  Q_PROPERTY(QString discountText MEMBER discountText)
  Q_PROPERTY(bool struck MEMBER struck)

 public:
  QString id;
  QString name;
  QString quantityText;
  QString sumText;
  QStringList modifierNames;
  QStringList modifierPrices;
  QString note;
  bool fire = false;
  QString percentText;
  bool amountRow = false;
  QString discountText;
  bool struck = false;  // its whole quantity voided
  bool operator==(const DravonLineRow&) const = default;
};

// A question the menu side asks: an amount, a quantity or a weight. A
// quantity or an amount is keyed on the layout's calculator; a weight, which
// takes three decimals and is no money, on the weight keypad.
struct DravonNumberQuestion {
  QString title;
  QString hint;
  std::optional<double> most;
  std::optional<DravonKeypad::Kind> kind;
  bool boldTitle = false;
};

// What the menu side is built from; the register fills it, tests fake it.
struct DravonMenuServices {
  std::function<const OrderLoaded*()> loaded;  // null while no order is loaded
  std::function<const OrderItemsState*()> menu;
  std::function<std::vector<SItem>()> customItems;
  std::function<void(OrderItemsEvent)> toMenu;
  std::function<void(OrderEvent)> toOrder;
  std::function<void(QString lineId, double step)> incrementLine;
  std::function<QCoro::Task<std::vector<SModifier>>(SItem item)> modifiersOf;
  std::shared_ptr<YorvCubit> cubit;
  std::shared_ptr<RegisterDisplayScope> display;
  std::shared_ptr<AccessPinPort> accessPin;
  std::function<void(QString text)> alert;
  // Raises the choice of the display type over the register.
  std::function<void()> openDisplaySettings;
  // A passing message of the register's snack bar.
  std::function<void(QString text)> notice;
  // The entry, or none when the keypad closed without one.
  std::function<QCoro::Task<std::optional<double>>(DravonNumberQuestion)> askNumber;
  // Sends the add and answers the line it made, read from the engine's
  // state once the add was taken; none when it made none.
  std::function<QCoro::Task<std::optional<TOrder>>(EventTOrderAdded)> addLine;
  std::function<void(QString title, QString message)> warn;
  // The void of a saved line with its reason, once its right was granted.
  std::function<void(TOrder line)> voidLine;
  // "Added <name>" with UNDO of that line on its seat.
  std::function<void(QString text, QString lineId, int seat)> added;
  // The strip's quantity stays after an add ("yorv.items_quantity").
  std::function<bool()> keepQuantity;
  std::function<bool()> quickOrderOptions;  // "show_quick_order_options" "1"
  std::function<bool()> orderTypeChosen;
  std::function<QString(double)> formatPrice;
  QObject* snack = nullptr;  // the snack bar `added` shows on, for the QML
  // What the modifier selector an add opens is built from.
  std::function<DravonModifierServices()> selector;
};

class DravonMenuController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the register page")
  // layoutChanged: the display type, the orientation and the panel.
  Q_PROPERTY(Status status READ status NOTIFY layoutChanged)
  // The catalogue's first entry is open: an empty grid there leads nowhere
  // else and says nothing of missing items, its categories stand beside it.
  Q_PROPERTY(bool atRoot READ atRoot NOTIFY layoutChanged)
  Q_PROPERTY(int displayType READ displayType NOTIFY layoutChanged)
  Q_PROPERTY(bool portrait READ portrait WRITE setPortrait NOTIFY layoutChanged)
  Q_PROPERTY(Panel panel READ panel NOTIFY layoutChanged)
  Q_PROPERTY(int gridColumns READ gridColumns NOTIFY layoutChanged)
  Q_PROPERTY(QObject* selector READ selector NOTIFY layoutChanged)
  // menuChanged: rows of DravonCategoryRow and DravonEntryRow.
  Q_PROPERTY(QAbstractItemModel* categories READ categories CONSTANT)
  Q_PROPERTY(QAbstractItemModel* goods READ goods CONSTANT)
  // searchChanged: the search text and its rows (DravonEntryRow).
  Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
  Q_PROPERTY(bool searchOpen READ searchOpen WRITE setSearchOpen NOTIFY searchChanged)
  Q_PROPERTY(QAbstractItemModel* searchRows READ searchRows CONSTANT)
  // stripChanged: rows of DravonStripRow.
  Q_PROPERTY(QAbstractItemModel* strip READ strip CONSTANT)
  Q_PROPERTY(int selectedQuantity READ selectedQuantity NOTIFY stripChanged)
  // linesChanged: rows of DravonLineRow of the current seat.
  Q_PROPERTY(QAbstractItemModel* lines READ lines CONSTANT)
  // "Added <name>" with its UNDO; null without one.
  Q_PROPERTY(QObject* snack READ snack CONSTANT)

 public:
  enum class Status { Loading, Ready };
  Q_ENUM(Status)
  enum class Panel { SplitView, FullGrid, QuantityStrip, ModifierSelector, LineDetail, Empty };
  Q_ENUM(Panel)

  explicit DravonMenuController(DravonMenuServices services, QObject* parent = nullptr);
  ~DravonMenuController() override;

  Status status() const;
  bool atRoot() const;
  int displayType() const;
  bool portrait() const { return portrait_; }
  void setPortrait(bool portrait);
  Panel panel() const;
  int gridColumns() const { return DravonMenuRules::gridColumns(portrait_); }
  QObject* selector() const;
  DravonModifierSelector* modifierSelector() const { return selector_.get(); }
  QAbstractItemModel* categories() { return &categories_; }
  QAbstractItemModel* goods() { return &goods_; }
  QAbstractItemModel* searchRows() { return &searchRows_; }
  QAbstractItemModel* strip() { return &strip_; }
  QAbstractItemModel* lines() { return &lines_; }
  QObject* snack() const { return s_.snack; }
  const std::vector<DravonCategoryRow>& categoryRows() const { return categories_.records(); }
  const std::vector<DravonEntryRow>& goodsRows() const { return goods_.records(); }
  const std::vector<DravonEntryRow>& searchRowList() const { return searchRows_.records(); }
  const std::vector<DravonStripRow>& stripRows() const { return strip_.records(); }
  const std::vector<DravonLineRow>& lineRows() const { return lines_.records(); }
  QString searchText() const { return searchText_; }
  void setSearchText(const QString& text);
  bool searchOpen() const { return searchOpen_; }
  void setSearchOpen(bool open);
  int selectedQuantity() const { return selectedQuantity_; }
  bool busy() const { return busy_; }
  // Holds a subscription for as long as the menu side lives.
  void keep(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

  // The engine's, the menu's or the view state's news: the rows again.
  Q_INVOKABLE void refresh();
  // The split view's set-up: the first category when none is open.
  Q_INVOKABLE void openFirstCategory();
  // A tile of the full grid (fromGrid) or a tab or tile of the split view.
  Q_INVOKABLE void tapCategory(int index, bool fromGrid);
  Q_INVOKABLE void tapGoods(int index);
  // A long press: the quantity of this one tap, asked first.
  Q_INVOKABLE void holdGoods(int index);
  // "Go to root category" of an empty category.
  Q_INVOKABLE void openRootCategory();
  Q_INVOKABLE void tapSearchRow(int index);
  Q_INVOKABLE void tapStrip(int index);
  Q_INVOKABLE void tapLineQuantity(const QString& lineId);
  Q_INVOKABLE void chooseDisplayType(int type);
  Q_INVOKABLE void openDisplaySettings();
  Q_INVOKABLE void back();
  // The modifier selector over a line already on the order: its modifiers
  // and note change in place, and a saved line may be refired there.
  void editLine(const TOrder& line);

  // The steps of a tapped entry; a tap while one runs is ignored.
  QCoro::Task<> add(SItem item, double quantity);
  void quantityEntered(const TOrder& line, double entered);

 signals:
  void layoutChanged();
  void menuChanged();
  void searchChanged();
  void stripChanged();
  void linesChanged();

 private:
  DravonMenuRules::OrderView orderView() const;
  QString seatLabel() const;
  int seatCount() const;
  QCoro::Task<std::optional<double>> ask(QString title, QString hint, std::optional<double> most,
                                         std::optional<DravonKeypad::Kind> kind, bool boldTitle = false);
  QCoro::Task<> runAdd(SItem item, double quantity);
  QCoro::Task<> askCustomQuantity();
  QCoro::Task<> askLineQuantity(TOrder line);
  void afterAdd();
  void showAdded(const QString& name, const QString& lineId);
  void openSelector(const SItem& item, double quantity, std::vector<SModifier> modifiers,
                    std::optional<TOrder> edited = std::nullopt);
  QCoro::Task<> runEdit(TOrder line);
  void closeSelector();
  QCoro::Task<> lowerSaved(TOrder line);
  void rebuildStrip();
  void followMenuSearch(const QString& menuText);
  QString price(double amount) const;

  DravonMenuServices s_;
  bool portrait_ = false;
  bool busy_ = false;
  bool searchOpen_ = false;
  QString searchText_;
  QString lastMenuSearch_;             // the menu machine's text at the last refresh
  std::vector<QString> sentSearches_;  // texts sent to the menu machine, not yet seen back
  int selectedQuantity_ = 1;
  std::unique_ptr<DravonModifierSelector> selector_;
  RecordListModel<DravonCategoryRow> categories_;
  RecordListModel<DravonEntryRow> goods_;
  RecordListModel<DravonEntryRow> searchRows_;
  RecordListModel<DravonStripRow> strip_;
  RecordListModel<DravonLineRow> lines_;
  std::vector<SItem> goodsItems_;
  std::vector<SItem> searchItems_;
  std::vector<Subscription> subscriptions_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The Dravon register's own tones of its menu side, for its QML.
class DravonMenuTones : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QColor accent READ accent CONSTANT)  // the selected tile, strip entry and quantity
  Q_PROPERTY(QColor modifierPrice READ modifierPrice CONSTANT)
  Q_PROPERTY(QColor tabBar READ tabBar CONSTANT)    // the selected category tab's bar
  Q_PROPERTY(QColor met READ met CONSTANT)          // a badge or tab whose group is complete
  Q_PROPERTY(QColor wanting READ wanting CONSTANT)  // a badge or tab still short of its minimum
  Q_PROPERTY(QColor fire READ fire CONSTANT)
  Q_PROPERTY(QColor ground READ ground CONSTANT)                // the light grey behind the split view
  Q_PROPERTY(QColor discountEntry READ discountEntry CONSTANT)  // the order discount's entry
  Q_PROPERTY(QColor pay READ pay CONSTANT)                      // the green behind Pay

 public:
  explicit DravonMenuTones(QObject* parent = nullptr) : QObject(parent) {}
  static QColor tone(ColorRole role);
  QColor accent() const { return tone(ColorRole::dravonAccent); }
  QColor modifierPrice() const { return tone(ColorRole::dravonMuted); }
  QColor tabBar() const { return tone(ColorRole::categoryFallback); }
  QColor met() const { return tone(ColorRole::dravonReady); }
  QColor wanting() const { return tone(ColorRole::dravonWanting); }
  QColor fire() const { return tone(ColorRole::dravonFire); }
  QColor ground() const { return tone(ColorRole::dravonGround); }
  QColor discountEntry() const { return tone(ColorRole::pastRecords); }
  QColor pay() const { return tone(ColorRole::tableFree); }
  // One of the goods tiles' corner marks, at half strength.
  Q_INVOKABLE QColor corner(int index) const;
};
