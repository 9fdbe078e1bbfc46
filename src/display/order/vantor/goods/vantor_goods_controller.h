#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "data/models/s_item.h"
#include "data/models/s_modifier.h"
#include "display/order/vantor/goods/vantor_goods_rules.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class OrderBloc;
class OrderCustomItemBloc;
class OrderItemsBloc;
class VantorOrderCubit;
struct OrderItemsState;
struct OrderCustomItemState;

// One tile of the goods: a menu, a top-level entry, a category or a product.
struct VantorGoodsTile {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(int palette MEMBER palette)
  Q_PROPERTY(QString ownColour MEMBER ownColour)
  Q_PROPERTY(bool bordered MEMBER bordered)

 public:
  QString name;
  QString price;      // empty for a group
  int palette = -1;   // the palette's place; -1 for a product
  QString ownColour;  // the item's own button colour, as stored
  bool bordered = false;
  bool operator==(const VantorGoodsTile&) const = default;
};

// One search result: the name and its price.
struct VantorGoodsResult {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString price MEMBER price)

 public:
  QString name;
  QString price;
  bool operator==(const VantorGoodsResult&) const = default;
};

struct VantorGoodsServices {
  std::shared_ptr<OrderBloc> order;
  std::shared_ptr<OrderItemsBloc> items;
  std::shared_ptr<VantorOrderCubit> view;
  std::shared_ptr<OrderCustomItemBloc> customItem;
  // The open item makes a catalogue item: it asks its right first.
  std::shared_ptr<AccessPinPort> accessPin;
  std::function<QCoro::Task<std::vector<SModifier>>(QString itemId, QString parentId)> modifiersOf;
  // One more of a line that is on the order.
  std::function<void(QString lineId)> increment;
  std::function<QString(double)> formatPrice;
  KitDialogHostLookup dialogHost;
  std::function<void(const QString& text, int ms)> snack;
  // The category grid's setting: 0 for the top level as a strip.
  std::function<int()> menuCategoriesGrid;
  std::function<void()> openOrderList;
  std::function<void()> switchUser;
  std::function<void()> openDiagnostics;
  // The menu the operator last picked on the menu row (its id; empty for the
  // top level), kept while the terminal runs: the page made again after the
  // checkout or a reload opens on it, not on the first entry.
  std::shared_ptr<QString> pickedMenu;
};

// The goods of the Vantor order page: the menu row, the top level (a strip
// of pages or a grid), the categories and the products, the search with its
// results and the open item. A tap moves through the menu or adds as the
// tile rules decide; the tile counts no stock itself (the order engine's
// count is the only one).
//
// Lives per page, over the engine, the menu side and the view state.
class VantorGoodsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the Vantor order page")
  Q_PROPERTY(QAbstractItemModel* menus READ menus CONSTANT)
  Q_PROPERTY(QAbstractItemModel* tops READ tops CONSTANT)
  Q_PROPERTY(QAbstractItemModel* categories READ categories CONSTANT)
  Q_PROPERTY(QAbstractItemModel* products READ products CONSTANT)
  Q_PROPERTY(QAbstractItemModel* results READ results CONSTANT)
  // shownChanged: the sections and the strip.
  Q_PROPERTY(bool topShown READ topShown NOTIFY shownChanged)
  Q_PROPERTY(bool strip READ strip NOTIFY shownChanged)
  Q_PROPERTY(int pageCount READ pageCount NOTIFY shownChanged)
  Q_PROPERTY(int pageIndex READ pageIndex NOTIFY shownChanged)
  // searchChanged: the field and its list.
  Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged)
  Q_PROPERTY(double resultsHeight READ resultsHeight NOTIFY searchChanged)
  // layoutChanged: the phone shows the search alone.
  Q_PROPERTY(bool mobile READ mobile NOTIFY layoutChanged)

 public:
  static constexpr int kCustomItemSnackMs = 2000;
  enum Section { MenuRow = 0, TopLevel = 1, CategoryRow = 2, ProductGrid = 3 };
  Q_ENUM(Section)

  VantorGoodsController(VantorGoodsServices services, QString objectId, QObject* parent = nullptr);
  ~VantorGoodsController() override;

  QAbstractItemModel* menus() { return &menus_; }
  QAbstractItemModel* tops() { return &tops_; }
  QAbstractItemModel* categories() { return &categories_; }
  QAbstractItemModel* products() { return &products_; }
  QAbstractItemModel* results() { return &results_; }
  const std::vector<VantorGoodsTile>& productTiles() const { return products_.records(); }
  const std::vector<VantorGoodsTile>& topTiles() const { return tops_.records(); }
  const std::vector<VantorGoodsTile>& menuTiles() const { return menus_.records(); }
  const std::vector<VantorGoodsResult>& resultRows() const { return results_.records(); }
  bool topShown() const { return showTopMenu_; }
  bool strip() const;
  int pageCount() const { return VantorGoodsRules::stripPages(static_cast<int>(topItems_.size())); }
  int pageIndex() const { return pageIndex_; }
  QString searchText() const { return searchText_; }
  double resultsHeight() const;
  bool mobile() const;

  Q_INVOKABLE void setWindow(double width, double height);
  Q_INVOKABLE void tap(int section, int index);
  Q_INVOKABLE void tileInView(int position);
  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE void tapResult(int index);
  Q_INVOKABLE void allChecks();
  Q_INVOKABLE void deviceStatus();
  Q_INVOKABLE void switchUser();
  Q_INVOKABLE void openItem();
  // The product branch of a tap; `fromSearch` for a result.
  QCoro::Task<> addProduct(SItem item, bool fromSearch, bool priced = false);

 signals:
  void shownChanged();
  void searchChanged();
  void layoutChanged();

 private:
  void show(const OrderItemsState& state);
  void refreshResults();
  void followCustomItem(const OrderCustomItemState& state);
  void askUnsaved(std::function<void()> then);
  void raise(std::shared_ptr<KitOverlayDialog> dialog);
  void alertOutOfStock();
  std::vector<TOrder> seatLines() const;
  VantorGoodsTile tileOf(const SItem& item, int palette, bool bordered) const;

  VantorGoodsServices s_;
  QString objectId_;
  QSizeF window_{1920, 1080};
  std::vector<SItem> menuItems_;
  std::vector<SItem> topItems_;
  std::vector<SItem> bottomItems_;
  std::vector<SItem> productItems_;
  std::vector<SItem> resultItems_;
  RecordListModel<VantorGoodsTile> menus_;
  RecordListModel<VantorGoodsTile> tops_;
  RecordListModel<VantorGoodsTile> categories_;
  RecordListModel<VantorGoodsTile> products_;
  RecordListModel<VantorGoodsResult> results_;
  QString searchText_;
  // On a page's first load: opens the menu picked on an earlier page.
  bool reopenPickedMenu(const OrderItemsState& state);
  bool isFirstLoad_ = true;
  bool showTopMenu_ = true;
  int pageIndex_ = 0;
  // The level whose categories were opened by themselves.
  std::optional<QString> autoCategoryFor_;
  bool openingItem_ = false;
  // An open item was asked for: the machine's refusal is shown.
  bool addingItem_ = false;
  Subscription itemStates_;
  Subscription customStates_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
