// The tachograph window TForm3: paints what make_tachograph_view says where lay_out_tachograph puts it.
#include "uTachograph.h"

#include <QFontMetrics>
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

QString to_qstring(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect to_qrect(const PixelRect& box)
{
    return QRect(box.left, box.top, box.width(), box.height());
}

}  // namespace

// Timer1 is set up here but runs only while the window is shown. view_ starts from a default
// StatusFileLook, so there is something to lay out before any status file is read.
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
    // Refreshes at once rather than waiting up to one timer interval.
    Timer1Timer();
}

void TForm3::Timer1Timer()
{
    // Nothing is resized or repainted unless the refresh reports a change in the view.
    if (refresh_tachograph_view(status_file_, view_)) {
        fit_height();
        update();
    }
}

void TForm3::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Timer1Timer();
    // fit_height runs on every show, even with an unchanged view, because the window may open
    // smaller than the layout needs.
    fit_height();
    Timer1->start();
}

void TForm3::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // While hidden, the timer stops, so the status file is not read.
    Timer1->stop();
}

// Maps each TachographFont to a point size and weight on the widget's font. label and state get
// the same 11-point plain font.
QFont TForm3::font_of(TachographFont font) const
{
    // Type sizes in points: legible from the driver's seat.
    QFont sized = QWidget::font();
    switch (font) {
    case TachographFont::headline:
        sized.setPointSize(16);
        sized.setBold(true);
        break;
    case TachographFont::alert:
        sized.setPointSize(13);
        sized.setBold(true);
        break;
    case TachographFont::label:
        sized.setPointSize(11);
        sized.setBold(false);
        break;
    case TachographFont::value:
        sized.setPointSize(15);
        sized.setBold(true);
        break;
    case TachographFont::state:
        sized.setPointSize(11);
        sized.setBold(false);
        break;
    case TachographFont::state_bold:
        sized.setPointSize(11);
        sized.setBold(true);
        break;
    }
    return sized;
}

TachographLayout TForm3::layout() const
{
    TachographTextMetrics metrics;
    // The array is indexed by static_cast<int>(font), so the order of these entries must follow
    // the order of the TachographFont values.
    QFontMetrics measures[tachograph_font_count] = {
        QFontMetrics(font_of(TachographFont::headline)), QFontMetrics(font_of(TachographFont::alert)),
        QFontMetrics(font_of(TachographFont::label)),    QFontMetrics(font_of(TachographFont::value)),
        QFontMetrics(font_of(TachographFont::state)),    QFontMetrics(font_of(TachographFont::state_bold)),
    };
    for (int i = 0; i < tachograph_font_count; ++i) metrics.height[i] = measures[i].height();
    // The lambda refers to the local array, so it is valid only while this call runs.
    metrics.width = [&measures](TachographFont font, std::string_view text) {
        return measures[static_cast<int>(font)].horizontalAdvance(to_qstring(text));
    };
    return lay_out_tachograph(view_, width(), height(), metrics);
}

// The window only grows here, never shrinks. For example, if the layout needs 420 while the window
// is 380 high, the minimum becomes 420 and the window is resized to 420.
void TForm3::fit_height()
{
    const int needed = layout().height;
    if (needed > height()) {
        setMinimumHeight(needed);
        resize(width(), needed);
    }
}

void TForm3::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    // The window is painted as opaque, so the whole rect is filled with the palette's window brush
    // before anything else.
    painter.fillRect(rect(), palette().window());
    painter.setRenderHint(QPainter::Antialiasing);
    const TachographLayout placed = layout();

    const QColor light = to_qcolor(light_colour(view_.light));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(light);
    painter.drawEllipse(to_qrect(placed.light));
    // The brush is reset so that nothing painted after the light is filled with its colour.
    painter.setBrush(Qt::NoBrush);

    const QColor text_colour = palette().windowText().color();
    for (const TachographText& text : placed.texts) {
        switch (text.tone) {
        case TachographTone::text: painter.setPen(text_colour); break;
        // The light tone uses the light's own colour; the passed tone always uses the red light's
        // colour.
        case TachographTone::light: painter.setPen(light); break;
        case TachographTone::passed: painter.setPen(to_qcolor(light_colour(TachographLight::red))); break;
        case TachographTone::dim: painter.setPen(to_qcolor(colour_grey)); break;
        }
        painter.setFont(font_of(text.font));
        painter.drawText(to_qrect(text.box), Qt::AlignLeft | Qt::AlignVCenter, to_qstring(text.text));
    }
}

QRect TForm3::light_box() const
{
    // Lays out the whole window again just to find the light's box.
    return to_qrect(layout().light);
}

}  // namespace orvane
