/*
 * Registers the handlers that overwrite the baseline total; neither awaits anything, so each
 * finishes in one run.
 */
#include "domain/navigation/drawer_order_bloc.h"

#include <QDebug>

DrawerOrderBloc::DrawerOrderBloc(QObject* parent) : Bloc(DrawerOrderState{}, parent) {
  on<DrawerOrderUpdated>(
      [](const DrawerOrderUpdated& event, Emit& emitter) -> QCoro::Task<> {
        qDebug().noquote() << "DrawerOrderBloc: Order updated with total sum:" << event.total;
        emitter(DrawerOrderState{event.total});
        co_return;
      },
      droppable());
  on<DrawerOrderReset>(
      [](const DrawerOrderReset&, Emit& emitter) -> QCoro::Task<> {
        // A default state is also what the constructor starts from, so a reset restores total 0.0.
        emitter(DrawerOrderState{});
        co_return;
      },
      droppable());
}
