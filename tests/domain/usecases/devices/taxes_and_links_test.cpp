#include <gtest/gtest.h>

#include "data/db/local_db.h"
#include "data/repositories/devices_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "support/back_office_fixture.h"

namespace {

class TaxesAndLinksTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    openLocalDb();
    createLocalSchema();
    for (const char* table : {"t_items_printers", "s_printers", "t_tax", "t_tax_relations"})
      run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)));
  }

  void put(const char* table, const Json& rows) {
    Rows list;
    for (const Json& row : rows) list.push_back(row);
    run(LocalDB::instance().insertManyBatch(QString::fromLatin1(table), list));
  }

  std::shared_ptr<DevicesRepository> repo =
      std::make_shared<DevicesRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>());
};

template <typename List>
QStringList linkIds(const List& list) {
  QStringList out;
  for (const auto& link : list) out << link.id.value_or(QString());
  return out;
}

TEST_F(TaxesAndLinksTest, ItemPrinterLinksSkipDeletedPrintersOnlyInTheJoinedRead) {
  put("s_printers", Json::array({Json{{"id", "p1"}, {"name", "Hot"}, {"mark_deleted", "0"}},
                                 Json{{"id", "p2"}, {"name", "Old"}, {"mark_deleted", "1"}}}));
  put("t_items_printers",
      Json::array({Json{{"id", "l1"}, {"s_items_id", "i1"}, {"s_printers_id", "p1"}, {"is_active", "0"},
                        {"mark_deleted", "0"}},
                   Json{{"id", "l2"}, {"s_items_id", "i1"}, {"s_printers_id", "p2"}, {"is_active", "1"},
                        {"mark_deleted", "0"}},
                   Json{{"id", "l3"}, {"s_items_id", "i1"}, {"s_printers_id", "p1"}, {"is_active", "1"},
                        {"mark_deleted", "1"}},
                   Json{{"id", "l4"}, {"s_items_id", "i1"}, {"s_printers_id", "missing"}, {"mark_deleted", "0"}}}));
  TItemPrinterActions actions(repo);
  EXPECT_EQ(linkIds(run(actions.getLocalItemsPrintersByItemId(QStringLiteral("i1")))), QStringList{"l1"});
  QStringList all = linkIds(run(actions.getLocalItemsPrintersByItemIdNew(QStringLiteral("i1"))));
  all.sort();
  EXPECT_EQ(all, (QStringList{"l1", "l2", "l3", "l4"}));

  Row link = Json::object();
  link["s_items_id"] = "i9";
  link["s_printers_id"] = "p1";
  link["is_active"] = "1";
  const TItemPrinter created = run(actions.create(link));
  ASSERT_TRUE(created.id.has_value());
  EXPECT_TRUE(run(actions.remove(*created.id)));
  EXPECT_EQ(account->rows("t_items_printers", QStringLiteral("s_items_id = 'i9'"))[0]["mark_deleted"], "1");
}

TEST_F(TaxesAndLinksTest, TaxLinksAndTaxesOnFees) {
  put("t_tax", Json::array({Json{{"id", "t1"}, {"itemid", "i1"}, {"idtax", "1"}, {"mark_deleted", "0"}},
                            Json{{"id", "t2"}, {"itemid", "cat"}, {"idtax", "2"}, {"mark_deleted", "0"}},
                            Json{{"id", "t3"}, {"itemid", "i1"}, {"idtax", "3"}, {"mark_deleted", "1"}}}));
  put("t_tax_relations",
      Json::array({Json{{"id", "r1"}, {"src_tax_fee_id", "f1"}, {"applied_tax_id", "1"}, {"mark_deleted", "0"}},
                   Json{{"id", "r2"}, {"src_tax_fee_id", "f1"}, {"applied_tax_id", "2"}, {"mark_deleted", "1"}}}));
  const auto links = run(TTaxOperations(repo).getLocal(QStringLiteral("i1")));
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].idtax, "1");
  const auto onFee = run(TTaxRelationsOperations(repo).getLocal(QStringLiteral("f1")));
  ASSERT_EQ(onFee.size(), 1u);
  EXPECT_EQ(onFee[0].appliedTaxId, "1");
  EXPECT_EQ(onFee[0].toJson()["dtedit"], "now()");

  Row link = Json::object();
  link["itemid"] = "i5";
  link["idtax"] = "1";
  const TTax created = run(TTaxOperations(repo).create(link));
  EXPECT_TRUE(run(TTaxOperations(repo).remove(created.id)));
  EXPECT_EQ(server.requestsTo("/api/v1.9/update").last().json()["data"]["mark_deleted"], 1);
}

TEST_F(TaxesAndLinksTest, ANewTaxTypeSendsItsStoredKind) {
  SNDSType fee;
  fee.id = QStringLiteral("0");
  fee.name = QStringLiteral("Service");
  fee.value = 7.5;
  fee.type = NdsType::fee;
  fee.included = QStringLiteral("0");
  fee.isDefault = QStringLiteral("1");
  const SNDSType stored = run(TaxesAndFeesOperations(repo).create(fee));
  const Json sent = server.requestsTo("/api/v1.9/create").last().json()["data"];
  EXPECT_EQ(sent["type"], "1");
  EXPECT_EQ(sent["value"], 7.5);
  EXPECT_NE(stored.id, "0");
  EXPECT_EQ(stored.type, NdsType::fee);
  EXPECT_EQ(stored.value, 7.5);
}

}  // namespace
