// The About window TForm2: the viewer's name, version, what it reads and its mouse controls.
#pragma once

#include <QDialog>

class QLabel;

namespace Ui {
class TForm2;
}

namespace orvane {

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    QLabel* Label1 = nullptr;  // the eight lines, centred both ways

private:
    Ui::TForm2* ui;
};

extern TForm2* Form2;

}  // namespace orvane
