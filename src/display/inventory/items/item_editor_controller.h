#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "data/models/s_item.h"
#include "domain/catalogue/add_update_item_bloc.h"
#include "domain/navigation/inventory_routes.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_editor.h"

class AccessPinPort;
class ItemsListBloc;
class Navigator;

// The item editor ("/add-item") over the device's item editor machine: the
// house's editor page over the item's form, the open price, the card price
// line, and the saves and the delete, each after the "s_items" flag it needs
// (add for a new item, edit for a stored one, delete) or another employee's
// access PIN. A save or delete closes the page with true.
//
// Lives while its page is shown; the machine is the device's.
class ItemEditorController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the item editor")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  // None while the item loads.
  Q_PROPERTY(FormEditor* editor READ editor NOTIFY statusChanged)
  // The price with the venue's price increase, as money; empty without an increase.
  Q_PROPERTY(QString cardPrice READ cardPrice NOTIFY priceChanged)
  Q_PROPERTY(int labelCopies READ labelCopies NOTIFY labelsChanged)
  Q_PROPERTY(bool printing READ printing NOTIFY labelsChanged)

 public:
  enum class Status { Loading, Ready, Failed };
  Q_ENUM(Status)

  struct Services {
    std::shared_ptr<AddUpdateItemBloc> machine;
    std::shared_ptr<ItemsListBloc> itemsList;  // the units
    std::shared_ptr<AccessPinPort> accessPin;
    Navigator* navigator = nullptr;
    KitDialogHostLookup dialogs;
    // A message over whatever shows once the page went, for that long.
    std::function<void(const QString& text, int ms)> snack;
    std::function<QString()> newId;
    double priceFactor = 1;  // 1 + "increase_price_percent" / 100
    // Prints the product labels; none offers no printing.
    std::function<QCoro::Task<>(QString name, QString price, QString barcode, int copies)> printLabels;
  };

  static constexpr int kAddedMs = 3000;
  static constexpr int kDeletedMs = 4000;

  ItemEditorController(Services services, AddItemRouteArgs args, QObject* parent = nullptr);
  ~ItemEditorController() override;

  Status status() const { return status_; }
  FormEditor* editor() const { return editor_.get(); }
  QString cardPrice() const { return cardPrice_; }
  int labelCopies() const { return labelCopies_; }
  bool printing() const { return printing_; }

  Q_INVOKABLE void fewerLabels();
  Q_INVOKABLE void moreLabels();
  Q_INVOKABLE void printLabels();
  // The labels of the name, price and barcode as the form shows them; an
  // open price prints as such. Completes when they were handed to the printers.
  QCoro::Task<> printLabelsNow();

 signals:
  void statusChanged();
  void priceChanged();
  void labelsChanged();

 private:
  struct Held;
  void follow(const AddUpdateItemState& state);
  void build(const AddUpdateItemState& state);
  void formChanged();

  std::shared_ptr<Held> held_;
  std::unique_ptr<FormEditor> editor_;
  Subscription subscription_;
  Status status_ = Status::Loading;
  QString cardPrice_;
  bool openPrice_ = false;
  int labelCopies_ = 1;
  bool printing_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
