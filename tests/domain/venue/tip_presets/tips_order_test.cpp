#include <gtest/gtest.h>

#include <vector>

#include "domain/venue/tip_presets/tip_presets_blocs.h"

namespace {

STip tipPreset(const char* id, const char* sortnumber) {
  STip tip;
  tip.id = QString::fromLatin1(id);
  tip.name = tip.id;
  tip.sortnumber = QString::fromLatin1(sortnumber);
  return tip;
}

QString tipIdsOf(const std::vector<STip>& tips) {
  QString ids;
  for (const STip& tip : tips) ids += tip.id;
  return ids;
}

}  // namespace

TEST(TipsOrderTest, ADropMovesThePresetWithinTheFullOrderAndHiddenPresetsKeepTheirPlaces) {
  const std::vector<STip> full = {tipPreset("A", "0"), tipPreset("B", "1"), tipPreset("C", "2"), tipPreset("D", "3"),
                                  tipPreset("E", "4")};
  const std::vector<STip> narrowed = {full[0], full[2], full[4]};  // a search shows A, C and E
  struct Case {
    int from;
    int to;  // as a reorderable list reports it
    bool searching;
    const char* order;
  };
  const std::vector<Case> cases = {
      {0, 3, false, "BCADE"}, {0, 5, false, "BCDEA"}, {4, 0, false, "EABCD"}, {1, 2, false, "ABCDE"},
      {0, 3, true, "BCDEA"},  {2, 0, true, "EABCD"},  {0, 2, true, "BCDAE"},  {9, 0, true, "ABCDE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    EXPECT_EQ(tipIdsOf(TipsListBloc::reordered(full, c.searching ? narrowed : full, c.from, c.to)), c.order);
  }
}

TEST(TipsOrderTest, OnlyPresetsWhoseStoredNumberIsNotTheirPlaceAreWritten) {
  struct Case {
    std::vector<STip> order;
    const char* written;  // id=sortnumber of each row sent
  };
  const std::vector<Case> cases = {
      {{tipPreset("A", "0"), tipPreset("B", "1"), tipPreset("C", "2")}, ""},
      {{tipPreset("B", "1"), tipPreset("C", "2"), tipPreset("A", "0")}, "B=0 C=1 A=2 "},
      {{tipPreset("A", "0"), tipPreset("C", "2"), tipPreset("B", "1")}, "C=1 B=2 "},
      // Numbers given by additions count from 1: the first reorder rewrites them all.
      {{tipPreset("A", "1"), tipPreset("B", "2")}, "A=0 B=1 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    std::string written;
    for (const Json& row : TipsListBloc::sortRows(c.order))
      written += row["id"].get<std::string>() + "=" + row["sortnumber"].get<std::string>() + " ";
    EXPECT_EQ(written, c.written);
  }
}
