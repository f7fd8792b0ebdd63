// The two graphs, their pointer readouts and the threshold control.
#include "MyForm.h"
#include "PictureBox.h"
#include "graph1d.h"
#include "map2d.h"
#include "readout.h"
#include "swept.h"
#include "threshold.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

namespace MIRTAL {

// Redraws the two pictures in place and refreshes the texts beside them. The draw calls paint
// straight into a PictureBox's own image and return texts, which Show2D and Show1D put into the
// boxes before repainting. sts_2d_cmd and sts_2d_val hold the map's threshold mode and level, so
// the handlers update them before calling Draw_2D.
void MyForm::Draw_2D() {
    Show2D(GRAPH_Draw2D(IMG_2D->Image(), GRAPH_ModeOf(sts_2d_cmd), sts_2d_val));
}

void MyForm::Draw_1D() {
    Show1D(GRAPH_Draw1D(IMG_1D->Image(), INF_1D_Y->sliderPosition()));
}

void MyForm::DrawSwept() {
    const SweptTexts texts = GRAPH_DrawSwept(IMG_2D->Image(), GRAPH_ModeOf(sts_2d_cmd), sts_2d_val,
                                             IMG_1D->Image(), INF_1D_Y->sliderPosition());
    Show2D(texts.map);
    Show1D(texts.row);
}

void MyForm::Show2D(const QString& extremes) {
    INF_2D_1->setPlainText(extremes);
    // The level's value depends on the range the map was just drawn on.
    INF_2D_Z->setToolTip(GRAPH_LevelTip(INF_2D_Z->sliderPosition(), sweptFolded_));
    // The pixels were changed through Image(), which schedules no update, so the repaint is asked
    // for here.
    IMG_2D->repaint();
}

void MyForm::Show1D(const RowTexts& texts) {
    // The pointer readout belonged to the row drawn before.
    INF_1D_2->clear();
    if (texts.hasValid) {
        INF_1D_1A->setPlainText(texts.y);
        INF_1D_1B->setPlainText(texts.extremes);
    }
    IMG_1D->repaint();
}

void MyForm::INF_1D_Y_Scroll() {
    Draw_1D();
}

void MyForm::IMG_1D_MouseMove(int x, int y) {
    if (const std::optional<QString> text = GRAPH_Readout1D(x, y))
        INF_1D_2->setPlainText(*text);
}

void MyForm::IMG_2D_MouseMove(int x, int y) {
    if (const std::optional<QString> text = GRAPH_Readout2D(x, y))
        INF_2D_2->setPlainText(*text);
}

void MyForm::BTN_2D_Z_Click() {
    const ThresholdMode mode = GRAPH_NextMode(GRAPH_ModeOf(sts_2d_cmd));
    sts_2d_cmd = static_cast<int32_t>(mode);
    // Modes without a level leave the stored one untouched.
    if (GRAPH_ModeUsesLevel(mode))
        sts_2d_val = INF_2D_Z->sliderPosition();
    INF_2D_Z->setEnabled(GRAPH_ModeUsesLevel(mode));
    BTN_2D_Z->setText(QLatin1String(GRAPH_ModeCaption(mode)));
    Draw_2D();
}

void MyForm::INF_2D_Z_Scroll() {
    // The position, not value(): actionTriggered arrives before the slider's value has followed.
    sts_2d_val = INF_2D_Z->sliderPosition();
    Draw_2D();
}

} // namespace MIRTAL
