#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "display/order/order_stop_list_editor.h"
#include "domain/order/order_events.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class AccessPinPort;
class OrderDetailItemBloc;

// What the stop-list editor needs of the terminal.
struct OrderStopListViews {
  KitDialogHostLookup dialogHost;
  std::shared_ptr<AccessPinPort> accessPin;
  std::function<std::shared_ptr<OrderDetailItemBloc>()> itemPictures;
  std::function<void(OrderEvent)> toOrder;
  // The item's price as stored, none when it cannot be read.
  std::function<QCoro::Task<std::optional<double>>(QString itemId)> storedPrice;
  // Prints the product labels one after another; absent without a printer path.
  std::function<QCoro::Task<>(OrderStopListEditor::Label label, int copies)> printLabels;
};

// The stop-list editor of a menu item in a sheet: the stock state, the
// item's pictures, the button colour, the quantity, name, label copies,
// price and SKU. Confirm asks the access PIN of the rights the form's
// changes need and hands the whole form to the order engine; Back drops it.
class OrderStopListWidget : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the item details")
  Q_PROPERTY(int stockState READ stockState NOTIFY changed)
  Q_PROPERTY(QString quantity READ quantity CONSTANT)
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QString price READ price CONSTANT)
  Q_PROPERTY(QString sku READ sku CONSTANT)
  Q_PROPERTY(QString colour READ colour NOTIFY changed)
  Q_PROPERTY(int labelCopies READ labelCopies NOTIFY changed)
  Q_PROPERTY(bool canAddCopy READ canAddCopy NOTIFY changed)
  Q_PROPERTY(bool canRemoveCopy READ canRemoveCopy NOTIFY changed)
  Q_PROPERTY(QStringList pictures READ pictures NOTIFY changed)
  Q_PROPERTY(int mainPicture READ mainPicture NOTIFY changed)
  Q_PROPERTY(QString quantityError READ quantityError NOTIFY changed)
  Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
  Q_PROPERTY(QString priceError READ priceError NOTIFY changed)
  Q_PROPERTY(bool printing READ printing NOTIFY changed)
  Q_PROPERTY(bool canPrint READ canPrint CONSTANT)

 public:
  // The stock choices, in the order the radio rows show them.
  enum Stock { OutOfStock = 0, InStock = 1, SetQuantity = 2 };
  Q_ENUM(Stock)

  OrderStopListWidget(OrderStopListViews views, SItem item, double storedPrice, QObject* parent = nullptr);
  ~OrderStopListWidget() override;

  QUrl source() const override;
  void dismiss() override { close(); }

  int stockState() const;
  QString quantity() const { return editor_.quantity; }
  QString name() const { return editor_.name; }
  QString price() const { return editor_.price; }
  QString sku() const { return editor_.sku; }
  QString colour() const { return editor_.colour(); }
  int labelCopies() const { return editor_.labelCopies(); }
  bool canAddCopy() const { return editor_.canAddCopy(); }
  bool canRemoveCopy() const { return editor_.canRemoveCopy(); }
  QStringList pictures() const { return pictures_; }
  int mainPicture() const { return mainPicture_; }
  QString quantityError() const { return refusal_.quantity.value_or(QString()); }
  QString nameError() const { return refusal_.name.value_or(QString()); }
  QString priceError() const { return refusal_.price.value_or(QString()); }
  bool printing() const { return printing_; }
  bool canPrint() const { return static_cast<bool>(views_.printLabels); }
  const OrderStopListEditor& editor() const { return editor_; }

  Q_INVOKABLE void chooseStock(int stock);
  Q_INVOKABLE void setQuantity(const QString& text);
  Q_INVOKABLE void setName(const QString& text);
  // What the price field keeps of a typed text.
  Q_INVOKABLE QString keepPrice(const QString& typed) const;
  Q_INVOKABLE void setPrice(const QString& text);
  Q_INVOKABLE void setSku(const QString& text);
  Q_INVOKABLE void addCopy();
  Q_INVOKABLE void removeCopy();
  Q_INVOKABLE void setColour(const QString& hex);
  // The colour editor, titled "Button Color", on the button's colour; the
  // saved colour is the button's at once.
  Q_INVOKABLE void changeColour();
  Q_INVOKABLE void changeImage();
  Q_INVOKABLE void print();
  Q_INVOKABLE void confirm();

  // From the picture-source dialog.
  void pictureBytes(QByteArray bytes);
  // False when the address is not one the item may take.
  bool pictureAddress(const QString& address);

 signals:
  void changed();

 private:
  QCoro::Task<> confirmed(OrderSItemAndStopListChanged event, RightRefs rights);

  OrderStopListViews views_;
  OrderStopListEditor editor_;
  std::shared_ptr<OrderDetailItemBloc> pictureMachine_;
  Subscription pictureStates_;
  QString itemId_;
  QStringList pictures_;
  int mainPicture_ = 0;
  OrderStopListEditor::Refusal refusal_;
  bool printing_ = false;
  bool confirming_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Where a new picture of the item comes from: a file the platform's picker
// chose, or an address typed in its field. An empty address leaves it open,
// as does a cancelled file picker.
class OrderPictureSourceDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the stop-list editor")
  Q_PROPERTY(QString refusal READ refusal NOTIFY changed)

 public:
  OrderPictureSourceDialog(std::function<void(QByteArray)> bytes, std::function<bool(QString)> address,
                           QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  QString refusal() const { return refusal_; }

  // The file the picker chose; an unreadable or empty one changes nothing.
  Q_INVOKABLE void pickFile(const QUrl& file);
  Q_INVOKABLE void takeAddress(const QString& text);

 signals:
  void changed();

 private:
  std::function<void(QByteArray)> bytes_;
  std::function<bool(QString)> address_;
  QString refusal_;
};

// Opens the stop-list editor of `item` once its stored price was read.
QCoro::Task<> openOrderStopListEditor(OrderStopListViews views, SItem item);
