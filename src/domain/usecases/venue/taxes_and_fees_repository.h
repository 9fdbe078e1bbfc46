#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_nds_type.h"
#include "data/models/t_links.h"

class SyncTable;
class TaxesAndFeesDataSource;

// One tax as the editor of a fee offers it: the tax, the live row that
// charges it on the fee (none when it is not linked) and whether it is ticked.
struct FeeTaxRelation {
  SNDSType ndsType;
  std::optional<TTaxRelations> tTaxRelation;
  bool isChecked = false;

  FeeTaxRelation copyWith(std::optional<bool> checked,
                          std::optional<std::optional<TTaxRelations>> relation = std::nullopt) const;
};

// What a save of a fee writes of its links: the rows of linked taxes sent
// again (live when still ticked, marked deleted when cleared) and the taxes
// newly ticked, which get rows of their own.
struct FeeTaxLinks {
  std::vector<TTaxRelations> rows;
  std::vector<SNDSType> toLink;
};

namespace TaxesAndFeesRules {
// A cleared tax that was never linked writes nothing.
FeeTaxLinks linksOf(const std::vector<FeeTaxRelation>& ticked, const std::vector<FeeTaxRelation>& cleared);
// One entry per offered tax in the given order, ticked when a live row of
// the fee names it; rows naming a tax not offered are left out.
std::vector<FeeTaxRelation> entriesOf(const std::vector<SNDSType>& taxes,
                                      const std::vector<TTaxRelations>& rows);
}  // namespace TaxesAndFeesRules

// The taxes and fees section's reads and writes: each operation writes the
// record first and its links after it, then pulls every table it wrote so
// that the order totals, the kiosk and the checkout sheet see the change.
// Failures (a refusal, a failed request, a failed read) are passed on; the
// writes before one stay.
class TaxesAndFeesRepository {
 public:
  struct Services {
    std::shared_ptr<TaxesAndFeesDataSource> source;
    std::shared_ptr<SyncTable> syncTable;
    std::function<QString()> newId;
  };

  explicit TaxesAndFeesRepository(Services services);

  QCoro::Task<std::vector<SNDSType>> fetchNdsTypes();
  // The record, then for a fee one link per tax in order; answers the stored record.
  QCoro::Task<SNDSType> create(std::vector<SNDSType> taxes, SNDSType record);
  // A new link of `tax` to `fee`, followed by its own pull.
  QCoro::Task<TTaxRelations> createTTaxRelations(SNDSType fee, SNDSType tax);
  // The record, then for a fee the newly ticked taxes' links and the rows.
  QCoro::Task<SNDSType> update(SNDSType record, FeeTaxLinks links);
  // Marks the record deleted and every live link that names it, as the fee
  // or as the tax charged, so that a deleted tax is charged on no fee.
  QCoro::Task<SNDSType> remove(SNDSType record);
  QCoro::Task<std::vector<FeeTaxRelation>> fetchTTaxRelations(std::vector<SNDSType> taxes, QString feeId);

 private:
  Services s_;
};
