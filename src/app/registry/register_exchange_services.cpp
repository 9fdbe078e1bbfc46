#include "app/registry/register_exchange_services.h"

#include "app/registry/service_registry.h"
#include "data/db/shared_db.h"
#include "data/models/exchange/inventory_exchange_codec.h"
#include "data/repositories/inventory_exchange_container.h"
#include "data/repositories/inventory_export_repository.h"
#include "data/sources/exchange/excel_file_converting_strategy.h"
#include "data/sources/exchange/exchange_read_sources.h"
#include "data/sources/remote/remote_db.h"

namespace {

constexpr int kExchangeBatch = 1000;

}  // namespace

std::shared_ptr<InventoryExchangeContainer> makeInventoryExchangeContainer() {
  InventoryExportRepositoryImpl::Parts parts;
  parts.items = std::make_shared<ReadItemDataSource::Local>();
  parts.modifiers = std::make_shared<ReadModifierDataSource::Local>();
  parts.taxes = std::make_shared<ReadTaxDataSource::Local>();
  parts.itemCodec = std::make_shared<InventoryExchangeCodec::Item>(kExchangeBatch);
  parts.modifierCodec = std::make_shared<InventoryExchangeCodec::Modifier>(kExchangeBatch);
  parts.taxRateCodec = std::make_shared<InventoryExchangeCodec::TaxRates>(kExchangeBatch);
  parts.categoryCodec = std::make_shared<InventoryExchangeCodec::Category>(kExchangeBatch);
  parts.converter = std::make_shared<ExcelFileConvertingStrategy::Remote>(RemoteDB::shared());
  auto container = std::make_shared<InventoryExchangeContainer>();
  container->exportRepository = std::make_shared<InventoryExportRepositoryImpl>(std::move(parts));
  container->spec.importTemplate = InventoryExchangeSpec::templateOn(
      SharedDB::instance().read(InventoryExchangeSpec::kTemplateHostKey).value_or(QString()));
  return container;
}

void registerExchangeServices(ServiceRegistry& registry) {
  auto held = std::make_shared<std::shared_ptr<InventoryExchangeContainer>>();
  registry.registerFactory<InventoryExchangeContainer>([held] {
    if (!*held) *held = makeInventoryExchangeContainer();
    return *held;
  });
  registry.registerFactory<InventoryExportRepository>(
      [&registry] { return registry.get<InventoryExchangeContainer>()->exportRepository; });
}
