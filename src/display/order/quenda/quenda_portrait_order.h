#pragma once

// The second edition's portrait order page over the landscape page's
// controller. The two layouts are views of one order page: the modes, the
// re-order selection, the search text and every piece made apart (line
// list, menu grid, modifiers, closed order, custom dish) live in
// QuendaAlbumOrderController, so turning the terminal loses nothing. This
// object adds what only the portrait layout has: the sliding menu panel,
// the action row's rules (the modes exclude each other, Re-order is always
// there), the quick orders' sheet, the app bar and the search's submit.

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>

#include "core/bloc/bloc_base.h"
#include "display/order/quenda/quenda_album_rows.h"
#include "display/order/quenda/quenda_portrait_rules.h"
#include "ui_kit/record_list_model.h"

class QuendaAlbumOrderController;

class QuendaPortraitOrderController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the order page")
  // panelChanged: where the menu panel stands.
  Q_PROPERTY(Panel panel READ panel NOTIFY panelChanged)
  // orderChanged: the app bar and the action row over the loaded order.
  Q_PROPERTY(QString title READ title NOTIFY orderChanged)
  Q_PROPERTY(QString totalText READ totalText NOTIFY orderChanged)
  Q_PROPERTY(bool saveActive READ saveActive NOTIFY orderChanged)
  Q_PROPERTY(bool sendActive READ sendActive NOTIFY orderChanged)
  Q_PROPERTY(bool quickOrders READ quickOrders NOTIFY orderChanged)
  Q_PROPERTY(QString quickOrdersText READ quickOrdersText NOTIFY orderChanged)
  // menuChanged: whether the chosen category has a bottom row of its own.
  Q_PROPERTY(bool bottomRowShown READ bottomRowShown NOTIFY menuChanged)
  // keyboardChanged: the height the on-screen keyboard covers, 0 while hidden.
  Q_PROPERTY(double keyboardHeight READ keyboardHeight NOTIFY keyboardChanged)
  // Rows of QuendaCategoryRow: the top categories, kept while the menu has none.
  Q_PROPERTY(QAbstractItemModel* categories READ categories CONSTANT)

 public:
  enum class Panel { Open, Mid, Close };
  Q_ENUM(Panel)

  explicit QuendaPortraitOrderController(QuendaAlbumOrderController& page);
  ~QuendaPortraitOrderController() override;

  Panel panel() const { return panel_; }
  QString title() const;
  QString totalText() const;
  bool saveActive() const { return row_.saveActive; }
  bool sendActive() const { return row_.sendActive; }
  bool quickOrders() const { return row_.quickOrders; }
  QString quickOrdersText() const { return row_.quickOrdersText; }
  bool bottomRowShown() const;
  double keyboardHeight() const;
  QAbstractItemModel* categories() { return &categories_; }
  const std::vector<QuendaCategoryRow>& categoryRows() const { return categories_.records(); }

  // The portrait page is shown (or has gone): the checkout then gets the table's name.
  Q_INVOKABLE void setShown(bool shown);
  // The menu panel; its height at `panel` (bound to the panel property).
  Q_INVOKABLE double panelHeight(Panel panel, double available, double keyboard, double screenWidth) const;
  Q_INVOKABLE void tapHandle();
  Q_INVOKABLE void flingHandle(double velocity);
  // The action row.
  Q_INVOKABLE void toggleInfo();
  Q_INVOKABLE void toggleMovePlates();
  Q_INVOKABLE void tapReorder();
  Q_INVOKABLE void save();
  Q_INVOKABLE void openQuickOrders();
  // The quick orders' sheet's first entry.
  Q_INVOKABLE void createNewQuickOrder();
  // The app bar.
  Q_INVOKABLE void back();
  Q_INVOKABLE void pay();
  // The search field and the category row.
  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE void clearSearch();
  Q_INVOKABLE void submitSearch();
  Q_INVOKABLE void tapCategory(int index);

 signals:
  void panelChanged();
  void orderChanged();
  void menuChanged();
  void keyboardChanged();

 private:
  void refresh();
  void refreshCategories();
  void setPanel(Panel panel);
  void leave();

  QuendaAlbumOrderController& page_;
  Panel panel_ = Panel::Mid;
  QuendaPortraitRules::ActionRow row_;
  RecordListModel<QuendaCategoryRow> categories_;
  std::vector<SItem> categoryItems_;
  Subscription itemStates_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
