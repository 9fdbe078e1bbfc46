#pragma once

#include <QString>

#include <optional>
#include <vector>

// What the kiosk's receipt options decide without drawing: which channels
// show in which form, the phone check, and what print and close send.
namespace KioskReceiptOptionsRules {

// The mask when the sales point has none.
inline constexpr const char* kDefaultMask = "+1 ### ### ####";

// A channel's row: the button that opens its field, the field, or the
// words that it has been sent.
enum class KioskChannelForm { button, field, sent };
KioskChannelForm channelForm(bool sent, bool opened, const QString& entry);

// "print_options": 0 offers the SMS row, 1 the e-mail row.
bool offersSms(const std::vector<int>& printOptions);
bool offersEmail(const std::vector<int>& printOptions);

// An entry that is not empty and holds a Latin or Cyrillic letter or is
// shorter than the mask cannot be sent; an empty one is no error.
bool phoneRefused(const QString& entry, const QString& mask);
// Whether the send button of the SMS row sends.
bool phoneSendable(const QString& entry, const QString& mask);

// What a print or a close leaves to the machine: the channels not yet
// served, and whether paper is printed.
struct KioskReceiptRequest {
  std::optional<QString> phone;
  std::optional<QString> email;
  bool skipPrinting = false;
};
KioskReceiptRequest printRequest(const QString& phone, bool smsSent, const QString& email, bool emailSent);

// Close: none when both entries are empty (the session is cancelled), else
// the messages still due without paper.
std::optional<KioskReceiptRequest> closeRequest(const QString& phone, bool smsSent, const QString& email,
                                                bool emailSent);

}  // namespace KioskReceiptOptionsRules
