#include "app/registry/register_exchange_services.h"

#include "app/registry/service_registry.h"
#include "data/db/shared_db.h"
#include "data/models/exchange/inventory_exchange_codec.h"
#include "data/repositories/inventory_exchange_container.h"
#include "core/utils/old_utils.h"
#include "data/models/exchange/import_candidates_validator.h"
#include "data/repositories/inventory_export_repository.h"
#include "data/repositories/inventory_import_repository.h"
#include "data/sources/exchange/excel_file_converting_strategy.h"
#include "data/sources/exchange/exchange_read_sources.h"
#include "data/sources/exchange/exchange_write_sources.h"
#include "data/sources/exchange/inventory_saving_strategies.h"
#include "data/sources/remote/db_remote_source.h"
#include "data/sources/remote/remote_db.h"
#include "domain/usecases/sync/sync_tables.h"

namespace {

constexpr int kExchangeBatch = 1000;

std::shared_ptr<InventoryImportRepository> makeImportRepository() {
  InventorySavingContext context;
  context.newId = [] { return OldUtils::getUniqueID(); };
  context.syncTables = [](QStringList tables, bool display) -> QCoro::Task<> {
    co_await sl<SyncTables>()->syncTableByList(std::move(tables), true, display);
  };
  context.chunkSize = kExchangeBatch;
  const auto remote = sl<DBRemoteSource>();
  const auto readItems = std::make_shared<ReadItemDataSource::Local>();
  const auto readModifiers = std::make_shared<ReadModifierDataSource::Local>();
  const auto readTaxes = std::make_shared<ReadTaxDataSource::Local>();
  const auto writeItems = std::make_shared<WriteItemDataSource::Remote>(remote);
  const auto writeModifiers = std::make_shared<WriteModifierDataSource::Remote>(remote);
  InventoryImportRepositoryImpl::Parts parts;
  parts.converter = std::make_shared<ExcelFileConvertingStrategy::Remote>(RemoteDB::shared());
  parts.validator = std::make_shared<ImportCandidatesValidatorImpl>();
  parts.itemCodec = std::make_shared<InventoryExchangeCodec::Item>(kExchangeBatch);
  parts.modifierCodec = std::make_shared<InventoryExchangeCodec::Modifier>(kExchangeBatch);
  parts.categoryCodec = std::make_shared<InventoryExchangeCodec::Category>(kExchangeBatch);
  parts.taxRateCodec = std::make_shared<InventoryExchangeCodec::TaxRates>(kExchangeBatch);
  parts.items = std::make_shared<ItemSavingStrategy>(readItems, writeItems, readModifiers, writeModifiers, readTaxes,
                                                     context);
  parts.modifiers = std::make_shared<ModifierGroupSavingStrategy>(readModifiers, writeModifiers, writeItems, context);
  parts.categories = std::make_shared<CategorySavingStrategy>(readItems, writeItems, context);
  parts.taxRates = std::make_shared<TaxRateSavingStrategy>(
      readTaxes, std::make_shared<WriteTaxDataSource::Remote>(remote), context);
  parts.itemRows = readItems;
  return std::make_shared<InventoryImportRepositoryImpl>(std::move(parts));
}

}  // namespace

std::shared_ptr<InventoryExportRepository> makeInventoryExportRepository() {
  InventoryExportRepositoryImpl::Parts parts;
  parts.items = std::make_shared<ReadItemDataSource::Local>();
  parts.modifiers = std::make_shared<ReadModifierDataSource::Local>();
  parts.taxes = std::make_shared<ReadTaxDataSource::Local>();
  parts.itemCodec = std::make_shared<InventoryExchangeCodec::Item>(kExchangeBatch);
  parts.modifierCodec = std::make_shared<InventoryExchangeCodec::Modifier>(kExchangeBatch);
  parts.taxRateCodec = std::make_shared<InventoryExchangeCodec::TaxRates>(kExchangeBatch);
  parts.categoryCodec = std::make_shared<InventoryExchangeCodec::Category>(kExchangeBatch);
  parts.converter = std::make_shared<ExcelFileConvertingStrategy::Remote>(RemoteDB::shared());
  return std::make_shared<InventoryExportRepositoryImpl>(std::move(parts));
}

std::shared_ptr<InventoryExchangeContainer> makeInventoryExchangeContainer() {
  auto container = std::make_shared<InventoryExchangeContainer>();
  container->importRepository = makeImportRepository();
  container->exportRepository = makeInventoryExportRepository();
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
  registry.registerFactory<InventoryImportRepository>(
      [&registry] { return registry.get<InventoryExchangeContainer>()->importRepository; });
  registry.registerFactory<InventoryExportRepository>(
      [&registry] { return registry.get<InventoryExchangeContainer>()->exportRepository; });
}
