#include "JsEval.h"
#include "libcheck.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class LibraryCheck : public testing::Test {
protected:
    std::string Check(const QString& library) {
        const Expected<void, QString> check = LIB_CheckLibrary(eval, library);
        return check ? "compiles" : check.error().toStdString();
    }

    JsEvaluator::JsEval eval;
};

// Places as an editor shows them: characters, not UTF-16 units; a tab is one.
TEST_F(LibraryCheck, PlacesAreCountedInTheLibrarysOwnText) {
    const struct {
        QString library;
        std::string expected;
    } cases[] = {
        {u"function f(a) { return a; }\nvar a = 1; // no line end"_s, "compiles"},
        {QString(), "compiles"},
        {u"var s = '\U0001D49C\U0001D49C' +* 1;"_s,
         "SyntaxError: expected expression, got '*' @1:15"},
        {u"\tvar\tt = +* 1;"_s, "SyntaxError: expected expression, got '*' @1:11"},
        {u"var a = 1;\rvar b = +* 2;"_s, "SyntaxError: expected expression, got '*' @2:10"},
        {u"\uFEFF\n\uFEFFvar c = +* 2;"_s, "SyntaxError: expected expression, got '*' @2:11"},
        // Past the end, the place is after the last character that shows.
        {u"function f() {   \n\n  \n"_s, "SyntaxError: missing } after function body @1:15"},
        {u"/* open"_s, "SyntaxError: unterminated comment @1:8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Check(c.library), c.expected) << c.library.toStdString();
}

} // namespace
