#pragma once

#include <QString>

#include <stdexcept>

// A navigation that cannot be carried out. The stack stays as it was.
class RouteException : public std::runtime_error {
 public:
  enum class Kind {
    noRouteMatch,      // the page name or path is not in the route table
    missingArgument,   // a route without fallback was reached without its record
    wrongArgument,     // the route carries the record of another route
    missingParameter,  // a path parameter is absent or not of its kind
  };

  RouteException(Kind kind, const QString& message)
      : std::runtime_error(message.toStdString()), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};
