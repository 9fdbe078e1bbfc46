/*
 * Keeps taxes, fees and the link rows that say which tax is charged on which fee. The rules turn
 * the editor's ticks into link writes and stored links back into ticks; the repository carries
 * those writes out through the data source and then pulls the tables. Its coroutines work on
 * copies of the shared services taken before their first suspension, so they never read the
 * repository's members afterwards.
 */
#include "domain/usecases/venue/taxes_and_fees_repository.h"

#include "data/repositories/taxes_and_fees_data_source.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

const QString kNdsTypes = QString::fromLatin1(SNDSType::table);
const QString kTaxRelations = QString::fromLatin1(TTaxRelations::table);

// The row keeps its id and its two tax ids, so sending it again changes the existing link rather
// than adding one.
TTaxRelations markedRelation(TTaxRelations row, const char* mark) {
  row.markDeleted = QString::fromLatin1(mark);
  return row;
}

// Free of the repository: a save may outlive the page that made it.
QCoro::Task<TTaxRelations> linkTaxToFee(TaxesAndFeesRepository::Services s, SNDSType fee, SNDSType tax) {
  // A fresh id on every call: nothing here looks for an existing link, so calling twice for one
  // pair sends two rows.
  TTaxRelations relation;
  relation.id = s.newId();
  relation.srcTaxFeeId = fee.id;
  relation.appliedTaxId = tax.id;
  const TTaxRelations stored = co_await s.source->createTTaxRelations(relation);
  co_await s.syncTable->handle(kTaxRelations);
  co_return stored;
}

}  // namespace

// The outer optional says whether to replace the link, the inner one is the new link. Leaving it
// out keeps the link; an outer value holding an empty inner one clears it.
FeeTaxRelation FeeTaxRelation::copyWith(std::optional<bool> checked,
                                        std::optional<std::optional<TTaxRelations>> relation) const {
  FeeTaxRelation copy = *this;
  if (checked) copy.isChecked = *checked;
  if (relation) copy.tTaxRelation = *relation;
  return copy;
}

// With A (linked) and B (not linked) ticked, and C (linked) and D (not linked) cleared, rows gets
// A marked "0" and C marked "1", toLink gets B, and D leaves no trace.
FeeTaxLinks TaxesAndFeesRules::linksOf(const std::vector<FeeTaxRelation>& ticked,
                                       const std::vector<FeeTaxRelation>& cleared) {
  FeeTaxLinks links;
  for (const FeeTaxRelation& entry : ticked) {
    if (entry.tTaxRelation) {
      links.rows.push_back(markedRelation(*entry.tTaxRelation, "0"));
    } else {
      links.toLink.push_back(entry.ndsType);
    }
  }
  for (const FeeTaxRelation& entry : cleared)
    if (entry.tTaxRelation) links.rows.push_back(markedRelation(*entry.tTaxRelation, "1"));
  return links;
}

std::vector<FeeTaxRelation> TaxesAndFeesRules::entriesOf(const std::vector<SNDSType>& taxes,
                                                         const std::vector<TTaxRelations>& rows) {
  std::vector<FeeTaxRelation> entries;
  entries.reserve(taxes.size());
  for (const SNDSType& tax : taxes) entries.push_back(FeeTaxRelation{tax, std::nullopt, false});
  for (const TTaxRelations& row : rows) {
    // The first entry with the tax's id takes the row. When two rows name the same tax, the later
    // one replaces the earlier in that entry, so only the later can be cleared from the editor.
    for (FeeTaxRelation& entry : entries) {
      if (entry.ndsType.id != row.appliedTaxId) continue;
      entry = entry.copyWith(true, row);
      break;
    }
  }
  return entries;
}

TaxesAndFeesRepository::TaxesAndFeesRepository(Services services) : s_(std::move(services)) {}

QCoro::Task<std::vector<SNDSType>> TaxesAndFeesRepository::fetchNdsTypes() {
  const std::shared_ptr<TaxesAndFeesDataSource> source = s_.source;
  co_return co_await source->fetchNdsTypes();
}

QCoro::Task<SNDSType> TaxesAndFeesRepository::create(std::vector<SNDSType> taxes, SNDSType record) {
  const Services s = s_;
  const SNDSType stored = co_await s.source->create(record);
  if (record.type == NdsType::fee && !taxes.empty()) {
    // Links use the stored record, so they carry the id the source answered with. Each link also
    // pulls the relations: three taxes make three pulls here and a fourth after the loop.
    for (const SNDSType& tax : taxes) co_await linkTaxToFee(s, stored, tax);
    co_await s.syncTable->handle(kTaxRelations);
  }
  co_await s.syncTable->handle(kNdsTypes);
  co_return stored;
}

QCoro::Task<TTaxRelations> TaxesAndFeesRepository::createTTaxRelations(SNDSType fee, SNDSType tax) {
  return linkTaxToFee(s_, std::move(fee), std::move(tax));
}

// Links handed over with a record that is not a fee are ignored, yet both tables are pulled either
// way.
QCoro::Task<SNDSType> TaxesAndFeesRepository::update(SNDSType record, FeeTaxLinks links) {
  const Services s = s_;
  const SNDSType stored = co_await s.source->update(record);
  if (record.type == NdsType::fee) {
    // Only once the fee is stored: a link must not name a fee the server refused.
    for (const SNDSType& tax : links.toLink) co_await linkTaxToFee(s, stored, tax);
    for (const TTaxRelations& row : links.rows) co_await s.source->updateTTaxRelations(row);
  }
  co_await s.syncTable->handle(kNdsTypes);
  co_await s.syncTable->handle(kTaxRelations);
  co_return stored;
}

// The record is marked first, so if that write throws, its links stay live. The relations are
// pulled only when at least one link was marked.
QCoro::Task<SNDSType> TaxesAndFeesRepository::remove(SNDSType record) {
  const Services s = s_;
  SNDSType deleted = record;
  deleted.markDeleted = QStringLiteral("1");
  const SNDSType stored = co_await s.source->update(deleted);
  const std::vector<TTaxRelations> links = co_await s.source->fetchRelationsNaming(record.id);
  for (const TTaxRelations& row : links) co_await s.source->updateTTaxRelations(markedRelation(row, "1"));
  co_await s.syncTable->handle(kNdsTypes);
  if (!links.empty()) co_await s.syncTable->handle(kTaxRelations);
  co_return stored;
}

QCoro::Task<std::vector<FeeTaxRelation>> TaxesAndFeesRepository::fetchTTaxRelations(
    std::vector<SNDSType> taxes, QString feeId) {
  const std::shared_ptr<TaxesAndFeesDataSource> source = s_.source;
  const std::vector<TTaxRelations> rows = co_await source->fetchTTaxRelations(std::move(feeId));
  co_return TaxesAndFeesRules::entriesOf(taxes, rows);
}
