// The tachograph window TForm3: paints what make_tachograph_view says.
#include "uTachograph.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "ui_uTachograph.h"

namespace orvane {

TForm3* Form3 = nullptr;

namespace {

QColor to_qcolor(ChartColour colour)
{
    return QColor(red_of(colour), green_of(colour), blue_of(colour));
}

QString to_qstring(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Spacing in pixels.
constexpr int margin = 14;
constexpr int light_size = 40;

// Type sizes in points: legible from the driver's seat.
constexpr int headline_points = 16;
constexpr int alert_points = 13;
constexpr int label_points = 11;
constexpr int value_points = 15;

}  // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window), ui(new Ui::TForm3)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(refresh_milliseconds);
    connect(Timer1, &QTimer::timeout, this, &TForm3::Timer1Timer);
    view_ = make_tachograph_view(StatusFileLook{});
}

TForm3::~TForm3()
{
    delete ui;
}

void TForm3::SetStatusFile(const std::filesystem::path& path)
{
    status_file_ = path;
    Timer1Timer();
}

void TForm3::Timer1Timer()
{
    if (refresh_tachograph_view(status_file_, view_)) {
        update();
    }
}

void TForm3::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Timer1Timer();
    Timer1->start();
}

void TForm3::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    Timer1->stop();
}

QFont TForm3::sized_font(int point_size, bool bold) const
{
    QFont sized = font();
    sized.setPointSize(point_size);
    sized.setBold(bold);
    return sized;
}

void TForm3::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text_colour = palette().windowText().color();
    const int inner_width = width() - 2 * margin;

    // The light, and the activity beside it.
    const QColor light = to_qcolor(light_colour(view_.light));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(light);
    painter.drawEllipse(light_box());
    painter.setBrush(Qt::NoBrush);
    const int left = margin + light_size + margin;
    painter.setFont(sized_font(headline_points, true));
    painter.setPen(text_colour);
    painter.drawText(QRect(left, margin, width() - left - margin, light_size), Qt::AlignLeft | Qt::AlignVCenter,
                     to_qstring(view_.headline));
    int y = margin + light_size + margin / 2;

    // The warning or the violations, in the light's colour.
    const QFont alert_font = sized_font(alert_points, true);
    const int alert_row = QFontMetrics(alert_font).height() + 4;
    if (!view_.alert.empty()) {
        painter.setFont(alert_font);
        painter.setPen(light);
        painter.drawText(QRect(margin, y, inner_width, alert_row), Qt::AlignLeft | Qt::AlignVCenter,
                         to_qstring(view_.alert));
    }
    y += alert_row + margin / 2;

    // The figures: labels on the left, values large on the right.
    const QFont label_font = sized_font(label_points, false);
    const QFont value_font = sized_font(value_points, true);
    const int row = QFontMetrics(value_font).height() + 4;
    painter.setPen(text_colour);
    for (const TachographLine& line : view_.lines) {
        const QRect box(margin, y, inner_width, row);
        painter.setFont(label_font);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, to_qstring(line.label));
        painter.setFont(value_font);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, to_qstring(line.value));
        y += row;
    }

    // How current it all is, or why there is nothing, at the bottom.
    const QFont state_font = sized_font(label_points, view_.lines.empty());
    const int state_row = QFontMetrics(state_font).height() + 4;
    painter.setFont(state_font);
    painter.setPen(view_.lines.empty() ? text_colour : to_qcolor(colour_grey));
    painter.drawText(QRect(margin, height() - margin - state_row, inner_width, state_row),
                     Qt::AlignLeft | Qt::AlignVCenter, to_qstring(view_.state));
}

QRect TForm3::light_box() const
{
    return QRect(margin, margin, light_size, light_size);
}

}  // namespace orvane
