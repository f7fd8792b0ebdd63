/*
 * Checks the clipboard commands against Qt's own clipboard, which the whole process shares. Text
 * goes in through CLIP_PutText and comes back through CLIP_Text, while the graph and picture tests
 * also use QClipboard directly, so a mistake made alike in writing and reading would still show.
 * The tests need a QGuiApplication to exist.
 */
#include "clipboard.h"
#include "outcomes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

class Clipboard : public testing::Test {
protected:
    // Text left by an earlier test could otherwise satisfy a later one.
    void SetUp() override { QGuiApplication::clipboard()->clear(); }

    // The clipboard's text; with a GUI application the clipboard is there.
    static std::optional<QString> HeldText() {
        const Expected<std::optional<QString>, QString> text = CLIP_Text();
        EXPECT_TRUE(Succeeded(text));
        // A failed read and a clipboard without text both end as nullopt here; only the
        // expectation above tells them apart.
        return text.value_or(std::nullopt);
    }
};

class ClipboardText : public Clipboard, public testing::WithParamInterface<QString> {};

TEST_P(ClipboardText, RoundTrips) {
    EXPECT_TRUE(Succeeded(CLIP_PutText(GetParam())));
    EXPECT_EQ(HeldText(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, ClipboardText,
                         testing::Values(QString(), QStringLiteral("Math.sin(x)*y"),
                                         QStringLiteral("a\nb\n"),
                                         QStringLiteral("x\u00b2 + \u03c0 \u2211")));

TEST_F(Clipboard, GraphIsOneItemWithThePictureAndTheEquation) {
    QImage picture(202, 202, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    // Off centre and with unequal sides, the block would show up a flipped or transposed picture.
    QPainter(&picture).fillRect(10, 20, 30, 40, QColor(72, 61, 139));

    EXPECT_TRUE(Succeeded(CLIP_PutGraph(picture, "x*y")));

    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(held->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(held->imageData()).convertToFormat(QImage::Format_ARGB32),
              picture);
    EXPECT_EQ(held->text(), "x*y");
    EXPECT_EQ(HeldText(), "x*y");
}

TEST_F(Clipboard, ClearLeavesNoText) {
    ASSERT_TRUE(Succeeded(CLIP_PutText("gone")));
    EXPECT_TRUE(Succeeded(CLIP_Clear()));
    EXPECT_EQ(HeldText(), std::nullopt);
}

TEST_F(Clipboard, APictureAloneIsNoText) {
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    EXPECT_EQ(HeldText(), std::nullopt);
}

} // namespace
