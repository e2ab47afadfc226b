// The phone dashboard's window TForm4.
#include "uDashboard.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dashboard_window.h"
#include "phone_dashboard.h"
#include "qr_code_widget.h"
#include "ui_uDashboard.h"

namespace orvane {

TForm4* Form4 = nullptr;

namespace {

// Passing the length converts the whole std::string, including any embedded nul bytes.
QString to_qstring(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Builds the widgets in code under a vertical layout, then fills them from the dashboard's current
// state through FormShow.
TForm4::TForm4(PhoneDashboard& dashboard, QWidget* parent)
    : QWidget(parent, Qt::Window), ui(new Ui::TForm4), dashboard_(dashboard)
{
    ui->setupUi(this);
    auto* layout = new QVBoxLayout(this);

    auto* controls = new QHBoxLayout();
    Switch1 = new QPushButton(this);
    Switch1->setObjectName("Switch1");
    QFont switch_font = Switch1->font();
    switch_font.setPointSize(12);
    switch_font.setBold(true);
    Switch1->setFont(switch_font);
    Switch1->setMinimumWidth(120);
    auto* port_label = new QLabel("Port:", this);
    Port1 = new QSpinBox(this);
    Port1->setObjectName("Port1");
    // 1 to 65535 are the port numbers other than 0, so the cast to std::uint16_t in Switch1Click
    // cannot overflow.
    Port1->setRange(1, 65535);
    // Starts from the port kept in the dashboard's settings.
    Port1->setValue(dashboard_.settings().port);
    port_label->setBuddy(Port1);
    controls->addWidget(Switch1);
    controls->addStretch();
    controls->addWidget(port_label);
    controls->addWidget(Port1);
    layout->addLayout(controls);

    State1 = new QLabel(this);
    State1->setObjectName("State1");
    State1->setWordWrap(true);
    layout->addWidget(State1);

    AddressList1 = new QListWidget(this);
    AddressList1->setObjectName("AddressList1");
    QFont address_font = AddressList1->font();
    address_font.setPointSize(10);
    address_font.setBold(true);
    AddressList1->setFont(address_font);
    AddressList1->setMaximumHeight(84);
    layout->addWidget(AddressList1);

    QrCode1 = new QrCodeWidget(this);
    QrCode1->setObjectName("QrCode1");
    // Stretch factor 1 gives the QR code all the spare height.
    layout->addWidget(QrCode1, 1);

    auto* help = new QLabel(dashboard_help_text, this);
    help->setWordWrap(true);
    layout->addWidget(help);

    connect(Switch1, &QPushButton::clicked, this, &TForm4::Switch1Click);
    connect(AddressList1, &QListWidget::currentRowChanged, this, &TForm4::AddressList1Change);
    FormShow();
}

TForm4::~TForm4()
{
    delete ui;
}

void TForm4::Switch1Click()
{
    // After switching, FormShow shows the new state: the button text, the addresses and why
    // serving did or did not start.
    dashboard_.switch_serving(static_cast<std::uint16_t>(Port1->value()));
    FormShow();
}

void TForm4::FormShow()
{
    const DashboardWindowView view = dashboard_window_view(dashboard_);
    Switch1->setText(to_qstring(view.switch_text));
    // The port can be edited only while stopped, because it takes effect at the next start.
    Port1->setEnabled(!view.serving);
    AddressList1->clear();
    for (const std::string& url : view.urls) {
        AddressList1->addItem(to_qstring(url));
    }
    if (!view.urls.empty()) {
        AddressList1->setCurrentRow(0);
    }
    // Called directly as well, because the list's signal fires only when the current row actually
    // changes. When the list is empty, the QR code is given an empty text.
    AddressList1Change();
    State1->setText(to_qstring(view.state));
}

void TForm4::AddressList1Change()
{
    const QListWidgetItem* item = AddressList1->currentItem();
    // With no current item, the QR code gets an empty string.
    QrCode1->set_text(item != nullptr ? item->text().toStdString() : std::string());
}

}  // namespace orvane
