#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "display/page_ports.h"
#include "domain/catalogue/add_update_category_bloc.h"
#include "ui_kit/forms/form_machine.h"
#include "display/inventory/modifiers/linked_modifier_groups.h"
#include "display/inventory/widgets/carousel_pictures.h"
#include "domain/navigation/inventory_routes.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_editor.h"
#include "ui_kit/forms/form_model.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class Clock;
class PictureEncoder;
class ItemsListBloc;
class Navigator;

// A printer's or a tax's switch: its label and whether it is on.
struct CategorySwitchRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(bool on MEMBER on)
  // A default tax: shown on with a check mark, taps do nothing.
  Q_PROPERTY(bool locked MEMBER locked)

 public:
  QString label;
  bool on = false;
  bool locked = false;
  bool operator==(const CategorySwitchRow&) const = default;
};

struct CategoryChildRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(QString picture MEMBER picture)
  // The row's button colour is data: its own, or the standard light blue.
  Q_PROPERTY(QColor bar MEMBER bar)
  Q_PROPERTY(bool isCategory MEMBER isCategory)

 public:
  QString name;
  QString price;
  QString picture;
  QColor bar;
  bool isCategory = false;
  bool operator==(const CategoryChildRow&) const = default;
};

using CategoryGroupRow = LinkedGroupRow;

// The category editor ("/add-category") over the device's category editor
// machine: the house's editor page over the name, the parent, the menu eye
// and the button colour, with the printers, the taxes, the rows filed under
// the category and its modifier groups beside them. The save asks the
// "s_items" right (or another employee's access PIN) and closes the page
// once stored; a refusal stays on the page with its message and the edits.
// Leaving asks first when something changed.
//
// Lives while its page is shown; the machine is the device's.
class CategoryEditorController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the category editor")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(FormEditor* editor READ editor CONSTANT)
  // The title bar's eye: the category shows in the menu.
  Q_PROPERTY(bool useInMenu READ useInMenu NOTIFY menuChanged)
  Q_PROPERTY(QAbstractItemModel* printers READ printers CONSTANT)
  Q_PROPERTY(QAbstractItemModel* taxes READ taxes CONSTANT)
  Q_PROPERTY(RecordListModelBase* children READ children CONSTANT)
  Q_PROPERTY(int childCount READ childCount NOTIFY childrenChanged)
  Q_PROPERTY(RecordListModelBase* groups READ groups CONSTANT)
  Q_PROPERTY(int groupCount READ groupCount NOTIFY groupsChanged)
  Q_PROPERTY(bool itemsExpanded READ itemsExpanded NOTIFY sectionsChanged)
  Q_PROPERTY(bool modifiersExpanded READ modifiersExpanded NOTIFY sectionsChanged)
  // The carousel: the pictures as addresses, the main one, why a picked file was refused.
  Q_PROPERTY(QStringList images READ images NOTIFY picturesChanged)
  Q_PROPERTY(int mainImageIndex READ mainImageIndex NOTIFY picturesChanged)
  Q_PROPERTY(QString pictureRefusal READ pictureRefusal NOTIFY picturesChanged)

 public:
  // Processing: the machine loads the category's lists; the page is covered.
  // Failed: they could not be read (the form says why).
  enum class Status { Processing, Ready, Failed };
  Q_ENUM(Status)

  struct Services : PagePorts {
    std::shared_ptr<AddUpdateCategoryBloc> machine;
    std::shared_ptr<CategoriesListBloc> categoriesList;
    std::shared_ptr<ItemsListBloc> itemsList;
    Clock* clock = nullptr;  // the wait for the item editor's categories
    std::function<QString()> newId;
    // Reads picked picture files as the back office stores them.
    std::shared_ptr<const PictureEncoder> encoder;
  };

  static constexpr qint64 kMaxPictureMb = 10;

  // The pause before the item editor opens while its categories load.
  static constexpr qint64 kCategoriesWaitMs = 1000;

  CategoryEditorController(Services services, AddCategoryRouteArgs args, QObject* parent = nullptr);
  ~CategoryEditorController() override;

  // The form's fields: the name, the parent among `parents`, the menu eye
  // (shown in the bar) and the button colour (chosen in the colour dialog).
  static std::vector<FormFieldSpec> fields(const std::vector<CategoryModel>& parents = {});

  Status status() const { return status_; }
  FormEditor* editor() const { return editor_.get(); }
  FormModel* form() const { return editor_->form(); }
  bool useInMenu() const;
  QAbstractItemModel* printers() { return &printerRows_; }
  QAbstractItemModel* taxes() { return &taxRows_; }
  RecordListModelBase* children() { return &childRows_; }
  int childCount() const { return static_cast<int>(childItems_.size()); }
  RecordListModelBase* groups() { return &groupRows_; }
  int groupCount() const { return static_cast<int>(groups_.size()); }
  bool itemsExpanded() const { return itemsExpanded_; }
  bool modifiersExpanded() const { return modifiersExpanded_; }
  // What leaving now would drop: the form's edits or the page's others.
  bool hasChanges() const { return editor_->hasChanges(); }

  // The parents offered: every listed category but this one and those below it.
  const std::vector<CategoryModel>& parentModels() const { return parents_; }
  const std::vector<SItem>& childItems() const { return childItems_; }
  const ModifierGroupEntries& modifierGroups() const { return groups_; }
  const std::vector<CataloguePicture>& imageEntries() const { return pictures_.images; }
  int mainImageIndex() const { return pictures_.mainIndex; }
  QStringList images() const;
  QString pictureRefusal() const { return pictures_.refusal; }
  // The parent a save writes: the one chosen, else a stored parent that is
  // not offered (kept as it was), else none.
  std::optional<QString> parentIdForSave() const;

  // Each word with its first letter in upper case and the rest as typed.
  static QString capitalizeWords(const QString& text);

  Q_INVOKABLE void toggleUseInMenu();
  Q_INVOKABLE void chooseColour();
  void setColour(const QString& text);
  Q_INVOKABLE void setPrinter(int index, bool on);
  Q_INVOKABLE void restoreDefaultPrinters();
  Q_INVOKABLE void toggleTax(int index);
  Q_INVOKABLE void toggleItems();
  Q_INVOKABLE void toggleModifiers();
  Q_INVOKABLE void addItems();
  Q_INVOKABLE void removeChild(int index);
  Q_INVOKABLE void moveChild(int from, int to);
  // A child row dropped on the row at `onto`: moving down it lands just
  // above that row, where the list opened its gap.
  Q_INVOKABLE void dropChild(int from, int onto);
  Q_INVOKABLE void editChild(int index);
  Q_INVOKABLE void addGroups();
  Q_INVOKABLE void removeGroup(int index);
  Q_INVOKABLE void moveGroup(int from, int to);
  // A group row's menu: the group editor on it, or on a new group copied from it.
  Q_INVOKABLE void editGroup(int index);
  Q_INVOKABLE void copyGroup(int index);
  // The carousel's upload page: the chosen file, kept when it reads as a picture.
  Q_INVOKABLE void pickPicture(const QUrl& file);
  void addPicture(QByteArray bytes);
  Q_INVOKABLE void removePicture(int index);
  Q_INVOKABLE void chooseMainPicture(int index);
  void setChildItems(std::vector<SItem> rows);
  void setModifierGroups(ModifierGroupEntries groups);
  // "Edit Item" on a child row; completes once the page was asked for.
  QCoro::Task<> editChildNow(int index);

 signals:
  void statusChanged();
  void menuChanged();
  void childrenChanged();
  void groupsChanged();
  void sectionsChanged();
  void picturesChanged();

 private:
  void follow(const AddUpdateCategoryState& state);
  void showLoaded(const AddUpdateCategoryState& state);
  // The save of the form's row after the rights check; ends when the
  // machine ended it.
  QCoro::Task<RowWriteOutcome> saveRow(Json row);
  // After a save that stored the category but not all its pictures: the
  // page edits the stored category from now on, its pictures as they stand.
  QCoro::Task<> adoptStored(AddUpdateCategoryState end, CategoryFormFields sent);
  // A save that stopped waiting was answered: stored, the page holds what
  // it stored and leaving asks nothing; refused, the page says why.
  void lateAnswer(const QString& said, bool stored);
  void showPrinters();
  void showTaxes();
  void showChildren();
  void showGroups();
  void markChanged();
  void setStatus(Status status);
  std::optional<QString> parentIdOf(const Json& row) const;
  AddUpdateCategoryEvent saveEvent(const Json& row) const;

  Services services_;
  // The machine's saves, each waited for at most the forms' wait.
  std::unique_ptr<FormMachine<AddUpdateCategoryBloc>> writes_;
  std::optional<CategoryModel> model_;
  std::unique_ptr<FormEditor> editor_;
  Subscription subscription_;
  Status status_ = Status::Processing;
  std::vector<CategoryModel> parents_;
  std::vector<ItemPrinter> printers_;
  std::vector<SNDSType> taxTypes_;
  QStringList defaultTaxIds_;
  QStringList selectedTaxIds_;
  std::vector<SItem> childItems_;
  ModifierGroupEntries groups_;
  CarouselPictures pictures_;
  std::vector<SPicture> loadedPictures_;
  bool itemsExpanded_ = false;
  bool modifiersExpanded_ = false;
  // A change beside the form's fields (printers, taxes, rows, groups, pictures).
  bool changed_ = false;
  bool saving_ = false;
  bool shownLoad_ = false;  // the page shows its own load; later loads are another page's
  RecordListModel<CategorySwitchRow> printerRows_;
  RecordListModel<CategorySwitchRow> taxRows_;
  RecordListModel<CategoryChildRow> childRows_;
  RecordListModel<CategoryGroupRow> groupRows_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
