#pragma once

#include <QImage>
#include <QWidget>

namespace MIRTAL {

// Shows its bitmap unscaled from the top-left corner, with no frame, and
// reports every pointer move in pixel coordinates of that bitmap.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }
    void SetImage(const QImage& bitmap);

signals:
    void PointerMoved(int x, int y);
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

} // namespace MIRTAL
