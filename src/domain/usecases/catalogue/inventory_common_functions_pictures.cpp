// The picture steps of InventoryCommonFunctions.
#include <QLoggingCategory>

#include <algorithm>

#include "core/errors/exceptions.h"
#include "core/images/picture_encoder.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/old_utils.h"
#include "data/repositories/catalogue_repository.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/catalogue/inventory_common_functions.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/settings/get_local_settings.h"

Q_DECLARE_LOGGING_CATEGORY(lcCatalogueWrites)

namespace {

const QString* pictureAddress(const CataloguePicture& entry) { return std::get_if<QString>(&entry); }

const QByteArray* pictureFile(const CataloguePicture& entry) { return std::get_if<QByteArray>(&entry); }

}  // namespace

// Builds the full column map for a new picture row. A fresh id is drawn on each call, so calling
// it twice for one picture gives two different rows. `main` becomes status "1", which is the value
// handleImages later looks for to find the main picture.
Json InventoryCommonFunctions::pictureRow(const QString& name, bool main, const QString& idout,
                                          const QString& parentId, const QString& isgroup, const QString& itemId) {
  Json row = Json::object();
  row["id"] = json::utf8(OldUtils::getUniqueID());
  row["status"] = main ? "1" : "0";
  row["idout"] = json::utf8(idout);
  row["parentid"] = json::utf8(parentId);
  row["isgroup"] = json::utf8(isgroup);
  row["name"] = json::utf8(name);
  row["items_id"] = json::utf8(itemId);
  return row;
}

QCoro::Task<std::optional<SPicture>> InventoryCommonFunctions::createPicture(Json row) const {
  // A picture the back office refuses is left out; the others are still stored.
  const RowWriteOutcome outcome = co_await pictures_.create(std::move(row));
  if (!outcome.ok) {
    qCWarning(lcCatalogueWrites).noquote() << "picture row not stored:" << outcome.refusal;
    co_return std::nullopt;
  }
  // Read from the row as it was stored, not from the one sent; callers test the optional to learn
  // whether the row exists.
  co_return SPicture::fromJson(outcome.stored);
}

QCoro::Task<qint64> InventoryCommonFunctions::maxPictureBytes() const {
  double megabytes = kDefaultMaxPictureMb;
  if (services_.settings) {
    const auto setting =
        co_await services_.settings->getSettingByNameConfigWithoutWpId(QString::fromLatin1(kMaxPictureSetting));
    bool number = false;
    // `number` stays false when there is no setting or its text does not parse, so "abc", "0" and
    // "-3" all keep the default of 10. Fractions work: "2.5" gives 2.5 * 1024 * 1024 = 2621440
    // bytes.
    const double value = setting ? setting->keyValue.trimmed().toDouble(&number) : 0;
    if (number && value > 0) megabytes = value;
  }
  co_return static_cast<qint64>(megabytes * 1024 * 1024);
}

QCoro::Task<InventoryCommonFunctions::Upload> InventoryCommonFunctions::upload(QByteArray file) const {
  const AppLocalizations& tr = AppLocalizations::instance();
  const qint64 limit = co_await maxPictureBytes();
  // The limit applies to the picked file, before it is encoded; a file of exactly the limit
  // passes. The message turns the bytes back into megabytes, so 2621440 is shown as 2.5.
  if (file.size() > limit) {
    co_return Upload{{}, tr.format(u"inventoryPictureTooLarge", {{"limit", QString::number(limit / (1024.0 * 1024.0))}})};
  }
  const std::optional<QByteArray> webp = services_.encoder ? services_.encoder->toWebp(file) : std::nullopt;
  if (!webp) co_return Upload{{}, tr.text(u"inventoryPictureNotAPicture")};
  const ImageUploadResult sent = co_await services_.addImage->handle(*webp);
  // A success without an address counts as a failure, because handleImages takes an empty address
  // to mean that the file was not stored.
  if (!sent.ok || sent.value.trimmed().isEmpty()) {
    qCWarning(lcCatalogueWrites).noquote() << "picture not uploaded:" << sent.value;
    co_return Upload{{}, tr.text(u"inventoryPictureNotUploaded")};
  }
  co_return Upload{sent.value, {}};
}

// Compares the editor's list with the stored rows, uploads the picked files, moves the main mark,
// creates the missing rows and deletes the dropped ones last. Files that fail to upload are
// reported in the outcome, while a refused deletion throws.
QCoro::Task<PicturesOutcome> InventoryCommonFunctions::handleImages(PictureEdit edit) const {
  std::vector<SPicture> own;
  for (SPicture& picture : (co_await GetLocalPictures(services_.catalogue).handle()).list) {
    if (picture.items_id == edit.itemId && picture.mark_deleted == QLatin1String("0")) own.push_back(std::move(picture));
  }
  QStringList kept;
  for (const CataloguePicture& entry : edit.images) {
    if (const QString* address = pictureAddress(entry)) kept << *address;
  }
  // Dropped pictures are those the editor opened with and no longer lists. With previous [a, b]
  // and images [b, new file], kept is [b] and removed is [a].
  QStringList removed;
  for (const QString& name : edit.previous) {
    if (!kept.contains(name)) removed << name;
  }
  std::vector<SPicture> toDelete;
  for (const SPicture& picture : edit.known.list) {
    if (picture.items_id == edit.itemId && removed.contains(picture.name)) toDelete.push_back(picture);
  }
  // This iterator points into `own`, which must not grow or shrink from here on. Test `hasMain`
  // before using it.
  const auto currentMain =
      std::find_if(own.begin(), own.end(), [](const SPicture& p) { return p.status == QLatin1String("1"); });
  const bool hasMain = currentMain != own.end();
  const int count = static_cast<int>(edit.images.size());
  const bool mainInList = edit.mainIndex >= 0 && edit.mainIndex < count;

  // Picked files first: the main picture changes only once its file is stored.
  PicturesOutcome outcome;
  // Runs parallel to `edit.images` by index; the slots of entries that are already addresses stay
  // empty.
  std::vector<Upload> uploads(edit.images.size());
  outcome.shown = edit.images;
  for (int i = 0; i < count; ++i) {
    if (const QByteArray* file = pictureFile(edit.images[i])) {
      uploads[i] = co_await upload(*file);
      if (!uploads[i].failure.isEmpty()) outcome.failures << uploads[i].failure;
      else
        outcome.shown[i] = uploads[i].address;
    }
  }
  // Stays empty when no entry is chosen or the chosen file failed to upload; the old main row then
  // keeps its status.
  std::optional<QString> newMain;
  if (mainInList) {
    const CataloguePicture& entry = edit.images[edit.mainIndex];
    if (const QString* address = pictureAddress(entry)) newMain = *address;
    else if (!uploads[edit.mainIndex].address.isEmpty()) newMain = uploads[edit.mainIndex].address;
  }
  if (mainInList && !newMain && hasMain && !removed.contains(currentMain->name)) {
    outcome.mainPicture = currentMain->name;  // its file failed: the main picture stays
  }

  // The old main row gives up its mark before another takes it, so the two do not both hold status
  // "1" in between. Nothing is written when the same address stays main.
  if (newMain && hasMain && currentMain->name != *newMain) {
    co_await changed(pictures_, Json{{"id", json::utf8(currentMain->id)}, {"status", "0"}});
  }
  for (int i = 0; i < count; ++i) {
    const bool isMain = newMain && i == edit.mainIndex;
    QString name;
    if (pictureFile(edit.images[i])) {
      name = uploads[i].address;
      // The upload failed and its message is already in `failures`; without an address there is no
      // row to make.
      if (name.isEmpty()) continue;
      co_await createPicture(pictureRow(name, isMain, edit.idout, edit.parentId, edit.isgroup, edit.itemId));
    } else {
      name = *pictureAddress(edit.images[i]);
      const bool known = std::any_of(edit.known.list.begin(), edit.known.list.end(),
                                     [&name](const SPicture& p) { return p.name == name; });
      // An address the editor did not load has no row yet and gets one, with its main status
      // already set. A loaded one is written only when it becomes main, so an unchanged list
      // causes no writes here.
      if (!known) {
        co_await createPicture(pictureRow(name, isMain, edit.idout, edit.parentId, edit.isgroup, edit.itemId));
      } else if (isMain && (!hasMain || currentMain->name != name)) {
        const auto chosen = std::find_if(own.begin(), own.end(), [&name](const SPicture& p) { return p.name == name; });
        if (chosen != own.end()) co_await changed(pictures_, Json{{"id", json::utf8(chosen->id)}, {"status", "1"}});
      }
    }
    if (isMain) outcome.mainPicture = name;
  }

  // Deletions come after the new rows and the main mark are written. A refusal throws, so later
  // pictures are not tried, the caller gets no outcome, and the writes made above stay.
  for (const SPicture& picture : toDelete) {
    const RowWriteOutcome gone = co_await pictures_.remove(picture.id);
    if (!gone.ok) {
      throw RuntimeException(gone.refusal.isEmpty() ? QStringLiteral("the picture was not deleted") : gone.refusal,
                             QStringLiteral("InventoryCommonFunctions"), QStringLiteral("handleImages"));
    }
  }
  co_return outcome;
}

QCoro::Task<PicturesOutcome> InventoryCommonFunctions::insertNewImages(std::optional<SItem> item, int mainIndex,
                                                                       std::vector<CataloguePicture> images) const {
  PicturesOutcome outcome;
  // The empty outcome still reports ok(), as it holds no failures.
  if (!item) co_return outcome;
  for (int i = 0; i < static_cast<int>(images.size()); ++i) {
    QString name;
    if (const QByteArray* file = pictureFile(images[i])) {
      const Upload sent = co_await upload(*file);
      if (!sent.failure.isEmpty()) {
        outcome.failures << sent.failure;
        // The file keeps its place in the shown list, so `shown` stays aligned with `images` and
        // the index of the main entry still fits.
        outcome.shown.push_back(images[i]);
        continue;
      }
      name = sent.address;
    } else {
      name = *pictureAddress(images[i]);
    }
    outcome.shown.emplace_back(name);
    const bool isMain = i == mainIndex;
    // The stored row goes into the local copy as well, so the new item shows its picture before the pull.
    const auto stored =
        co_await createPicture(pictureRow(name, isMain, item->idout, item->parentid, item->isgroup, item->id));
    // The main address is reported only when its row was stored, not merely when its file was
    // uploaded.
    if (stored && isMain) outcome.mainPicture = name;
  }
  co_return outcome;
}
