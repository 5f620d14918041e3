#include "toolbar/model/TBStoredPositions.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct StoredCase {
    int stored;
    int offset;      // as a dock offset and a floating coordinate
    int clientSize;  // as a client size without limits of the window's own
};

class StoredNumbers : public ::testing::TestWithParam<StoredCase> {};

// What the system can show passes unchanged; anything beyond is brought to the nearest place it can show.
TEST_P(StoredNumbers, ComeBackWithinWhatAWindowCanTake) {
    const StoredCase& c = GetParam();
    EXPECT_EQ(StoredDockOffset(c.stored), c.offset);
    EXPECT_EQ(StoredFloatingPoint({c.stored, 7}), (TPoint{c.offset, 7}));
    EXPECT_EQ(StoredFloatingPoint({7, c.stored}), (TPoint{7, c.offset}));
    EXPECT_EQ(StoredClientSize(c.stored, 0, 0), c.clientSize);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredNumbers,
                         ::testing::Values(StoredCase{0, 0, 0}, StoredCase{-1, -1, 0}, StoredCase{-8, -8, 0},
                                           StoredCase{400, 400, 400}, StoredCase{-1920, -1920, 0},
                                           StoredCase{32767, 32767, 32767}, StoredCase{32768, 32767, 32767},
                                           StoredCase{-32768, -32768, 0}, StoredCase{-32769, -32768, 0},
                                           StoredCase{100000000, 32767, 32767}, StoredCase{INT_MAX, 32767, 32767},
                                           StoredCase{INT_MIN, -32768, 0}));

struct SizeCase {
    int stored, minimum, maximum, expected;
};

class StoredClientSizes : public ::testing::TestWithParam<SizeCase> {};

// A stored client size keeps to the window's own limits, as a resize by the user does.
TEST_P(StoredClientSizes, KeepToTheWindowsLimits) {
    const SizeCase& c = GetParam();
    EXPECT_EQ(StoredClientSize(c.stored, c.minimum, c.maximum), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredClientSizes,
                         ::testing::Values(SizeCase{100, 32, 0, 100}, SizeCase{10, 32, 0, 32}, SizeCase{-5, 32, 0, 32},
                                           SizeCase{INT_MIN, 32, 0, 32}, SizeCase{INT_MAX, 32, 0, 32767},
                                           SizeCase{500, 32, 300, 300}, SizeCase{500, 32, -1, 500},
                                           // Limits that make no sense themselves still give a size a window can have.
                                           SizeCase{50, -10, 0, 50}, SizeCase{50, 100, 20, 100},
                                           SizeCase{50, INT_MAX, 0, 32767}, SizeCase{-50, INT_MIN, INT_MIN, 0}));

}  // namespace
