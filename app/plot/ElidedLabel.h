#pragma once

#include <QLabel>

namespace MIRTAL {

// A one-line label that fits any width: a text longer than its room ends in
// an ellipsis, and the tooltip holds it whole. text() is the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text, and the same as the tooltip.
    void ShowText(const QString& text);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace MIRTAL
