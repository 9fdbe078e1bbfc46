#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "data/models/s_item.h"
#include "display/inventory/modifiers/linked_modifier_groups.h"
#include "display/page_ports.h"
#include "domain/catalogue/add_update_item_bloc.h"
#include "domain/navigation/inventory_routes.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_editor.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class PictureEncoder;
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
  // The item's modifier groups in the order a save links them.
  Q_PROPERTY(QAbstractItemModel* groups READ groups CONSTANT)
  Q_PROPERTY(int groupCount READ groupCount NOTIFY groupsChanged)
  Q_PROPERTY(bool modifiersExpanded READ modifiersExpanded NOTIFY groupsChanged)
  // The carousel's pictures: stored addresses, or data addresses of files picked here.
  Q_PROPERTY(QStringList images READ images NOTIFY picturesChanged)
  Q_PROPERTY(int mainImageIndex READ mainImageIndex NOTIFY picturesChanged)
  // Why the last picked file was not taken; empty once one was.
  Q_PROPERTY(QString pictureRefusal READ pictureRefusal NOTIFY picturesChanged)
  // The title bar's eye: the item shows in the menu.
  Q_PROPERTY(bool useInMenu READ useInMenu NOTIFY useInMenuChanged)

 public:
  enum class Status { Loading, Ready, Failed };
  Q_ENUM(Status)

  struct Services : PagePorts {
    std::shared_ptr<AddUpdateItemBloc> machine;
    std::shared_ptr<ItemsListBloc> itemsList;  // the units
    // A message over whatever shows once the page went, for that long.
    std::function<void(const QString& text, int ms)> snack;
    std::function<QString()> newId;
    double priceFactor = 1;  // 1 + "increase_price_percent" / 100
    // Prints the product labels; none offers no printing.
    std::function<QCoro::Task<>(QString name, QString price, QString barcode, int copies)> printLabels;
    // Makes picked files what the back office stores; none takes no file.
    std::shared_ptr<const PictureEncoder> encoder;
  };

  static constexpr qint64 kMaxPictureMb = 10;

  static constexpr int kAddedMs = 3000;
  static constexpr int kDeletedMs = 4000;

  ItemEditorController(Services services, AddItemRouteArgs args, QObject* parent = nullptr);
  ~ItemEditorController() override;

  Status status() const { return status_; }
  FormEditor* editor() const { return editor_.get(); }
  QString cardPrice() const { return cardPrice_; }
  int labelCopies() const { return labelCopies_; }
  bool printing() const { return printing_; }
  QAbstractItemModel* groups() { return &groupRows_; }
  int groupCount() const;
  bool modifiersExpanded() const { return modifiersExpanded_; }
  const ModifierGroupEntries& modifierGroups() const;
  QStringList images() const;
  int mainImageIndex() const;
  QString pictureRefusal() const;
  const std::vector<CataloguePicture>& imageEntries() const;
  // Whether the page holds changes the leave question asks about.
  bool hasChanges() const;
  bool useInMenu() const;

  Q_INVOKABLE void toggleUseInMenu();
  // The colour dialog over the button colour; its Save writes the colour.
  Q_INVOKABLE void chooseColour();
  // The camera scanner over the page; the first code read replaces the
  // barcode and closes it.
  Q_INVOKABLE void scanBarcode();

  Q_INVOKABLE void fewerLabels();
  Q_INVOKABLE void moreLabels();
  Q_INVOKABLE void printLabels();
  // The labels of the name, price and barcode as the form shows them; an
  // open price prints as such. Completes when they were handed to the printers.
  QCoro::Task<> printLabelsNow();

  Q_INVOKABLE void toggleModifiers();
  // The group picker over the item's groups; its Apply replaces them.
  Q_INVOKABLE void addGroups();
  void setModifierGroups(ModifierGroupEntries groups);
  Q_INVOKABLE void removeGroup(int index);
  Q_INVOKABLE void moveGroup(int from, int to);
  // The group's own editor.
  Q_INVOKABLE void openGroup(int index);
  Q_INVOKABLE void pickPicture(const QUrl& file);
  Q_INVOKABLE void removePicture(int index);
  Q_INVOKABLE void chooseMainPicture(int index);
  // Completes when the group's editor closed and the group was read again.
  QCoro::Task<> openGroupNow(int index);

 signals:
  void statusChanged();
  void priceChanged();
  void labelsChanged();
  void groupsChanged();
  void picturesChanged();
  void useInMenuChanged();

 private:
  struct Held;
  void follow(const AddUpdateItemState& state);
  // After a save that stored the item but not all its pictures.
  void adoptStored(const AddUpdateItemState& state);
  void build(const AddUpdateItemState& state);
  void formChanged();
  void showGroups();

  std::shared_ptr<Held> held_;
  std::unique_ptr<FormEditor> editor_;
  Subscription subscription_;
  Status status_ = Status::Loading;
  QString cardPrice_;
  bool openPrice_ = false;
  int labelCopies_ = 1;
  bool printing_ = false;
  bool modifiersExpanded_ = false;
  RecordListModel<LinkedGroupRow> groupRows_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
