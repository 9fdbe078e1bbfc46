/*
 * Holds an editor's pictures and the place of the main one while they are read, picked, removed
 * and saved. Stored pictures are held by name and picked ones as bytes. load starts afresh and
 * pick and remove change the images without touching storedNames, which showSaved brings up to
 * date again.
 */
#include "display/inventory/widgets/carousel_pictures.h"

#include <algorithm>

#include "core/images/picked_picture.h"
#include "display/inventory/widgets/inventory_widgets.h"

namespace {

int keptWithin(int index, std::size_t count) {
  return std::clamp(index, 0, std::max(0, static_cast<int>(count) - 1));
}

}  // namespace

void CarouselPictures::load(const std::vector<SPicture>& pictures, const QString& recordId) {
  images.clear();
  storedNames.clear();
  mainIndex = 0;
  for (const SPicture& picture : pictures) {
    if (picture.items_id != recordId || picture.mark_deleted != QLatin1String("0")) continue;
    // The picture is not in the list yet, so the size so far is the index it will take; of two
    // with status "1" the later wins.
    if (picture.status == QLatin1String("1")) mainIndex = static_cast<int>(images.size());
    images.emplace_back(picture.name);
    storedNames << picture.name;
  }
}

void CarouselPictures::showSaved(std::vector<std::variant<QString, QByteArray>> shown) {
  images = std::move(shown);
  storedNames.clear();
  for (const auto& entry : images) {
    if (const QString* name = std::get_if<QString>(&entry)) storedNames << *name;
  }
  if (mainIndex >= static_cast<int>(images.size())) mainIndex = keptWithin(mainIndex, images.size());
}

bool CarouselPictures::pick(const QUrl& file, const PictureEncoder* encoder, qint64 maxMb) {
  PickedPicture picked = readPickedPicture(file, encoder, maxMb);
  if (!picked.webp) {
    refusal = std::move(picked.refusal);
    return false;
  }
  refusal.clear();
  images.emplace_back(std::move(*picked.webp));
  return true;
}

bool CarouselPictures::remove(int index) {
  if (index < 0 || index >= static_cast<int>(images.size())) return false;
  images.erase(images.begin() + index);
  // With the main one at 2, removing 0 moves it to 1; removing the main one itself, the last of
  // three, leaves 1 after the clamp.
  if (index < mainIndex) --mainIndex;
  mainIndex = keptWithin(mainIndex, images.size());
  refusal.clear();
  return true;
}

bool CarouselPictures::chooseMain(int index) {
  if (index < 0 || index >= static_cast<int>(images.size()) || index == mainIndex) return false;
  mainIndex = index;
  return true;
}

QStringList CarouselPictures::addresses() const { return InventoryWidgetRules::carouselAddresses(images); }
