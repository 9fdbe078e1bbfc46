#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/clock.h"
#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"
#include "display/kiosk/engine/kiosk_setup.h"
#include "display/kiosk/screens/kiosk_menu_rows.h"
#include "display/kiosk/screens/kiosk_screen_rules.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class Navigator;
class GetLocalModifiers;
class ItemNotFoundDialog;
class SItemOperations;

// The steps the menu leads to that other kiosk pages own: the dining and
// contacts questions, the order cancel question, the checkout and the item
// card. Each answers when its dialog or page has closed.
class KioskMenuSteps {
 public:
  virtual ~KioskMenuSteps() = default;
  // Dine in or take out; none when closed without a choice.
  virtual QCoro::Task<std::optional<kiosk::OrderType>> chooseDining() = 0;
  // True once the contacts were given.
  virtual QCoro::Task<bool> askContacts() = 0;
  virtual QCoro::Task<bool> confirmCancelOrder() = 0;
  virtual QCoro::Task<> openCheckout() = 0;
  // The item card of a product (with its modifiers, or its details).
  virtual QCoro::Task<> openItemCard(const KioskItemModifiersSelectRequiredState& card) = 0;
};

// The kiosk menu ("/kioskNewMenuSelected"): the category column, the
// product grid with its search and languages, the scanner, the order's
// total with the way to checkout, the failure view.
//
// Made by the route table for each showing of the page; the state machine
// is the application's one.
class KioskMenuController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the route table for the kiosk menu page")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY statusChanged)
  Q_PROPERTY(bool showSearch READ showSearch NOTIFY optionsChanged)
  Q_PROPERTY(QString logoUrl READ logoUrl NOTIFY menuChanged)
  // Rows of KioskCategoryRow, KioskProductRow and KioskLanguageRow.
  Q_PROPERTY(QAbstractItemModel* categories READ categories CONSTANT)
  Q_PROPERTY(QAbstractItemModel* products READ products CONSTANT)
  Q_PROPERTY(QAbstractItemModel* languages READ languages CONSTANT)
  Q_PROPERTY(QString gridTitle READ gridTitle NOTIFY menuChanged)
  // Empty while the grid shows tiles, else the message key in its place.
  Q_PROPERTY(QString gridMessageKey READ gridMessageKey NOTIFY menuChanged)
  Q_PROPERTY(QString searchText READ searchText NOTIFY menuChanged)
  // The order: its lines, total and whether the panel is open.
  Q_PROPERTY(int lineCount READ lineCount NOTIFY orderChanged)
  Q_PROPERTY(QString totalText READ totalText NOTIFY orderChanged)
  Q_PROPERTY(bool panelOpen READ panelOpen NOTIFY orderChanged)
  // Rows of KioskOrderLineRow, the oldest line first.
  Q_PROPERTY(QAbstractItemModel* orderLines READ orderLines CONSTANT)
  Q_PROPERTY(bool notFoundShown READ notFoundShown NOTIFY notFoundChanged)
  // A dialog or the item card is up over the menu: the keyboard is theirs.
  Q_PROPERTY(bool overlayOpen READ overlayOpen NOTIFY overlayChanged)

 public:
  enum class Status { Loading, Menu, Failure };
  Q_ENUM(Status)

  struct Services {
    std::shared_ptr<KioskMenuSelectedBloc> bloc;
    Navigator* navigator = nullptr;
    std::shared_ptr<KioskMenuSteps> steps;
    // The workplace's language code ("app.language"), "en" when unset:
    // never the language the last customer left the application in.
    std::function<QCoro::Task<QString>()> workplaceLanguage;
    // Switches the application's language.
    std::function<void(QString code)> setLocale;
    // A price with the venue's currency.
    std::function<QString(double)> formatPrice;
    // Reads the stored stock of the stop list's items.
    std::shared_ptr<SItemOperations> itemOperations;
    // Where the kiosk's dialogs show.
    KitDialogHostLookup dialogHost;
    // Whether an ordered item has modifiers to edit.
    std::shared_ptr<GetLocalModifiers> modifiers;
  };

  static constexpr qint64 kSearchDelayMs = 300;
  static constexpr qint64 kFailureMs = 5'000;

  KioskMenuController(Services services, QString keyboardText, QObject* parent = nullptr);
  ~KioskMenuController() override;

  Status status() const { return status_; }
  QString failureMessage() const { return failure_; }
  bool showSearch() const;
  QString logoUrl() const;
  QAbstractItemModel* categories() { return &categoryRows_; }
  QAbstractItemModel* products() { return &productRows_; }
  QAbstractItemModel* languages() { return &languageRows_; }
  const std::vector<KioskCategoryRow>& categoryRows() const { return categoryRows_.records(); }
  const std::vector<KioskProductRow>& productRows() const { return productRows_.records(); }
  const std::vector<KioskLanguageRow>& languageRows() const { return languageRows_.records(); }
  QString gridTitle() const;
  QString gridMessageKey() const;
  QString searchText() const { return search_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  QString totalText() const;
  bool panelOpen() const { return panelOpen_; }
  QAbstractItemModel* orderLines() { return &lineRows_; }
  const std::vector<KioskOrderLineRow>& orderLineRows() const { return lineRows_.records(); }
  bool notFoundShown() const;
  bool overlayOpen() const { return overlays_ > 0 || notFoundShown(); }
  // Whether the menu's keyboard listener takes the focus back: not once
  // the checkout opened, nor under the idle question or an overlay.
  Q_INVOKABLE bool mayTakeFocus() const;

  Q_INVOKABLE int columns(bool portrait) const { return KioskScreenRules::gridColumns(portrait); }
  // A key from the keyboard or scanner (Qt's key code and text).
  Q_INVOKABLE void keyEvent(bool down, int key, const QString& text);
  // The search field's text as the customer edits it, and its submit.
  Q_INVOKABLE void editSearch(const QString& text);
  Q_INVOKABLE void submitSearch();
  Q_INVOKABLE void touched();  // any touch: the session goes on
  Q_INVOKABLE void tapCategory(int row);
  Q_INVOKABLE void tapProduct(int row);
  Q_INVOKABLE void tapLanguage(int row);
  Q_INVOKABLE void tapLogo();
  Q_INVOKABLE void togglePanel();
  Q_INVOKABLE void next();
  Q_INVOKABLE void closeNotFound();
  // The order panel's tile of `row` (oldest first): plus, minus, edit.
  Q_INVOKABLE void increaseLine(int row);
  Q_INVOKABLE void decreaseLine(int row);
  Q_INVOKABLE void editLine(int row);
  Q_INVOKABLE void cancelOrder();

  // The way to checkout; completes when it has gone as far as it goes.
  QCoro::Task<> goToCheckout();
  QCoro::Task<> leaveByLogo();
  QCoro::Task<> editLineAt(int row);

 signals:
  void statusChanged();
  void optionsChanged();
  void menuChanged();
  void orderChanged();
  void notFoundChanged();
  void overlayChanged();

 private:
  void onState(const KioskMenuState& state);
  QCoro::Task<> chooseFirstLanguage();
  void search(const QString& text);
  void rebuildCategories();
  void rebuildProducts();
  void rebuildLanguages();
  void rebuildLines();
  std::optional<SItem> menuItemOf(const TOrder& line) const;
  void changeLine(int row, OrderChangeType type);
  // Runs a step that raises a dialog or the card, counted as an overlay.
  QCoro::Task<> overlaid(std::function<QCoro::Task<>()> step);
  void selectProduct(const SItem& item, bool addDirectly);
  void showNotFound();
  // The summary or the tips page is on top of the menu.
  bool covered() const;
  void endSessionAfterFailure();
  const std::vector<SItem>& shownProducts() const;
  // Marks sold out what the order's lines leave no stock of, in the whole
  // menu and the category shown; the grid follows once it is done.
  void remarkStopList();
  QCoro::Task<> remarkStopList(quint64 round, std::vector<SItem> items, std::vector<TOrder> lines);
  bool soldOut(const SItem& item) const;

  Services services_;
  Subscription watching_;
  Status status_ = Status::Loading;
  QString failure_;
  KioskMenuLoadedState menu_;
  std::vector<SItem> results_;
  std::optional<KioskSetup::ProductSearch> finder_;
  SharedItems searchedItems_;
  QString search_;
  std::vector<TOrder> lines_;
  double subtotal_ = 0;
  bool panelOpen_ = false;
  bool checkoutOpened_ = false;
  bool stepsRunning_ = false;
  int overlays_ = 0;
  KioskScreenRules::KioskCategoryFolds folds_;
  std::optional<QString> foldedFor_;  // the root the folds belong to
  // What each category row stands for.
  struct CategoryTarget {
    SItem category;
    int level = 0;
    bool selected = false;
  };
  std::vector<CategoryTarget> categoryTargets_;
  std::unique_ptr<Clock::Alarm> searchAlarm_;
  std::unique_ptr<Clock::Alarm> failureAlarm_;
  std::shared_ptr<ItemNotFoundDialog> notFound_;
  QString appliedLanguage_;
  // The stop list's marks after the order's lines, by item id; the newest
  // round only.
  QHash<QString, bool> soldOutMarks_;
  quint64 remarkRound_ = 0;
  RecordListModel<KioskCategoryRow> categoryRows_;
  RecordListModel<KioskProductRow> productRows_;
  RecordListModel<KioskLanguageRow> languageRows_;
  RecordListModel<KioskOrderLineRow> lineRows_;
};
