/*
 * Presents the chat bloc to the screen: reads go to the bloc's state, and start() and send() only
 * queue events on it. Replies therefore show up later as state, not as return values. refresh()
 * turns the state's messages into the rows of messages_.
 */
#include "display/ai_chat/ai_chat_controller.h"

#include "core/l10n/app_localizations.h"
#include "domain/navigation/side_drawer.h"

// Fetches the bloc once, so that the base class and bloc_ work on the same one.
AiChatScreenController::AiChatScreenController(AiChatScreenServices services, QObject* parent)
    : AiChatScreenController(services, services.bloc(), parent) {}

AiChatScreenController::AiChatScreenController(AiChatScreenServices services, std::shared_ptr<AiChatBloc> bloc,
                                               QObject* parent)
    : BlocController(*bloc, parent), services_(std::move(services)), bloc_(std::move(bloc)) {
  // Shows the messages that the bloc already holds when the screen opens.
  refresh();
}

AiChatScreenController::Status AiChatScreenController::status() const {
  switch (bloc_->state().status) {
    case AiChatState::Status::loading: return Status::Loading;
    case AiChatState::Status::failure: return Status::Failure;
    default: return Status::Chat;
  }
}

QString AiChatScreenController::errorText() const {
  const QString& error = bloc_->state().errorMessage;
  const AppLocalizations& texts = AppLocalizations::instance();
  // Tested first, so a missing service hides any error message the state also carries.
  if (bloc_->state().noService) return texts.text(u"aiChatNoService");
  if (error.isEmpty()) return texts.text(u"aiChatFailure");
  if (error == AiChatBloc::noAnswerText()) return texts.text(u"aiChatNoAnswer");
  return error;
}

void AiChatScreenController::start() { bloc_->add(UploadDataToAIEvent{}); }

bool AiChatScreenController::send(const QString& typed) {
  // Returns false when nothing was queued, so the caller can tell that the typed text was not
  // taken.
  if (bloc_->state().noService || !AiChatBloc::sendable(typed, bloc_->state().status)) return false;
  bloc_->add(SendMessageToAIEvent{typed});
  return true;
}

void AiChatScreenController::openDrawer() {
  if (SideDrawer* drawer = services_.drawer ? services_.drawer() : nullptr) drawer->open();
}

void AiChatScreenController::refresh() {
  std::vector<AiChatRow> rows;
  for (const AIChatMessage& message : bloc_->state().messages) rows.push_back({message.text, message.isUser});
  messages_.updateRecords(std::move(rows));
}
