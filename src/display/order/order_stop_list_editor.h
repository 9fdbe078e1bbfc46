#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "data/models/s_item.h"
#include "display/order/order_tile_rules.h"
#include "domain/order/order_events.h"
#include "domain/rights/application_rights.h"

// The form of the stop-list editor: one menu item's stock state, name,
// price, barcode, button colour and new pictures, and the copies of its
// product label. Nothing changes the item before Confirm; Cancel drops the
// form as it is.
class OrderStopListEditor {
 public:
  static constexpr int kMaxLabelCopies = 10;

  // `storedPrice` is the item's price as stored (the menu shows it raised by
  // the venue's increase), so that a Confirm without a change keeps it.
  OrderStopListEditor(SItem item, StopListEnum state, double storedPrice);

  StopListEnum stockState() const { return stock_; }
  void setStockState(StopListEnum state) { stock_ = state; }

  QString quantity;
  QString name;
  QString price;
  QString sku;

  int labelCopies() const { return copies_; }
  bool canAddCopy() const { return copies_ < kMaxLabelCopies; }
  bool canRemoveCopy() const { return copies_ > 1; }
  void addCopy();
  void removeCopy();

  // "#RRGGBB" or "#AARRGGBB"; empty when the item has no button colour.
  QString colour() const { return colour_; }
  void setColour(const QString& hex);

  // A picked file; the first picture of an item without pictures is its main one.
  void addPictureBytes(QByteArray bytes, bool itemHasPictures);
  // Only an http or https address passes; false leaves the form unchanged.
  bool addPictureAddress(const QString& address, bool itemHasPictures);
  const std::vector<QByteArray>& pictureBytes() const { return pictures_; }
  const QStringList& pictureAddresses() const { return addresses_; }
  int pictureStatus() const { return pictureStatus_; }

  // The field messages of a Confirm; empty when the form may be sent.
  struct Refusal {
    std::optional<QString> quantity;
    std::optional<QString> name;
    std::optional<QString> price;
    bool any() const { return quantity || name || price; }
  };
  Refusal validate() const;

  // The rights a Confirm of this form needs: the item's own edit right when
  // its name, price, barcode, colour or pictures change, the stop list's
  // when its stock does.
  RightRefs rightsToConfirm() const;
  // The engine's event of a valid form (the item with the form's values).
  OrderSItemAndStopListChanged confirmed() const;

  // The label's texts as typed, trimmed.
  struct Label {
    QString name;
    QString price;
    QString barcode;
  };
  Label label() const;

 private:
  std::optional<int> stockToSend() const;
  bool itemChanged() const;

  SItem item_;
  StopListEnum initialStock_;
  StopListEnum stock_;
  QString initialQuantity_;
  QString initialName_;
  QString initialPrice_;
  QString initialSku_;
  double storedPrice_;
  QString colour_;
  QString initialColour_;
  int copies_ = 1;
  int pictureStatus_ = 0;
  std::vector<QByteArray> pictures_;
  QStringList addresses_;
};
