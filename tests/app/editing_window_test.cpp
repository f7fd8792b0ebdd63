// Writing expressions: the caret after Calc, the failing place marked,
// recall, completion, highlighting and the library's line numbers.
#include "editor/CodeBox.h"
#include "window_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <cmath>
#include <optional>

namespace {

using MIRTAL::CodeBox;

// The tests drive the real window: WindowTest's Calc, SetLibrary and Click change it, and the
// helpers here send keys or read back the text, the mark, the completion list and the pixels.
class EditingWindow : public WindowTest {
protected:
    CodeBox* Box(const char* name) const { return Find<CodeBox>(name); }
    QPlainTextEdit* Input() const { return Box("TXT_IN"); }

    // Keys go where the window system sends them: to an open list first.
    static void Key(QWidget* box, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Looked up for each key, since an earlier key may have opened or closed the list.
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : box, static_cast<Qt::Key>(key), modifiers);
    }
    static void Type(QWidget* box, const QString& text) {
        for (const QChar c : text) {
            QWidget* popup = QApplication::activePopupWidget();
            // One character per call, so that a list opened by one character receives the next.
            QTest::keyClicks(popup ? popup : box, QString(c));
        }
    }
    // Types into the input box from an empty text, as a user would.
    void TypeExpression(const QString& text) const {
        Input()->clear();
        Input()->setFocus();
        Type(Input(), text);
    }
    // The list opens as a window of its own.
    static QAbstractItemView* List() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("Completions"))
                return qobject_cast<QAbstractItemView*>(window);
        }
        // No such window exists; Offered then reports no names, just as for a hidden list.
        return nullptr;
    }
    // Red pixels in the lower half of the input's line under the characters
    // from `from` to `to`.
    int RedUnder(int from, int to) const {
        // A cursor of its own on the document, so that measuring leaves the box's caret and
        // selection alone.
        QTextCursor at(Input()->document());
        at.setPosition(from);
        const QRect start = Input()->cursorRect(at);
        at.setPosition(to);
        // Only the left edge of `to` is used, so both positions must lie on the same displayed
        // line.
        const int end = Input()->cursorRect(at).left();
        const QImage shot = Input()->viewport()->grab().toImage();
        // Cursor rectangles are in logical pixels and the grabbed image in device pixels: at a
        // ratio of 2, the point (10, 5) is read at (20, 10).
        const qreal ratio = shot.devicePixelRatio();
        int red = 0;
        for (int y = start.center().y(); y <= start.bottom(); ++y) {
            for (int x = start.left(); x < end; ++x) {
                const QColor pixel = shot.pixelColor(x * ratio, y * ratio);
                // Adds 1 for a clearly red pixel. White has red 255 too, but its green and blue of
                // 255 rule it out.
                red += pixel.red() > 150 && pixel.green() < 120 && pixel.blue() < 120;
            }
        }
        return red;
    }
    static QStringList Offered() {
        QStringList names;
        const QAbstractItemView* list = List();
        if (!list || !list->isVisible())
            return names;
        // Names keep the order of the rows, so comparing with a list also checks the sorting.
        for (int row = 0; row < list->model()->rowCount(); ++row)
            names.append(list->model()->index(row, 0).data().toString());
        return names;
    }
};

TEST_F(EditingWindow, TheCaretEndsAResultAndAFailureIsSelected) {
    // The result replaces the expression and leaves the caret behind it, so typing goes on from
    // 1024.
    Calc(QStringLiteral("2**10"));
    Input()->setFocus();
    Type(Input(), QStringLiteral("*2"));
    EXPECT_EQ(Text("TXT_IN"), QLatin1String("1024*2"));

    Calc(QStringLiteral("Math.max(1,"));
    const QTextCursor caret = Input()->textCursor();
    EXPECT_TRUE(Text("TXT_IN").startsWith(QLatin1String("Math.max(1,\nSyntaxError: ")));
    // "Math.max(1," has 11 characters, so the selection starts at the line break before the
    // message. One Backspace then removes both and leaves the expression as it was typed.
    EXPECT_EQ(caret.selectionStart(), 11);
    EXPECT_EQ(caret.selectionEnd(), Text("TXT_IN").size());
    Key(Input(), Qt::Key_Backspace);
    EXPECT_EQ(Text("TXT_IN"), QLatin1String("Math.max(1,"));
}

TEST_F(EditingWindow, MarksTheFailingPlaceInTheExpressionOrTheLibrary) {
    // The two positions count characters from 0 in each box's whole text, line breaks included;
    // nullopt means that the box must carry no mark.
    struct Case {
        QString library;
        QString expression;
        bool sweep;
        std::optional<int> inInput;
        std::optional<int> inLibrary;
    };
    // The unknown zz is at 29: the first line takes 15 characters and its line break one, and zz
    // follows 13 more on the second line.
    const QString library = QStringLiteral("function f(a) {\n  return a + zz;\n}");
    const Case cases[] = {
        {QString(), QStringLiteral("1 +\n2 )"), false, 6, std::nullopt},
        {library, QStringLiteral("f(1)"), false, std::nullopt, 29},
        {library, QStringLiteral("f(x)"), true, std::nullopt, 29},
        {QString(), QStringLiteral("x;\nqq"), true, 3, std::nullopt},
        // Past the end of the line: its end.
        {QString(), QStringLiteral("(1,\n(2"), false, 6, std::nullopt},
        // The prelude's "var x" after the library's const, and the ";"
        // after an unclosed library: text the program adds.
        {QStringLiteral("const x = 1;"), QStringLiteral("x"), true, std::nullopt, std::nullopt},
        {QStringLiteral("function g( {"), QStringLiteral("1"), false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.library + u';' + c.expression).toStdString());
        SetLibrary(c.library);
        // A checked box means Simple Mode, the opposite of a sweep.
        Find<QCheckBox>("CHK_SIMPLE")->setChecked(!c.sweep);
        Calc(c.expression);
        EXPECT_TRUE(Text("TXT_IN").startsWith(c.expression + u'\n'));
        // Both boxes are checked each time, so a mark left over from the case before would show up
        // here.
        EXPECT_EQ(Box("TXT_IN")->MarkedPosition(), c.inInput);
        EXPECT_EQ(Box("TXT_Library")->MarkedPosition(), c.inLibrary);
    }
}

TEST_F(EditingWindow, TheMarkIsARedWaveUnderTheCharacter) {
    Calc(QStringLiteral("1 +\n2 )"));
    EXPECT_GT(RedUnder(6, 7), 0);
    // With the mark gone the same place must hold no red, which proves that the red counted before
    // was the wave and not the text's own colour.
    Box("TXT_IN")->ClearMark();
    EXPECT_EQ(RedUnder(6, 7), 0);
}

TEST_F(EditingWindow, TheMarkLiesUnderTheNameThatIsNotDefined) {
    Calc(QStringLiteral("Math.E + undefinedName"));
    // The engine's own words, which name the statement's start.
    EXPECT_TRUE(Text("TXT_IN").startsWith(QLatin1String(
        "Math.E + undefinedName\nReferenceError: undefinedName is not defined\n@1:2")));
    // "Math.E + " takes nine characters, so the name covers 9 to 21. The checks below want no red
    // before it, and red under both its first and its last letter.
    EXPECT_EQ(Box("TXT_IN")->MarkedPosition(), 9);
    EXPECT_EQ(RedUnder(0, 8), 0);
    EXPECT_GT(RedUnder(9, 10), 0);
    EXPECT_GT(RedUnder(21, 22), 0);
}

TEST_F(EditingWindow, TheMarkStaysUntilItsTextChanges) {
    Calc(QStringLiteral("1 +\n2 )"));
    Input()->setFocus();
    Key(Input(), Qt::Key_Backspace); // the selected failure text
    EXPECT_EQ(Text("TXT_IN"), QLatin1String("1 +\n2 )"));
    // Removing the failure text leaves the expression itself untouched, so the mark stays; the
    // next Backspace deletes the ")" and the mark goes with it.
    EXPECT_EQ(Box("TXT_IN")->MarkedPosition(), 6);
    Key(Input(), Qt::Key_Backspace);
    EXPECT_EQ(Box("TXT_IN")->MarkedPosition(), std::nullopt);

    SetLibrary(QStringLiteral("function f() { return zz; }"));
    Calc(QStringLiteral("f()"));
    ASSERT_EQ(Box("TXT_Library")->MarkedPosition(), 22);
    // Leaving the library's page and coming back is no edit, so the mark must survive it.
    ShowPage(0);
    ShowPage(3);
    EXPECT_EQ(Box("TXT_Library")->MarkedPosition(), 22);
    // The space goes in at the very end, away from zz: an edit anywhere in the text drops the
    // mark, not just one at the marked place.
    Box("TXT_Library")->moveCursor(QTextCursor::End);
    Box("TXT_Library")->setFocus();
    Type(Box("TXT_Library"), QStringLiteral(" "));
    EXPECT_EQ(Box("TXT_Library")->MarkedPosition(), std::nullopt);
}

TEST_F(EditingWindow, AFailureTextCalculatedAgainIsNeverMarked) {
    Calc(QStringLiteral("zz"));
    // Makes sure that there is a mark first, so that its absence below means the second Calc
    // removed it.
    ASSERT_EQ(Box("TXT_IN")->MarkedPosition(), 0);
    // Calc again with the failure text still there: the engine now stumbles
    // on that text's second line.
    Click("BTN_CALC");
    EXPECT_TRUE(Text("TXT_IN").contains(QLatin1String("SyntaxError")));
    EXPECT_EQ(Box("TXT_IN")->MarkedPosition(), std::nullopt);
}

TEST_F(EditingWindow, RecallStepsThroughThreeCalcsAndBack) {
    for (const char* expression : {"1+1", "2*3", "'a'+'b'"})
        Calc(QLatin1String(expression));
    // This draft is never calculated, yet stepping down past the newest expression must bring it
    // back.
    TypeExpression(QStringLiteral("Math.PI *"));
    // The fourth "up" stays on the oldest expression and the last "down" on the draft: neither end
    // wraps round. Expressions come back, not results: "2*3" and not 6.
    const char* steps[][2] = {
        {"up", "'a'+'b'"}, {"up", "2*3"},       {"up", "1+1"},         {"up", "1+1"},
        {"down", "2*3"},   {"down", "'a'+'b'"}, {"down", "Math.PI *"}, {"down", "Math.PI *"},
    };
    for (const auto& [direction, text] : steps) {
        Key(Input(), direction[0] == 'u' ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(Text("TXT_IN"), QLatin1String(text)) << direction;
    }
    EXPECT_EQ(Input()->textCursor().position(), Text("TXT_IN").size());

    // Up alone moves between lines and changes nothing.
    TypeExpression(QStringLiteral("1"));
    Key(Input(), Qt::Key_Return);
    Type(Input(), QStringLiteral("2"));
    Key(Input(), Qt::Key_Up);
    EXPECT_EQ(Text("TXT_IN"), QLatin1String("1\n2"));
    EXPECT_EQ(Input()->textCursor().blockNumber(), 0);
}

TEST_F(EditingWindow, CompletesMathMembersLibraryNamesAndGlobals) {
    TypeExpression(QStringLiteral("Math."));
    EXPECT_TRUE(Offered().contains(QLatin1String("sqrt")));
    Type(Input(), QStringLiteral("sq"));
    // The match ignores case, which is why the constants are offered for "sq" as well.
    EXPECT_EQ(Offered(), (QStringList{"sqrt", "SQRT1_2", "SQRT2"}));
    // The list is open, so Key sends Return to it: the name is completed and no line break is
    // added.
    Key(Input(), Qt::Key_Return);
    EXPECT_EQ(Text("TXT_IN"), QLatin1String("Math.sqrt"));
    EXPECT_TRUE(Offered().isEmpty());

    SetLibrary(QStringLiteral("function gauss(s) { return s; }\nconst gamma2 = 1, [skip] = [];"));
    // Assigning in Calc makes a global, so the list below mixes two names declared in the library
    // with one that only the engine holds.
    Calc(QStringLiteral("gaze = 3"));
    TypeExpression(QStringLiteral("1+ga"));
    Key(Input(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Offered(), (QStringList{"gamma2", "gauss", "gaze"}));
    Type(Input(), QStringLiteral("u"));
    EXPECT_EQ(Offered(), QStringList{"gauss"});
    Key(Input(), Qt::Key_Tab);
    EXPECT_EQ(Text("TXT_IN"), QLatin1String("1+gauss"));

    // A name nothing completes opens no list.
    TypeExpression(QStringLiteral("qqq"));
    Key(Input(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(Offered().isEmpty());
}

TEST_F(EditingWindow, NoListOpensWhileCalcRuns) {
    const QString endless = QStringLiteral("Math.PI; while (true) {}");
    SetText("TXT_IN", endless);
    Input()->moveCursor(QTextCursor::End);
    Input()->setFocus();
    // Starts as true so that the test fails if the timer's function never runs.
    bool offered = true;
    // Set before the click because Click returns only after Calc has ended. The function runs
    // while the loop is still going, and its Escape is what stops that loop.
    QTimer::singleShot(200, form.get(), [&] {
        Key(Input(), Qt::Key_Space, Qt::ControlModifier);
        Type(Input(), QStringLiteral("Math."));
        offered = !Offered().isEmpty();
        Key(Input(), Qt::Key_Escape);
    });
    Click("BTN_CALC");
    EXPECT_FALSE(offered);
    // The exact text also shows that the "Math." typed during the run did not get into the box.
    EXPECT_EQ(Text("TXT_IN"), endless + QStringLiteral("\nError: stopped"));
    EXPECT_TRUE(Offered().isEmpty());
}

// The colours of the tokens in the first line of a box.
QList<QTextLayout::FormatRange> Formats(const QPlainTextEdit* box) {
    // The highlighter keeps its colours in the layout, apart from the document's text, so they can
    // be counted without touching what Calc reads.
    return box->document()->firstBlock().layout()->formats();
}

TEST_F(EditingWindow, HighlightsBothBoxesWithoutChangingWhatCalcReads) {
    SetLibrary(QStringLiteral("const s = 'a\u00a0b'; // note"));
    // The three are the keyword, the string and the comment.
    EXPECT_EQ(Formats(Box("TXT_Library")).size(), 3);
    SetText("TXT_IN", QStringLiteral("x*y"));
    EXPECT_TRUE(Formats(Input()).empty());
    SweepMode();
    // Only a sweep colours x and y, as its variables.
    EXPECT_EQ(Formats(Input()).size(), 2);
    // A long line is shown plain; a template it leaves open goes on below.
    const QString longLine = QStringLiteral("x+").repeated(300) + u'`';
    SetText("TXT_IN", longLine + QStringLiteral("\nx`"));
    EXPECT_TRUE(Formats(Input()).empty());
    // One range covers both characters of "x`", because the template opened above is still open
    // there; read afresh, the x would have a colour of its own.
    EXPECT_EQ(Input()->document()->lastBlock().layout()->formats().size(), 1);

    // U+00A0 and U+2028 are characters that Qt's plain-text export turns into a space and a line
    // break, so each result depends on their arriving unchanged.
    const QString corpus[][2] = {
        {QStringLiteral("const t = \"a\u2028b\"; /* c */"),
         QStringLiteral("t.charCodeAt(1) + `${1}`")},
        {QStringLiteral("const u = /\u00a0/;\nconst v = 1;"),
         QStringLiteral("u.test('\u00a0') + v")},
        {QString(), QStringLiteral("'a\u00a0b\u2028'.length // x")},
    };
    Find<QCheckBox>("CHK_SIMPLE")->setChecked(true);
    QStringList highlighted;
    for (const auto& [library, expression] : corpus) {
        SetLibrary(library);
        Calc(expression);
        highlighted.append(Text("TXT_IN"));
        EXPECT_EQ(Formats(Box("TXT_Library")).empty(), library.isEmpty());
    }
    // Detaches the highlighters, so the second pass runs the same corpus on plain boxes.
    for (const char* box : {"TXT_IN", "TXT_Library"})
        Find<QPlainTextEdit>(box)->document()->findChild<QSyntaxHighlighter*>()->setDocument(
            nullptr);
    for (qsizetype i = 0; i < std::ssize(corpus); ++i) {
        SetLibrary(corpus[i][0]);
        Calc(corpus[i][1]);
        EXPECT_EQ(Text("TXT_IN"), highlighted[i]);
    }
    // Fixed results, as two passes could agree on a wrong one. U+2028 is 8232, and adding the
    // string "1" gives "82321"; a match counts as 1, plus v gives 2; the last string has 4
    // characters.
    EXPECT_EQ(highlighted, (QStringList{"82321", "2", "4"}));
}

// Text on the lightest and darkest bases stays readable: a contrast of at
// least 2.5 to 1 for every colour.
TEST_F(EditingWindow, TheColoursReadOnLightAndDarkBases) {
    SweepMode();
    SetText("TXT_IN", QStringLiteral("if (x) 1 + 's' + `t` + /r/ + y // c"));
    // The relative luminance of the WCAG contrast formula: each channel is made linear, then
    // weighted. The weights add up to 1, so black gives 0 and white 1.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](qreal v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const auto formats = Formats(Input());
    // One range each for if, x, 1, 's', `t`, /r/, y and the comment.
    EXPECT_EQ(formats.size(), 8);
    for (const QTextLayout::FormatRange& range : formats) {
        const qreal text = luminance(range.format.foreground().color());
        // Against white this allows a luminance of at most 0.37; against the dark base below it
        // needs about 0.11 or more, so every colour must lie between the two.
        EXPECT_GE((1.0 + 0.05) / (text + 0.05), 2.5) << range.start;
        EXPECT_GE((text + 0.05) / (luminance(QColor(0x1e, 0x1e, 0x1e)) + 0.05), 2.5) << range.start;
    }
}

TEST_F(EditingWindow, TheLibraryShowsLineNumbersInsideItsBox) {
    QPlainTextEdit* library = Box("TXT_Library");
    const QRect before = library->geometry();
    const QWidget* margin = library->findChild<QWidget*>(QStringLiteral("LineNumbers"));
    ASSERT_NE(margin, nullptr);
    ShowPage(3);
    // The last line break starts an empty line, so this makes 9 lines, the most that one digit can
    // number; the 120 repeats below make 121.
    SetLibrary(QStringLiteral("a\n").repeated(8));
    const int oneDigit = margin->width();
    SetLibrary(QStringLiteral("a\n").repeated(120));
    EXPECT_GT(margin->width(), oneDigit);
    // The wider margin takes its room from the text area inside, never from the layout around the
    // box.
    EXPECT_EQ(library->geometry(), before);
    EXPECT_TRUE(margin->isVisible());
    const int threeDigits = library->fontMetrics().horizontalAdvance(QStringLiteral("999"));
    EXPECT_GE(margin->width(), threeDigits);
    // Room for three digits and some padding, but less than six digits would need.
    EXPECT_LT(margin->width(), threeDigits * 2);
    EXPECT_GE(library->viewport()->geometry().left(), margin->geometry().right());
    EXPECT_TRUE(library->contentsRect().contains(margin->geometry()));
    EXPECT_EQ(Box("TXT_IN")->findChild<QWidget*>(QStringLiteral("LineNumbers")), nullptr);
}

} // namespace
