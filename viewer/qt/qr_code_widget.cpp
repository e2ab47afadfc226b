// Painting a QR code.
#include "qr_code_widget.h"

#include <QPainter>

namespace orvane {

QrCodeWidget::QrCodeWidget(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(180, 180);
}

void QrCodeWidget::set_text(const std::string& text)
{
    if (text == text_) {
        return;
    }
    text_ = text;
    modules_ = text.empty() ? QrModules{} : qr_modules_of(text);
    update();
}

void QrCodeWidget::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    if (modules_.size == 0) {
        return;
    }
    const int side = modules_.size + 2 * qr_quiet_zone;
    const int scale = std::max(1, std::min(width(), height()) / side);
    const int left = (width() - side * scale) / 2;
    const int top = (height() - side * scale) / 2;
    painter.fillRect(left, top, side * scale, side * scale, Qt::white);
    for (int y = 0; y < modules_.size; ++y) {
        for (int x = 0; x < modules_.size; ++x) {
            if (modules_.at(x, y)) {
                painter.fillRect(left + (x + qr_quiet_zone) * scale, top + (y + qr_quiet_zone) * scale, scale, scale,
                                 Qt::black);
            }
        }
    }
}

}  // namespace orvane
