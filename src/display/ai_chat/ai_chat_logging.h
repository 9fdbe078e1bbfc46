#pragma once

#include <QLoggingCategory>

// "velmar.display.ai_chat": the assistant chat's own messages, a question
// left unanswered and a refused upload of the venue's data among them.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayAiChat)
