/*
 * Presses the memory, paste, copy and clear buttons and checks which boxes and what clipboard
 * content change, and which stay as they were. Both suite names stand for the same fixture. The
 * clipboard belongs to the whole process, not to the window, so a test that needs something on it
 * puts it there right before the click.
 */
#include "exchange_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The widget names that belong to one memory slot: its save button, its load button and its text
// box.
struct Slot {
    const char* save;
    const char* load;
    const char* box;
};

constexpr Slot SLOTS[] = {{"BTN_SV1", "BTN_LD1", "TXT_SV1"},
                          {"BTN_SV2", "BTN_LD2", "TXT_SV2"},
                          {"BTN_SV3", "BTN_LD3", "TXT_SV3"}};

using MemoryWindow = ExchangeWindow;

TEST_F(MemoryWindow, SaveFillsOnlyItsOwnSlot) {
    for (const Slot& slot : SLOTS) {
        // The boxes are refilled for every slot tried, so what an earlier round saved cannot pass
        // for the result of this one.
        for (const Slot& other : SLOTS)
            SetText(other.box, "kept");
        SetText("TXT_IN", "Math.sqrt(x)\ny");
        Click(slot.save);
        // Both loops run by reference over the same array, so equal addresses mean the same slot.
        for (const Slot& other : SLOTS)
            EXPECT_EQ(Text(other.box), &other == &slot ? "Math.sqrt(x)\ny" : "kept") << slot.save;
        // An empty input is saved like any other text: it empties the slot instead of leaving the
        // old content.
        SetText("TXT_IN", "");
        Click(slot.save);
        EXPECT_EQ(Text(slot.box), "") << slot.save;
    }
}

TEST_F(MemoryWindow, LoadAppendsAndWithShiftReplaces) {
    for (const Slot& slot : SLOTS) {
        SetText(slot.box, "+y");
        SetText("TXT_IN", "x");
        // Two plain loads append twice: "x" becomes "x+y" and then "x+y+y". With Shift the input
        // becomes just "+y", and an empty slot then empties it.
        Click(slot.load);
        Click(slot.load);
        EXPECT_EQ(Text("TXT_IN"), "x+y+y") << slot.load;
        Click(slot.load, Qt::ShiftModifier);
        EXPECT_EQ(Text("TXT_IN"), "+y") << slot.load;
        SetText(slot.box, "");
        Click(slot.load, Qt::ShiftModifier);
        EXPECT_EQ(Text("TXT_IN"), "") << slot.load;
    }
}

using ClipboardWindow = ExchangeWindow;

TEST_F(ClipboardWindow, PasteReplacesTheInputWhenTheClipboardHoldsText) {
    struct Case {
        const char* what;
        std::function<void(QClipboard&)> fill;
        Qt::KeyboardModifiers modifiers;
        const char* expected;
    };
    // What decides is whether the clipboard holds text, not how long it is: an empty text replaces
    // "before" with nothing, while a picture or a cleared clipboard leaves "before" in place.
    const Case cases[] = {
        {"text", [](QClipboard& c) { c.setText("a\nb"); }, Qt::NoModifier, "a\nb"},
        {"text with Shift", [](QClipboard& c) { c.setText("a\nb"); }, Qt::ShiftModifier, "a\nb"},
        {"empty text", [](QClipboard& c) { c.setText(""); }, Qt::NoModifier, ""},
        {"a picture only",
         [](QClipboard& c) {
             QImage picture(4, 4, QImage::Format_ARGB32);
             picture.fill(Qt::red);
             c.setImage(picture);
         },
         Qt::NoModifier, "before"},
        {"nothing", [](QClipboard& c) { c.clear(); }, Qt::NoModifier, "before"},
    };
    for (const Case& c : cases) {
        SetText("TXT_IN", "before");
        c.fill(*QGuiApplication::clipboard());
        Click("BTN_PASTE", c.modifiers);
        EXPECT_EQ(Text("TXT_IN"), c.expected) << c.what;
    }
}

TEST_F(ClipboardWindow, CopyTextPutsTheInputOnTheClipboard) {
    for (const QString text : {"x*y\n+1", ""}) {
        SetText("TXT_IN", text);
        Click("BTN_COPY");
        // Fetched again after each click, because the clipboard owns the data and a new copy may
        // replace it.
        const QMimeData* held = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(held, nullptr);
        ASSERT_TRUE(held->hasText());
        EXPECT_EQ(held->text(), text);
        EXPECT_FALSE(held->hasImage());
    }
}

TEST_F(ClipboardWindow, GraphCopiesHoldThePictureAndTheLastCalculatedExpression) {
    SweepUnitSquare("x*y");
    // The input is changed after the sweep, so a copy that took its text from the box would hold
    // "edited since" and not "x*y".
    SetText("TXT_IN", "edited since");
    for (const auto& [button, picture] :
         {std::pair{"BTN_COPY1D", "IMG_1D"}, std::pair{"BTN_COPY2D", "IMG_2D"}}) {
        Click(button);
        const QMimeData* held = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(held, nullptr) << button;
        ASSERT_TRUE(held->hasImage()) << button;
        // Converted first, because QImage's == is false for two images of different pixel formats
        // even when they look alike.
        EXPECT_EQ(qvariant_cast<QImage>(held->imageData()).convertToFormat(QImage::Format_ARGB32),
                  Picture(picture))
            << button;
        EXPECT_EQ(held->text(), "x*y") << button;
    }
}

TEST_F(ClipboardWindow, ClearEmptiesOnlyTheInput) {
    SetText("TXT_SV2", "slot");
    // Noted beforehand, since the history need not be empty when the test starts.
    const QString history = Text("TXT_MSG");
    QGuiApplication::clipboard()->setText("held");
    SetText("TXT_IN", "gone");
    Click("BTN_CLR");
    EXPECT_EQ(Text("TXT_IN"), "");
    EXPECT_EQ(Text("TXT_SV2"), "slot");
    EXPECT_EQ(Text("TXT_MSG"), history);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "held");
}

TEST_F(ClipboardWindow, AllClearEmptiesClipboardAndBoxesButKeepsTheLastHistoryEntry) {
    Calc("6*7");
    ASSERT_TRUE(Text("TXT_MSG").contains("6*7"));
    for (const char* slot : {"TXT_SV1", "TXT_SV2", "TXT_SV3"})
        SetText(slot, "slot");
    QGuiApplication::clipboard()->setText("held");

    Click("BTN_ALLCLR");
    for (const char* box : {"TXT_IN", "TXT_MSG", "TXT_SV1", "TXT_SV2", "TXT_SV3"})
        EXPECT_EQ(Text(box), "") << box;
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    // A cleared clipboard may give no data object at all or one without text; both count as empty.
    EXPECT_TRUE(held == nullptr || !held->hasText());

    // The same expression again is not written to the emptied history; a new
    // one is.
    Calc("6*7");
    EXPECT_EQ(Text("TXT_MSG"), "");
    Calc("6*8");
    EXPECT_TRUE(Text("TXT_MSG").contains("6*8"));
}

} // namespace
