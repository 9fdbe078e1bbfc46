#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class KitConfirmDialog;
class KitDialogHost;

// The catalogue editors' question before a delete: `fullQuestion` as it
// stands, or the question about `word` ("item", "category", ...). "Yes"
// closes it and then runs `confirmed`; "No" or a tap beside changes nothing.
std::shared_ptr<KitConfirmDialog> confirmDeleteDialog(const QString& word, std::function<void()> confirmed,
                                                      const std::optional<QString>& fullQuestion = std::nullopt);

// The discard question of an editor page: "Yes" closes it and then runs
// `leave`; "No" or a tap beside keeps the page.
std::shared_ptr<KitConfirmDialog> discardDialog(std::function<void()> leave);

// Leaving an editor page: without unsaved changes `leave` runs at once;
// with them the discard question is raised on `host` and `leave` runs only
// after "Yes". False when a question was due but there was no window for it.
bool showDiscardDialog(KitDialogHost* host, bool unsavedChanges, std::function<void()> leave);
