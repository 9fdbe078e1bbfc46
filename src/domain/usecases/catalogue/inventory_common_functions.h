#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_item.h"
#include "data/models/s_modifier.h"
#include "data/models/s_picture.h"
#include "domain/tables/table_writes.h"
#include "domain/usecases/catalogue/item_printer.h"

class AddRemoteImage;
class CatalogueRepository;
class ChangeStreams;
class GetLocalEmployees;
class GetLocalSettings;
class PictureEncoder;
class TWorkplacesOperations;

// An entry of an editor's picture list: the address of a stored picture, or
// the bytes of a file picked on this terminal and not uploaded yet.
using CataloguePicture = std::variant<QString, QByteArray>;

// A modifier group as an item's or a category's editor holds it. The
// editor's selected list shares the entries it loaded; a group picked again
// from the group list is a new entry even when it reads the same, so that
// its old link is dropped and a new one made at its place.
using ModifierGroupEntry = std::shared_ptr<const SModifier>;
using ModifierGroupEntries = std::vector<ModifierGroupEntry>;

// What became of an editor's pictures.
struct PicturesOutcome {
  QString mainPicture;   // the main picture's address; empty for none
  QStringList failures;  // a shown message for each picked file that was not stored
  // The edited list as it now stands: uploaded files by their address, the
  // files that were not stored still as files, so a second save tries them.
  std::vector<CataloguePicture> shown;
  bool ok() const { return failures.isEmpty(); }
};

// The pictures of one item or category as its editor saves them.
struct PictureEdit {
  QString idout;
  QString isgroup;
  QString itemId;
  int mainIndex = -1;            // the main entry of `images`; outside the list for none
  SPictures known;               // the pictures the editor loaded
  QStringList previous;          // the addresses the editor opened with
  QString parentId;
  std::vector<CataloguePicture> images;  // the editor's list as saved
};

// The writes the catalogue editors share when they save: an item's or a
// category's pictures, printer links and modifier-group links, a new
// modifier with the menu item that mirrors it, and the check that a login is
// free. Each write goes to the back office and, once stored, into the local
// copy; the caller pulls the touched tables afterwards. A create the back
// office refuses ends the operation with an exception (what was written
// before stays); a refused change is logged and the operation goes on.
class InventoryCommonFunctions {
 public:
  struct Services {
    std::shared_ptr<CatalogueRepository> catalogue;
    std::shared_ptr<GetLocalEmployees> employees;
    std::shared_ptr<TWorkplacesOperations> workplaces;
    std::shared_ptr<AddRemoteImage> addImage;
    std::shared_ptr<const PictureEncoder> encoder;
    // Reads the upload limit; none keeps the default.
    std::shared_ptr<GetLocalSettings> settings;
    ChangeStreams* changes = nullptr;
  };

  // The setting of the largest picked file that is uploaded, in megabytes.
  static constexpr const char* kMaxPictureSetting = "pictures.max_upload_mb";
  static constexpr int kDefaultMaxPictureMb = 10;

  explicit InventoryCommonFunctions(Services services);

  // Creates the modifier under `groupId`, and first its mirror item under
  // the hidden "Modifiers" group, which is created when there is none.
  QCoro::Task<> insertModifier(QString maxCount, QString minCount, QString groupId, QString name, double price) const;
  // The menu item that mirrors a modifier (`product_type` "7"), under the
  // hidden "Modifiers" group; its id, none when the back office refused it.
  QCoro::Task<std::optional<QString>> insertModifierMirror(QString name, double price) const;
  // `stored`: the groups linked to the item as the editor loaded them, each
  // with its link row's id in `modifier_id`; `selected`: the editor's list
  // in display order.
  QCoro::Task<> handleModifiers(ModifierGroupEntries stored, QString itemId, ModifierGroupEntries selected) const;
  // `stored` is the untouched copy of the list the editor loaded.
  QCoro::Task<> handlePrinters(QString itemId, std::vector<ItemPrinter> edited, std::vector<ItemPrinter> stored) const;
  // The pictures of a stored item or category.
  QCoro::Task<PicturesOutcome> handleImages(PictureEdit edit) const;
  // The pictures of a just created item; none when its creation failed.
  QCoro::Task<PicturesOutcome> insertNewImages(std::optional<SItem> item, int mainIndex,
                                               std::vector<CataloguePicture> images) const;
  // The message to show when the login is taken by a workplace or an
  // employee (deleted ones too); none when it may be used.
  QCoro::Task<std::optional<QString>> validateLogin(QString login, std::optional<QString> previousLogin = {}) const;

 private:
  struct Upload {
    QString address;  // empty when it failed
    QString failure;
  };
  QCoro::Task<QString> hiddenGroupId() const;
  QCoro::Task<Upload> upload(QByteArray file) const;
  QCoro::Task<qint64> maxPictureBytes() const;
  QCoro::Task<Json> created(const TableRows& rows, Json row, const char* method) const;
  QCoro::Task<bool> changed(const TableRows& rows, Json row) const;
  QCoro::Task<> markDeleted(const TableRows& rows, QString id) const;
  QCoro::Task<std::optional<SPicture>> createPicture(Json row) const;
  static Json pictureRow(const QString& name, bool main, const QString& idout, const QString& parentId,
                         const QString& isgroup, const QString& itemId);

  Services services_;
  TableRows items_;
  TableRows modifiers_;
  TableRows modifierLinks_;
  TableRows printerLinks_;
  TableRows pictures_;
};
