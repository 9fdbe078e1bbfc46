#include "app/state/ui_bloc.h"

UIBloc::UIBloc(QObject* parent) : Bloc(UIState{}, parent) {
  on<UIEventLoaded>(&UIBloc::onLoaded);
}

AppInterface UIBloc::editionOf(const QString& code) {
  if (code == QLatin1String("1")) return AppInterface::quenda;
  if (code == QLatin1String("2")) return AppInterface::tovel;
  if (code == QLatin1String("3")) return AppInterface::yorv;
  return AppInterface::velmarpos;
}

QCoro::Task<> UIBloc::onLoaded(const UIEventLoaded& event, Emit& emitter) {
  if (!event.quiet) {
    UIState loading = emitter.state();
    loading.status = UIState::Status::loading;
    emitter(loading);
  }
  UIState next;
  next.edition = editionOf(event.edition);
  next.brightness = event.brightness;
  next.status = UIState::Status::completed;
  emitter(next);
  co_return;
}
