#pragma once

#include <QString>

#include <memory>

class Navigator;
class OrderBloc;
struct OrderFailure;

// The steps every edition's order page takes alike.
namespace OrderScreenSteps {

// Shows the engine's failure on the status page and, once that page has
// closed, has the engine load the order again (the page shows its progress
// until then). With `afterFrame` the page draws its own state first, and
// the step ends there when the page (`alive`) has gone meanwhile.
void showFailure(Navigator* navigator, std::weak_ptr<OrderBloc> engine, const OrderFailure& failure,
                 QString screen, bool afterFrame = false, std::weak_ptr<bool> alive = {});

}  // namespace OrderScreenSteps
