/*
 * Checks that a new picture is white in its top left square of 202 x 202 pixels and transparent
 * beyond, or white throughout when smaller.
 */
#include "picture.h"
#include "store_fixture.h"

namespace {

TEST(Picture, NewPictureIsWhiteInItsSquareAndClearBeyond) {
    const QImage image = GRAPH_WhitePicture(QSize(300, 250));
    ASSERT_EQ(image.format(), QImage::Format_ARGB32);
    // A wrong size ends the test here, before pixels outside the picture are read.
    ASSERT_EQ(image.size(), QSize(300, 250));
    const std::string white = ColourText(COLOUR_WHITE);
    const std::string clear = ColourText(qRgba(0, 0, 0, 0));
    EXPECT_EQ(ColourAt(image, 0, 0), white);
    EXPECT_EQ(ColourAt(image, 201, 201), white);
    EXPECT_EQ(ColourAt(image, 202, 0), clear);
    EXPECT_EQ(ColourAt(image, 0, 202), clear);
    EXPECT_EQ(ColourAt(image, 299, 249), clear);
}

TEST(Picture, SmallerPictureIsWhiteAllOver) {
    const QImage image = GRAPH_WhitePicture(QSize(10, 5));
    EXPECT_EQ(ColourAt(image, 9, 4), ColourText(COLOUR_WHITE));
}

} // namespace
