#include "hardware/terminal/netevia_pin_pad/json_stream_framer.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

std::vector<Json> JsonStreamFramer::feed(const QByteArray& bytes) {
  std::vector<Json> messages;
  buffer_.append(bytes);
  qsizetype start = 0;
  bool stray = false;
  for (qsizetype i = scanned_; i < buffer_.size(); ++i) {
    const char c = buffer_[i];
    if (depth_ == 0) {
      if (c == '{') {
        if (stray) messages.push_back(Json::object());
        stray = false;
        start = i;
        depth_ = 1;
      } else if (!isBlank(c)) {
        stray = true;
      }
      continue;
    }
    if (inString_) {
      if (escaped_) {
        escaped_ = false;
      } else if (c == '\\') {
        escaped_ = true;
      } else if (c == '"') {
        inString_ = false;
      }
      continue;
    }
    if (c == '"') {
      inString_ = true;
    } else if (c == '{' || c == '[') {
      ++depth_;
    } else if (c == '}' || c == ']') {
      if (--depth_ == 0) {
        const Json parsed = Json::parse(buffer_.constData() + start, buffer_.constData() + i + 1, nullptr, false);
        messages.push_back(parsed.is_discarded() || !parsed.is_object() ? Json::object() : parsed);
        start = i + 1;
      }
    }
  }
  if (depth_ == 0) {
    if (stray) messages.push_back(Json::object());
    buffer_.clear();
    scanned_ = 0;
  } else {
    buffer_.remove(0, start);
    scanned_ = buffer_.size();
  }
  return messages;
}
