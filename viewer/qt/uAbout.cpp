// The About window TForm2: everything lives in its form; it has no behaviour of its own.
#include "uAbout.h"

#include "ui_uAbout.h"

namespace orvane {

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui(new Ui::TForm2)
{
    ui->setupUi(this);
    Label1 = ui->Label1;
}

TForm2::~TForm2()
{
    delete ui;
}

}  // namespace orvane
