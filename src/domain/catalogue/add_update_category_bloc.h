#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/s_item.h"
#include "data/models/s_nds_type.h"
#include "data/models/s_picture.h"
#include "domain/catalogue/categories_list_bloc.h"
#include "domain/usecases/catalogue/inventory_common_functions.h"
#include "domain/usecases/catalogue/item_printer.h"

class GetLocalModifiers;
class GetLocalPictures;
class GetLocalPrinters;
class GetLocalSModifier;
class GetLocalSettings;
class SItemOperations;
class SyncTable;
class TItemPrinterActions;
class TTaxOperations;
class TaxesAndFeesOperations;
class ModifierGroupWrites;

enum class AddUpdateCategoryStatus {
  loading,       // initial; set at the start of every load and save
  addLoaded,     // a new category's defaults are loaded
  updateLoaded,  // a stored category and its links are loaded
  saved,         // created or updated: `categoryId` names it
  failed,        // not all was stored: `message`; the lists are the loaded ones
};

struct AddUpdateCategoryState {
  AddUpdateCategoryStatus status = AddUpdateCategoryStatus::loading;
  std::vector<ItemPrinter> itemPrinters;  // one per live printer, in name order
  ModifierGroupEntries modifiers;         // the groups linked to the category
  std::vector<SPicture> images;           // every live picture row (all items)
  std::vector<SNDSType> ndsTypes;         // every live tax and fee type
  std::vector<SNDSType> itemTaxes;        // the types the category's links name
  std::vector<TTax> tTaxes;               // the category's own live t_tax rows
  QStringList defaultTaxesIds;            // types with is_default "1", which apply without a link
  QString categoryId;                     // saved, or failed after the category itself was stored
  QString message;                        // failed: what the operator is told
  // Failed after the category itself was stored, only its picked pictures
  // not: the editor's pictures as they now stand (see PicturesOutcome::shown).
  std::vector<CataloguePicture> shownImages;

  AddUpdateCategoryState with(AddUpdateCategoryStatus next) const;
};

// What the category editor holds when it saves. `parentId` none files the
// category at the top level ("0").
struct CategoryFormFields {
  QString name;
  QString useInMenu = QStringLiteral("1");
  QString buttonColor;
  std::optional<QString> parentId;
  std::vector<SItem> childItems;
  ModifierGroupEntries modifierGroups;  // display order
  std::vector<ItemPrinter> itemPrinters;
  QStringList taxIds;  // switched on by the operator; the default types are not in it
  int mainImageIndex = 0;
  std::vector<CataloguePicture> images;  // display order
};

struct LoadDefaultData {
  std::optional<QString> categoryId;  // none for a new category
};
struct SaveIntoCategories {
  CategoryFormFields fields;
};
struct UpdateIntoCategories {
  QString categoryId;
  CategoryFormFields fields;
  SItem category;  // the row as the editor received it
  QStringList loadedImageNames;
  std::vector<SItem> loadedChildItems;
  std::vector<SPicture> loadedPictures;
};

using AddUpdateCategoryEvent = std::variant<LoadDefaultData, SaveIntoCategories, UpdateIntoCategories>;

// The child rows a save writes: those filed under the category now and not
// before get its id, those filed before and not now get "0". Rows are the
// same row when their ids are equal; a row on both sides is not written.
struct ChildRowChanges {
  std::vector<SItem> added;
  std::vector<SItem> removed;

  static ChildRowChanges between(const std::vector<SItem>& before, const std::vector<SItem>& after);
};

// The category editor's machine, one for the run: loads what the editor
// offers (taxes, printers with the kitchen printers as defaults and, for a
// stored category, its tax and printer links, groups and pictures), and
// writes a new category or a category's changes with everything hung on it
// (child rows' parent, tax links, printer links, group links, pictures),
// then pulls the touched tables.
//
//   loading ──(load)──> addLoaded | updateLoaded
//   addLoaded | updateLoaded ──(create, update)──> loading ──> saved | failed
//   failed ──(save again)──> loading ──> saved | failed
//
// A refused category row, a refused child row or a step that throws ends
// in `failed` with the message and the lists as loaded, so the editor keeps
// its edits and may save again. A picked picture the back office does not
// store fails the save too, but only after everything else was written:
// then `categoryId` names the stored category, `shownImages` the pictures
// as they now stand, and the next save reads the category again first.
// Every write is awaited before the pulls. Child rows are written as one
// update per side (those filed under the category, those taken out), a list
// when there are several, each followed by a pull of "s_items".
class AddUpdateCategoryBloc : public Bloc<AddUpdateCategoryEvent, AddUpdateCategoryState> {
 public:
  struct Services {
    std::shared_ptr<SItemOperations> items;
    std::shared_ptr<TaxesAndFeesOperations> taxes;
    std::shared_ptr<TTaxOperations> tTaxes;
    std::shared_ptr<GetLocalModifiers> modifiers;
    std::shared_ptr<GetLocalPictures> pictures;
    std::shared_ptr<GetLocalPrinters> printers;
    std::shared_ptr<GetLocalSModifier> sModifiers;
    std::shared_ptr<ModifierGroupWrites> modifierGroups;  // the mirrors renamed with the category
    std::shared_ptr<SyncTable> syncTable;
    std::shared_ptr<GetLocalSettings> settings;
    std::shared_ptr<TItemPrinterActions> printerLinks;
    std::shared_ptr<const InventoryCommonFunctions> common;
    // The categories list whose count numbers a new category; none numbers it 1.
    std::function<std::shared_ptr<CategoriesListBloc>()> categoriesList;
    std::function<QString()> newId;
    // After a create: the kiosk's menu is built again from the local rows.
    std::function<void()> catalogueChanged;
  };

  explicit AddUpdateCategoryBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("AddUpdateCategoryBloc"); }

  // The printer entries as the last load built them; the editor's edits leave them alone.
  const std::vector<ItemPrinter>& loadedPrinters() const { return loadedPrinters_; }
  // Whether the lists a save compares against are those of category `id`
  // (none: a new category's). An editor opened over another one loads its
  // own category into this one machine; the one below must load again
  // before it saves.
  bool holdsLoadOf(const std::optional<QString>& id) const { return loaded_ && *loaded_ == id; }

  // The parents a category may be filed under: every listed category but
  // `editedId` itself and the categories below it, in list order.
  // A category as the editor's route carries it: {"category": row, "items": rows}.
  static Json modelJson(const CategoryModel& model);
  // None for anything that is not such a record.
  static std::optional<CategoryModel> modelOf(const Json& record);

  static std::vector<CategoryModel> parentChoices(const std::vector<CategoryModel>& all,
                                                  const std::optional<QString>& editedId);

 private:
  QCoro::Task<> onLoad(const LoadDefaultData& event, Emit& emitter);
  QCoro::Task<> onCreate(const SaveIntoCategories& event, Emit& emitter);
  QCoro::Task<> onUpdate(const UpdateIntoCategories& event, Emit& emitter);

  // What a save wrote: the category's id and how its pictures went.
  struct StoredCategory {
    QString id;
    PicturesOutcome pictures;
  };
  QCoro::Task<StoredCategory> create(SaveIntoCategories event);
  QCoro::Task<PicturesOutcome> update(UpdateIntoCategories event, AddUpdateCategoryState kept);
  QCoro::Task<> endSave(Emit& emitter, AddUpdateCategoryState kept, std::exception_ptr failed,
                        const char* method, StoredCategory stored);
  QCoro::Task<> updateItems(std::vector<SItem> rows, std::optional<QString> customItemId);
  QCoro::Task<> handleChildItems(QString categoryId, std::vector<SItem> before, std::vector<SItem> after);
  QCoro::Task<> handleTaxes(QString categoryId, QStringList taxIds, std::vector<SNDSType> itemTaxes,
                            std::vector<TTax> tTaxes);
  QCoro::Task<> renameModifiers(QString categoryId, QString name);
  QCoro::Task<> pull(QStringList tables);
  QString nextSortIndex() const;

  Services services_;
  std::vector<ItemPrinter> loadedPrinters_;
  std::optional<std::optional<QString>> loaded_;  // the category of the last finished load
};
