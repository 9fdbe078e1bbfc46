#pragma once

// The happy-hour pages, which only the inventory opens: the sample list and
// the sample entry form.
struct HappyHourPage {
  static constexpr const char* kRoute = "HappyHourRoute";
  static constexpr const char* kPath = "/happy-hour";
};

struct AddHappyHourPage {
  static constexpr const char* kRoute = "AddHappyHourRoute";
  static constexpr const char* kPath = "/add-happy-hour";
};
