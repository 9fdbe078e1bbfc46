#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"

// The nested pages of the reasons and notes section (a category's items,
// a new note, a note changed), kept by the route table
// (app_route_table.cpp): the section's own page shows their panes itself.

struct ReasonsAndNotesCategoryItemsRouteArgs {
  QString categoryName;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "ReasonsAndNotesCategoryItemsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{
        pathField("categoryName", &ReasonsAndNotesCategoryItemsRouteArgs::categoryName, "categoryName"),
        field("key", &ReasonsAndNotesCategoryItemsRouteArgs::key)};
  }
};

struct ReasonsAndNotesAddRouteArgs {
  std::optional<QString> clonedNoteItemId;
  std::optional<QString> key;

  static constexpr const char* kRecord = "ReasonsAndNotesAddRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("clonedNoteItemId", &ReasonsAndNotesAddRouteArgs::clonedNoteItemId, "sNoteId",
                                PathParam::ifPresent),
                      field("key", &ReasonsAndNotesAddRouteArgs::key)};
  }
};

struct ReasonsAndNotesEditRouteArgs {
  QString sNoteId;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "ReasonsAndNotesEditRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("sNoteId", &ReasonsAndNotesEditRouteArgs::sNoteId, "sNoteId"),
                      field("key", &ReasonsAndNotesEditRouteArgs::key)};
  }
};
