#include <gtest/gtest.h>

#include <optional>

#include "domain/venue/payment_types/payment_types_fixture.h"
#include "support/back_office_bound.h"
#include "support/held_back_office.h"
#include "support/scrubbed_object.h"

// The drawer may take the manager to another page while a rename is still
// out: the section goes with its state machine, and the rename's late
// refusal touches nothing of them.
TEST_F(PaymentTypesMachinesTest, ARenameThatEndsAfterItsSectionWentTouchesNothingOfIt) {
  TypesOfPaymentsChangeBloc::Services change;
  change.operations = std::make_shared<TypesOfPaymentsOperations>(backOfficeBound<DevicesRepositoryImpl>());
  change.syncTable = sl<SyncTable>();
  change.clock = clock;
  std::optional<STypesPayment> card;
  for (const STypesPayment& stored : run(change.operations->getLocalTypesOfPayments()))
    if (stored.name == QLatin1String("Card")) card = stored;
  ASSERT_TRUE(card);
  card->name = QStringLiteral("Cards");
  {
    HeldBackOffice held(server, {QStringLiteral("/api/v1.9/update")}, 300);
    ScrubbedObject<TypesOfPaymentsChangeBloc> machine(std::move(change));
    machine->add(TypesOfPaymentsChangeSave{*card, false});
    spinUntil([&] { return held.held == 1; });
    machine.destroy();
  }
  run(sl<SyncTable>()->handle(QStringLiteral("s_types_of_payment")));
  EXPECT_EQ(listed(), (QStringList{"Cash", "Card", "Gift card"}));
}
