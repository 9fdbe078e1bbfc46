#pragma once

#include <QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_nds_type.h"
#include "data/models/t_links.h"

class DBRepository;

// The taxes and fees (`s_nds_type`) and the taxes charged on a fee
// (`t_tax_relations`): read from the local copy, written to the back office
// (or the venue's server) through the table routes. Nothing is written
// locally: the caller pulls the table it wrote. A write the server does not
// answer with its stored row fails with the server's message, or with
// "Error occured: " and the answer.
class TaxesAndFeesDataSource {
 public:
  virtual ~TaxesAndFeesDataSource() = default;
  // The live taxes and fees together, in storage order.
  virtual QCoro::Task<std::vector<SNDSType>> fetchNdsTypes() = 0;
  // The live rows that charge a tax on the fee `feeId`.
  virtual QCoro::Task<std::vector<TTaxRelations>> fetchTTaxRelations(QString feeId) = 0;
  // The live rows that name `id` as the fee or as the tax charged.
  virtual QCoro::Task<std::vector<TTaxRelations>> fetchRelationsNaming(QString id) = 0;
  virtual QCoro::Task<SNDSType> create(SNDSType type) = 0;
  virtual QCoro::Task<SNDSType> update(SNDSType type) = 0;
  virtual QCoro::Task<TTaxRelations> createTTaxRelations(TTaxRelations relation) = 0;
  virtual QCoro::Task<TTaxRelations> updateTTaxRelations(TTaxRelations relation) = 0;
};

class TaxesAndFeesDataSourceImpl : public TaxesAndFeesDataSource {
 public:
  explicit TaxesAndFeesDataSourceImpl(std::shared_ptr<DBRepository> repository);

  QCoro::Task<std::vector<SNDSType>> fetchNdsTypes() override;
  QCoro::Task<std::vector<TTaxRelations>> fetchTTaxRelations(QString feeId) override;
  QCoro::Task<std::vector<TTaxRelations>> fetchRelationsNaming(QString id) override;
  QCoro::Task<SNDSType> create(SNDSType type) override;
  QCoro::Task<SNDSType> update(SNDSType type) override;
  QCoro::Task<TTaxRelations> createTTaxRelations(TTaxRelations relation) override;
  QCoro::Task<TTaxRelations> updateTTaxRelations(TTaxRelations relation) override;

 private:
  std::shared_ptr<DBRepository> repository_;
};
