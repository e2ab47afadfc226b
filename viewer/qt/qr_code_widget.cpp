// Painting a QR code.
#include "qr_code_widget.h"

#include <QPainter>

namespace orvane {

QrCodeWidget::QrCodeWidget(QWidget* parent) : QWidget(parent)
{
    // Keeps the painting area large enough for a readable code when the window is small.
    setMinimumSize(180, 180);
}

void QrCodeWidget::set_text(const std::string& text)
{
    // Repaints only when show reports a change, so setting the same text again costs no repaint.
    if (code_.show(text)) {
        update();
    }
}

void QrCodeWidget::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    const QrModules& modules = code_.modules();
    // Size 0 is the empty code from an empty text; nothing is painted.
    if (modules.size == 0) {
        return;
    }
    const QrPlacement placed = place_qr_code(modules, width(), height());
    // The white square covers the whole placed side, quiet zone included. Black modules are then
    // painted over it, each module pixels wide, at positions from the placement.
    painter.fillRect(placed.left, placed.top, placed.side, placed.side, Qt::white);
    for (int y = 0; y < modules.size; ++y) {
        for (int x = 0; x < modules.size; ++x) {
            if (modules.at(x, y)) {
                painter.fillRect(placed.module_left(x), placed.module_top(y), placed.module, placed.module, Qt::black);
            }
        }
    }
}

}  // namespace orvane
