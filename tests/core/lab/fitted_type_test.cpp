#include "core/lab/fitted_type.h"

#include <gtest/gtest.h>

namespace {

// A text ten pixels wide for each unit of type, in rooms of a few widths.
TEST(FittedTypeTest, ATextShrinksFromClassroomTypeTowardTheNormalOneUntilItFits) {
    const struct {
        double size;
        double floor;
        double room;
        double type;
    } cases[] = {
        {18, 12, 200, 18},      // fits as it is
        {18, 12, 170, 17},      // two steps smaller
        {18, 12, 100, 12},      // never below the normal type, even where that is still too wide
        {12, 12, 100, 12},      // the normal view keeps its type
        {16.5, 11.2, 113, 11.2},  // the last step stops at the normal type
    };
    for (const auto& c : cases) {
        const double type = lab::FittedType(c.size, c.floor, c.room, [](double t) { return 10 * t; });
        EXPECT_EQ(type, c.type) << c.size << " in " << c.room;
    }
}

}  // namespace
