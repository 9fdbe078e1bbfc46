#pragma once

// The Dravon register upright (DravonPortraitRegister.qml): the same page as
// the album register (its engine, menu side, rights, void and discount
// flows), framed for a narrow screen: an app bar with the search, a total
// bar with "Review Order", and the review and subtotal pages over it.
//
// Pages (page):
//   Register ──(Review Order)──> Review ──(back)──> Register
//   Register ──(a discount given, or the more menu)──> Subtotal ──(back)──> Register
//   Review ──(a line tapped)──> LineDetail ──(back, Done, the line removed)──> Review
//   LineDetail ──(its modifiers)──> Register, the selector showing in the frame
// Pay on either page saves through the album page, which opens the checkout
// on the engine's answer.
//
// Lives with the album page that makes it; turning the screen keeps both,
// so nothing of the order or the pages is lost.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

#include "display/order/dravon/portrait/dravon_portrait_rules.h"
#include "display/order/dravon/register/dravon_album_register_controller.h"
#include "ui_kit/record_list_model.h"

// One figure of the review or subtotal page.
struct DravonPortraitFigure {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(bool discount MEMBER discount)
  Q_PROPERTY(bool total MEMBER total)

 public:
  QString label;
  QString amount;
  bool discount = false;
  bool total = false;
  bool operator==(const DravonPortraitFigure&) const = default;
};

class DravonPortraitController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the Dravon register page")
  // frameChanged: the app bar and the total bar.
  Q_PROPERTY(bool searchOpen READ searchOpen WRITE setSearchOpen NOTIFY frameChanged)
  Q_PROPERTY(bool leadingBack READ leadingBack NOTIFY frameChanged)
  Q_PROPERTY(QString title READ title NOTIFY frameChanged)
  Q_PROPERTY(bool titleIcon READ titleIcon NOTIFY frameChanged)
  Q_PROPERTY(bool totalBarShown READ totalBarShown NOTIFY frameChanged)
  Q_PROPERTY(int badge READ badge NOTIFY frameChanged)
  Q_PROPERTY(QString total READ total NOTIFY frameChanged)
  Q_PROPERTY(bool reviewEnabled READ reviewEnabled NOTIFY frameChanged)
  Q_PROPERTY(QObject* moreMenu READ moreMenu CONSTANT)
  // pageChanged: the page over the register.
  Q_PROPERTY(Page page READ page NOTIFY pageChanged)
  // reviewChanged: the review and subtotal pages' texts and figures.
  Q_PROPERTY(QString typeLabel READ typeLabel NOTIFY reviewChanged)
  Q_PROPERTY(QObject* types READ types CONSTANT)
  Q_PROPERTY(QString noteText READ noteText NOTIFY reviewChanged)
  Q_PROPERTY(bool noteIcon READ noteIcon NOTIFY reviewChanged)
  Q_PROPERTY(QString selectedLine READ selectedLine NOTIFY reviewChanged)
  // "Add Order Discount" or "Remove Order Discount (10.0%)".
  Q_PROPERTY(QString discountLabel READ discountLabel NOTIFY reviewChanged)
  Q_PROPERTY(QObject* figures READ figures CONSTANT)
  Q_PROPERTY(QObject* subtotalFigures READ subtotalFigures CONSTANT)

 public:
  enum class Page { Register, Review, Subtotal, LineDetail };
  Q_ENUM(Page)

  DravonPortraitController(DravonAlbumRegisterController& page, std::function<QString(double)> formatPrice,
                           QObject* parent = nullptr);
  ~DravonPortraitController() override;

  bool searchOpen() const { return searchOpen_; }
  void setSearchOpen(bool open);
  bool leadingBack() const;
  QString title() const;
  bool titleIcon() const;
  bool totalBarShown() const;
  int badge() const;
  QString total() const;
  bool reviewEnabled() const;
  QObject* moreMenu() { return &more_; }
  Page page() const { return page_; }
  QString typeLabel() const;
  QObject* types() { return &types_; }
  QString noteText() const;
  bool noteIcon() const;
  QString selectedLine() const;
  QString discountLabel() const;
  QObject* figures() { return &figures_; }
  QObject* subtotalFigures() { return &subtotal_; }

  // The app bar's leading button: closes an open search first (its text
  // stays), else acts by the panel's mode.
  Q_INVOKABLE void leading();
  Q_INVOKABLE void closeSearch();
  Q_INVOKABLE void more(const QString& action);
  Q_INVOKABLE void openReview();
  Q_INVOKABLE void openSubtotal();
  // Back from the review or subtotal page; the review's back also returns
  // the panel to the catalogue.
  Q_INVOKABLE void back();
  // The review's type menu: the change goes to the order engine, which
  // asks its right and keeps an audit row of it.
  Q_INVOKABLE void chooseType(int kind);
  Q_INVOKABLE void editNote();
  // A review line opens the line detail page over the page's detail (its
  // quantity, removal, note and refire rules and rights).
  Q_INVOKABLE void tapLine(const QString& lineId);
  // The detail page's modifiers row: the selector over the line, titled
  // with its name and price.
  Q_INVOKABLE void editLineModifiers();
  // The detail page's order discount entry: its right, then the discount
  // dialog, or the discount cleared; the detail stays.
  Q_INVOKABLE void lineDetailDiscount();
  // The review's Save: sends to the kitchen exactly when lines are unsent.
  Q_INVOKABLE void save();
  // The review's Pay: saves and sends, the checkout opens on the answer.
  Q_INVOKABLE void pay();
  // The subtotal's Pay: the order becomes a to-go order first.
  Q_INVOKABLE void payToGo();

 signals:
  void frameChanged();
  void pageChanged();
  void reviewChanged();

 private:
  void refresh();
  void setPage(Page page);
  // Once the engine shows the type asked for, the page keeps it for its
  // save; `thenPay` pays after.
  void followType();
  std::function<QString(double)> price() const;
  // The menu side's view (the group, the product under configuration) with
  // the page's line detail over it.
  YorvState shownView() const;

  DravonAlbumRegisterController& page_ref_;
  std::function<QString(double)> formatPrice_;
  bool searchOpen_ = false;
  Page page_ = Page::Register;
  std::optional<DOrderType> askedType_;
  bool payAfterType_ = false;
  // The more menu's discount opened its dialog on an order without one:
  // the subtotal shows once the engine holds the discount given.
  bool subtotalAfterDiscount_ = false;
  RecordListModel<DravonAlbumMenuEntry> more_;
  RecordListModel<DravonAlbumMenuEntry> types_;
  RecordListModel<DravonPortraitFigure> figures_;
  RecordListModel<DravonPortraitFigure> subtotal_;
  QMetaObject::Connection orderChanges_;
  QMetaObject::Connection frameChanges_;
  QMetaObject::Connection barChanges_;
  QMetaObject::Connection sessionChanges_;
};
