// A QR code painted from its modules: dark on white with its quiet zone, each module a whole
// number of pixels so that a camera reads it at any size the window gives it.
#pragma once

#include <QWidget>

#include "dashboard_qr.h"

namespace orvane {

class QrCodeWidget : public QWidget {
    Q_OBJECT

public:
    explicit QrCodeWidget(QWidget* parent = nullptr);

    // The code of text; an empty text shows nothing.
    void set_text(const std::string& text);
    const std::string& text() const { return code_.text(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShownQrCode code_;
};

}  // namespace orvane
