#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/models/s_client.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_field.h"

class ChangeStreams;
class DBRepository;
class FormEditorDialog;
class FormModel;
class GetLocalClients;
class ScreenPorts;

// The one client editor: a client's name, phone, e-mail and day of birth as
// a field table, a form that stores the client through the generic table
// writes (the back office, or the venue's local server with its check that
// nobody changed the client since it was read), and the kit's editor page
// raised over the window. The order's clients sheet (main and Vantor
// layouts), the Vantor tab name and the delivery client editor all open it;
// each says which fields its venue setting requires and what follows a
// stored client.

// Which of a client's fields must be filled. The settings number them 0 (the
// name), 1 (the phone) and 2 (the e-mail); other numbers count for nothing.
struct ClientRequiredFields {
  bool name = false;
  bool phone = false;
  bool email = false;

  // The order settings' text of digits ("0,1,2").
  static ClientRequiredFields ofDigits(const QString& text);
  // The delivery settings' list of numbers.
  static ClientRequiredFields ofNumbers(const std::vector<int>& numbers);
};

struct ClientEditorSetup {
  std::shared_ptr<DBRepository> repository;
  // Told of the clients table after a stored write; none for no one.
  ChangeStreams* changes = nullptr;
  // The live clients, read for the same-phone and same-e-mail checks.
  std::shared_ptr<GetLocalClients> clients;
  KitDialogHostLookup dialogs;
  ClientRequiredFields required;
  // A client whose phone (its digits, however written) or e-mail (letter
  // case aside) another live client has is refused on that field.
  bool refusesSamePhone = false;
  bool refusesSameEmail = false;
  // "#" stands for a digit; the default mask when empty.
  QString phoneMask;
  bool offersBirthday = true;
  // The last day a birthday may be; the system's today when unset.
  std::function<QDate()> today;
  // Message keys of the page's title.
  QString newTitleKey = QStringLiteral("orderOrderScreenActionsChangeClientAdd");
  QString editTitleKey = QStringLiteral("orderOrderScreenActionsChangeClientTitle");
  // The client as stored, once the editor saved it; `created` for a new one.
  std::function<void(const SClient& client, bool created)> saved;
};

namespace ClientEditor {

inline constexpr const char* kDefaultPhoneMask = "+1 ### ### ####";
inline constexpr int kFirstBirthdayYear = 1900;

// The setup's shared part from the shell's ports: the writes, the change
// streams, the clients, the dialog host, the phone mask and today. Each
// place then sets its required fields, checks and what follows a save.
ClientEditorSetup setupOf(ScreenPorts& ports);

// The field table: "name", "phone" (shaped by the mask and checked against
// it), "email" (an address) and "birthday" (a date from 1900 to today).
std::vector<FormFieldSpec> fields(const ClientEditorSetup& setup);

// What a phone field keeps of what was typed: digits and "+", laid out by
// the mask. The mask's own leading digits ("+1 ") are never read as typed.
QString shapePhone(const QString& typed, const QString& mask);

// The form over `editing`, or over a new client when none.
std::unique_ptr<FormModel> form(const ClientEditorSetup& setup, const std::optional<SClient>& editing);

// The editor page over `editing` (none adds a client), not yet raised.
std::shared_ptr<FormEditorDialog> editor(const ClientEditorSetup& setup, const std::optional<SClient>& editing);

// Raises the editor through the setup's dialog host; null when no window
// can show it.
std::shared_ptr<FormEditorDialog> open(const ClientEditorSetup& setup, const std::optional<SClient>& editing);

}  // namespace ClientEditor
