// The phone dashboard's window TForm4 (View > Phone dashboard...): the switch that starts and
// stops serving, the port, the addresses a phone on this network opens, and the QR code of the one
// chosen. Closing the window keeps the dashboard serving; quitting the viewer stops it.
#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace Ui {
class TForm4;
}

namespace orvane {

class PhoneDashboard;
class QrCodeWidget;

class TForm4 : public QWidget {
    Q_OBJECT

public:
    TForm4(PhoneDashboard& dashboard, QWidget* parent = nullptr);
    ~TForm4() override;

    QPushButton* Switch1 = nullptr;       // Start / Stop
    QSpinBox* Port1 = nullptr;            // the port asked for at the next start
    QListWidget* AddressList1 = nullptr;  // the page's address for each of the machine's addresses
    QrCodeWidget* QrCode1 = nullptr;      // the code of the address chosen in the list
    QLabel* State1 = nullptr;             // serving or not, and why not

    // Shows the dashboard as it is now (after a start from elsewhere, a command line's).
    void FormShow();

public slots:
    void Switch1Click();
    void AddressList1Change();

private:
    Ui::TForm4* ui;
    PhoneDashboard& dashboard_;
};

extern TForm4* Form4;

}  // namespace orvane
