// Help with writing expressions and the library: highlighting, completion,
// recall, line numbers and the mark at a failure's place.
#include "BoxText.h"
#include "EvaluationRunner.h"
#include "MyForm.h"
#include "editor/CodeBox.h"
#include "editor/ExpressionEditor.h"
#include "editor/JsHighlighter.h"
#include "failure_place.h"

#include <QCheckBox>

namespace MIRTAL {

void MyForm::SetUpEditors() {
    inputHighlighter_ = new JsHighlighter(TXT_IN->document());
    new JsHighlighter(TXT_Library->document());
    TXT_Library->ShowLineNumbers();
    inputEditor_ = new ExpressionEditor(TXT_IN, [this] { return AskCompletionSources(); });
    connect(CHK_SIMPLE, &QCheckBox::toggled, inputHighlighter_,
            [this](bool simple) { inputHighlighter_->SetSweepVariables(!simple); });
}

// Asked only from a key typed in the input box, which takes none while Calc
// runs. A quick question: no event loop runs while it waits, so no typed key
// is lost; refused, it offers the names of Math alone.
CompletionSources MyForm::AskCompletionSources() {
    const std::u16string library = BoxText(TXT_Library).toStdU16String();
    CompletionSources sources;
    (void)runner_->RunAtOnce([&](JsEvaluator::JsEval& engine) {
        JsEvaluator::ScriptFacts facts = engine.Inspect(library);
        if (facts.parses)
            sources.libraryNames = std::move(facts.declarations);
        sources.globalNames = engine.AssignedGlobals();
    });
    return sources;
}

void MyForm::ClearFailureMarks() {
    TXT_IN->ClearMark();
    TXT_Library->ClearMark();
}

void MyForm::ShowResult(const QString& text) {
    TXT_IN->setPlainText(text);
    TXT_IN->moveCursor(QTextCursor::End);
}

void MyForm::ShowFailure(const QString& description, const QString& expression,
                         const std::optional<std::u16string>& prelude) {
    const QString input = BoxText(TXT_IN);
    // A failure text appended before, and evaluated again, is not the user's.
    const std::optional<std::pair<int, int>> appendedBefore = inputEditor_->AppendedFailure();
    const QString failure = u'\n' + description;
    inputEditor_->AppendFailure(failure);

    if (!prelude)
        return;
    const QString library = BoxText(TXT_Library);
    const std::optional<PiecePlace> place =
        EDIT_FailurePlace(description.toStdU16String(),
                          {library.toStdU16String(), *prelude, expression.toStdU16String()});
    if (!place)
        return;
    const int offset = static_cast<int>(place->offset);
    const int length = static_cast<int>(place->length);
    if (place->piece == ScriptPiece::Library) {
        TXT_Library->MarkFailure(offset, length, library);
        return;
    }
    // A zoom sweeps an expression that the box may no longer hold.
    const bool inAppended = appendedBefore && offset >= appendedBefore->first &&
                            offset < appendedBefore->first + appendedBefore->second;
    if (input == expression && !inAppended)
        TXT_IN->MarkFailure(offset, length, input, failure);
}

} // namespace MIRTAL
