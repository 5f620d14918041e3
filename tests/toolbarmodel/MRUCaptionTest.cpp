// Recent-file captions: the accelerator runs 1..9 then A..Z and stops; ampersands in names show literally.

#include <gtest/gtest.h>

#include "toolbar/model/MRUCaption.h"

TEST(MRUCaption, AcceleratorRunsThroughDigitsThenLettersThenStops) {
    struct Case { int key; char expected; };
    for (const Case& c : {Case{0, '1'}, Case{8, '9'}, Case{9, 'A'}, Case{34, 'Z'}, Case{35, 0}, Case{-1, 0}})
        EXPECT_EQ(MRUAcceleratorChar(c.key), c.expected) << "key " << c.key;
}

TEST(MRUCaption, NameFollowsTheKeyWithAmpersandsDoubled) {
    EXPECT_EQ(MRUItemCaption(0, "a.txt"), "&1 a.txt");
    EXPECT_EQ(MRUItemCaption(9, "Tom & Jerry.doc"), "&A Tom && Jerry.doc");
    EXPECT_EQ(MRUItemCaption(35, "x&y"), "x&&y");
    EXPECT_EQ(MRUItemCaption(1, "Grüße.tbl"), "&2 Grüße.tbl");
}
