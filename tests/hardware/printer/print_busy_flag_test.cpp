#include <gtest/gtest.h>

#include <optional>

#include "hardware/printer/print_busy_flag.h"

namespace {

// A queued job hands its share on to the dispatch that prints it, while the
// next job is queued with a share of its own: the drains must wait for both.
TEST(PrintBusyFlagTest, OverlappingPrintsKeepTheFlagRaisedUntilTheLastEnds) {
  for (const bool firstEndsFirst : {true, false}) {
    SCOPED_TRACE(firstEndsFirst ? "first ends first" : "second ends first");
    PrintBusyFlag flag;
    std::optional<PrintBusyHold> queued(std::in_place, flag);
    std::optional<PrintBusyHold> dispatch(std::in_place, std::move(*queued));
    queued.reset();  // the queueing ends, its print runs on
    EXPECT_TRUE(flag.isPrinting());
    std::optional<PrintBusyHold> second(std::in_place, flag);

    (firstEndsFirst ? dispatch : second)->release();
    EXPECT_TRUE(flag.isPrinting());
    (firstEndsFirst ? dispatch : second).reset();  // a release counts once
    EXPECT_TRUE(flag.isPrinting());

    (firstEndsFirst ? second : dispatch).reset();
    EXPECT_FALSE(flag.isPrinting());
    flag.lower();  // a stray lowering does not leave the next print uncounted
    const PrintBusyHold third(flag);
    EXPECT_TRUE(flag.isPrinting());
  }
}

}  // namespace
