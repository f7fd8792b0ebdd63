// The event subscriptions, attached as the last step of building the
// controls. What is set after them reaches the handlers, so the constructor
// and the handlers block the signals of what they set themselves.
#include "MyForm.h"
#include "PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>

namespace MIRTAL {

void MyForm::Subscribe() {
    using Handler = void (MyForm::*)();
    const struct {
        const char* button;
        Handler handler;
    } clicks[] = {
        {"BTN_CALC", &MyForm::BTN_CALC_Click},     {"BTN_2D_Z", &MyForm::BTN_2D_Z_Click},
        {"BTN_INS", &MyForm::BTN_INS_Click},       {"BTN_1D_Export", &MyForm::BTN_1D_Export_Click},
        {"BTN_SV1", &MyForm::BTN_SV1_Click},       {"BTN_LD1", &MyForm::BTN_LD1_Click},
        {"BTN_SV2", &MyForm::BTN_SV2_Click},       {"BTN_LD2", &MyForm::BTN_LD2_Click},
        {"BTN_SV3", &MyForm::BTN_SV3_Click},       {"BTN_LD3", &MyForm::BTN_LD3_Click},
        {"BTN_PASTE", &MyForm::BTN_PASTE_Click},   {"BTN_COPY", &MyForm::BTN_COPY_Click},
        {"BTN_COPY1D", &MyForm::BTN_COPY1D_Click}, {"BTN_COPY2D", &MyForm::BTN_COPY2D_Click},
        {"BTN_CLR", &MyForm::BTN_CLR_Click},       {"BTN_ALLCLR", &MyForm::BTN_ALLCLR_Click},
        {"BTN_EXIT", &MyForm::BTN_EXIT_Click},
    };
    for (const auto& click : clicks)
        connect(Child<QPushButton>(click.button), &QPushButton::clicked, this, click.handler);

    // Ctrl+Enter in the input box calculates, as in notebooks; Enter alone
    // breaks the line.
    auto* calcKey = new QShortcut(TXT_IN);
    calcKey->setKeys(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    calcKey->setContext(Qt::WidgetShortcut);
    connect(calcKey, &QShortcut::activated, this, &MyForm::BTN_CALC_Click);

    connect(CHK_SIMPLE, &QCheckBox::toggled, this, &MyForm::CHK_SIMPLE_CheckedChanged);
    connect(CHK_EditLib, &QCheckBox::toggled, this, &MyForm::CHK_EditLib_CheckedChanged);
    connect(SEL_LST, &QComboBox::currentIndexChanged, this, &MyForm::SEL_LST_SelectedIndexChanged);
    connect(IMG_1D, &PictureBox::PointerMoved, this, &MyForm::IMG_1D_MouseMove);
    connect(IMG_2D, &PictureBox::PointerMoved, this, &MyForm::IMG_2D_MouseMove);

    // Only the user's moves scroll: the mouse, the groove and the keys.
    for (const auto& [slider, handler] : {std::pair{INF_1D_Y, &MyForm::INF_1D_Y_Scroll},
                                          std::pair{INF_2D_Z, &MyForm::INF_2D_Z_Scroll}})
        connect(slider, &QSlider::actionTriggered, this, handler);

    SubscribeZoom();
    SubscribePlot();
}

} // namespace MIRTAL
