#pragma once

#include <QByteArray>

#include <vector>

#include "core/json/json.h"

// Cuts a byte stream into the JSON objects written one after another into
// it: an object split over several reads is reassembled, several objects in
// one read come out one by one. Bytes outside any object that are not
// blanks count as one unreadable message (an empty object).
class JsonStreamFramer {
 public:
  std::vector<Json> feed(const QByteArray& bytes);
  bool pending() const { return !buffer_.isEmpty(); }

 private:
  QByteArray buffer_;
  qsizetype scanned_ = 0;  // bytes of buffer_ already scanned
  int depth_ = 0;
  bool inString_ = false;
  bool escaped_ = false;
};
