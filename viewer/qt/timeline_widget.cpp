// Chart1's widget: QPainter over TimelineChart's layout.
#include "timeline_widget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace orvane {

namespace {

// Builds an opaque QColor from the three channels that red_of, green_of and blue_of extract; the
// three-argument QColor constructor sets alpha to fully opaque.
QColor to_qcolor(ChartColour colour)
{
    return QColor(red_of(colour), green_of(colour), blue_of(colour));
}

QRect to_qrect(const PixelRect& box)
{
    return QRect(box.left, box.top, box.width(), box.height());
}

// Point labels use the widget's font in bold. update_text_metrics measures with this font and
// label_image paints with it, so both must use the same font or the measured boxes will not fit
// the painted text.
QFont label_font(const QFont& chart_font)
{
    QFont bold = chart_font;
    bold.setBold(true);
    return bold;
}

}  // namespace

TimelineWidget::TimelineWidget(QWidget* parent) : QWidget(parent)
{
    // Qt skips clearing the background before each paint, so paint_chart has to fill every pixel
    // itself, starting with layout.panel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // update() only schedules a repaint, so a burst of Clear and Add calls on the series ends in a
    // single paint.
    Series1.set_change_handler([this] { update(); });
    update_text_metrics();
}

// Gives TimelineChart the text measurements it cannot make itself: the line height and widths for
// the bold label font, and the plain font for the axis. The width lambdas capture copies of the
// QFontMetrics, so they outlive this call but keep measuring the font as it was here. changeEvent
// calls this again when the font changes.
void TimelineWidget::update_text_metrics()
{
    const QFontMetrics axis(font());
    const QFontMetrics labels(label_font(font()));
    ChartTextMetrics metrics;
    metrics.label_line_height = labels.height();
    metrics.label_width = [labels](std::string_view text) {
        return labels.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    const QString axis_text =
        QString::fromUtf8(TimelineChart::axis_text.data(), static_cast<qsizetype>(TimelineChart::axis_text.size()));
    // The fixed axis text is measured once here; every other axis text is measured on demand
    // through text_width.
    metrics.axis_text_width = axis.horizontalAdvance(axis_text);
    metrics.axis_text_height = axis.height();
    metrics.text_width = [axis](std::string_view text) {
        return axis.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    chart_.set_text_metrics(std::move(metrics));
}

void TimelineWidget::ZoomPercent(double percent)
{
    // The chart gets the current size first, because zooming about the centre of the view depends
    // on how wide the view is.
    chart_.set_size(width(), height());
    chart_.zoom_percent(percent);
    update();
}

void TimelineWidget::paint_chart(QPainter& painter)
{
    // The size is set here as well because paint_chart can also paint into an image, not only from
    // paintEvent.
    chart_.set_size(width(), height());
    const ChartLayout layout = chart_.layout();

    // Painting runs back to front: each fill covers the earlier ones where they overlap, then the
    // segments, labels and overlay go on top.
    painter.fillRect(to_qrect(layout.panel), to_qcolor(TimelineChart::panel_colour));
    painter.fillRect(to_qrect(layout.frame), to_qcolor(TimelineChart::frame_colour));
    painter.fillRect(to_qrect(layout.plot), to_qcolor(TimelineChart::plot_colour));

    painter.setPen(to_qcolor(TimelineChart::text_colour));
    painter.setFont(font());
    painter.drawText(
        to_qrect(layout.axis_label), Qt::AlignLeft | Qt::AlignVCenter,
        QString::fromUtf8(TimelineChart::axis_text.data(), static_cast<qsizetype>(TimelineChart::axis_text.size())));

    for (const ChartSegment& segment : layout.segments) {
        painter.fillRect(to_qrect(segment.box), to_qcolor(segment.colour));
    }

    // Labels are blitted from images painted once: turning text is what costs in a pan step.
    painter.save();
    // The clip keeps labels that are partly panned out of the plot from spilling over the frame.
    // save and restore keep the clip from reaching the overlay.
    painter.setClipRect(to_qrect(layout.plot));
    // The ratio is read from the device being painted, for example 2 on a high-DPI screen, so the
    // cached images are painted at device resolution. Both caches are keyed on this ratio.
    const qreal pixel_ratio = painter.device()->devicePixelRatioF();
    for (const ChartLabel& label : layout.labels) {
        painter.drawImage(QPoint(label.box.left, label.box.top), label_image(label.point, label.box, pixel_ratio));
    }
    painter.restore();
    paint_overlay(painter, layout);
}

void TimelineWidget::paint_overlay(QPainter& painter, const ChartLayout& layout)
{
    const auto fill = [&painter](const ChartFill& box) { painter.fillRect(to_qrect(box.box), to_qcolor(box.colour)); };
    const qreal pixel_ratio = painter.device()->devicePixelRatioF();
    const auto text = [&](const ChartText& line) {
        painter.drawImage(QPoint(line.box.left, line.box.top), text_image(line.text, line.box, pixel_ratio));
    };
    if (layout.entry_in_force) fill(*layout.entry_in_force);
    for (const ChartFill& line : layout.day_lines) fill(line);
    // The band is filled after the entry in force and the day lines, so it hides those lines where
    // they cross it. Ticks and marks are filled afterwards and stay visible.
    if (!layout.axis_band.empty()) {
        painter.fillRect(to_qrect(layout.axis_band), to_qcolor(TimelineChart::plot_colour));
    }
    for (const ChartFill& tick : layout.ticks) fill(tick);
    for (const ChartFill& mark : layout.marks) fill(mark);
    for (const ChartFill& swatch : layout.legend.swatches) fill(swatch);
    for (const ChartText& line : layout.axis_texts) text(line);
    for (const ChartText& line : layout.legend.names) text(line);
    for (const ChartText& line : layout.hint) text(line);
}

// The whole cache is reset when the series' revision, the pixel ratio or the point count changes.
// Each image is then painted lazily on first use. point must be below Series1.count(). The box
// sets the image's size only when the image is first painted; later calls reuse that image
// whatever box they pass.
const QImage& TimelineWidget::label_image(std::size_t point, const PixelRect& box, qreal pixel_ratio)
{
    if (label_images_revision_ != Series1.revision() || label_images_ratio_ != pixel_ratio ||
        label_images_.size() != Series1.count()) {
        label_images_.assign(Series1.count(), QImage());
        label_images_revision_ = Series1.revision();
        label_images_ratio_ = pixel_ratio;
    }
    QImage& image = label_images_[point];
    if (image.isNull()) {
        // For example, a box 120 wide and 14 high at ratio 1.5 gives a 180 by 21 pixel image.
        // setDevicePixelRatio makes it draw back at 120 by 14 logical pixels.
        image = QImage(qRound(box.width() * pixel_ratio), qRound(box.height() * pixel_ratio),
                       QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixel_ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(label_font(font()));
        painter.setPen(to_qcolor(TimelineChart::text_colour));
        // Turned 90 degrees: the text runs upward from the bottom-left corner.
        painter.translate(0, box.height());
        // After these two steps, a point (u, v) of the text lands at (v, box.height() - u). The
        // rect below therefore swaps width and height, and AlignVCenter centres the text across
        // the box's width.
        painter.rotate(-90);
        const std::string& text = Series1.points()[point].label;
        painter.drawText(QRect(0, 0, box.height(), box.width()), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    return image;
}

// Images are cached by text, and the map grows with each distinct text. It is emptied only when
// the pixel ratio or the font changes. An image is repainted when its logical size no longer
// matches the box widened by 2. For example, a 40 by 15 box gets a 42 by 15 image, and the next 40
// by 15 box reuses it.
const QImage& TimelineWidget::text_image(const std::string& text, const PixelRect& box, qreal pixel_ratio)
{
    if (text_images_ratio_ != pixel_ratio) {
        text_images_.clear();
        text_images_ratio_ = pixel_ratio;
    }
    QImage& image = text_images_[text];
    if (image.isNull() || image.deviceIndependentSize().toSize() != QSize(box.width() + 2, box.height())) {
        // Painted whole in a box as high as a line and wider than the text measured, so that
        // nothing of it is clipped.
        image = QImage(qRound((box.width() + 2) * pixel_ratio), qRound(box.height() * pixel_ratio),
                       QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixel_ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(font());
        painter.setPen(to_qcolor(TimelineChart::text_colour));
        painter.drawText(QRect(0, 0, box.width() + 2, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    return image;
}

void TimelineWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    paint_chart(painter);
}

void TimelineWidget::resizeEvent(QResizeEvent* event)
{
    chart_.set_size(width(), height());
    QWidget::resizeEvent(event);
}

// Both caches hold text painted in the old font. Emptying label_images_ is enough for label_image
// to rebuild it, because its size then differs from the series' count.
void TimelineWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        update_text_metrics();
        label_images_.clear();
        text_images_.clear();
        update();
    }
    QWidget::changeEvent(event);
}

void TimelineWidget::wheelEvent(QWheelEvent* event)
{
    // Modifier keys do not matter, also not Alt, which makes some systems report the wheel as
    // horizontal.
    const QPoint angle = event->angleDelta();
    // Vertical motion is used first. Horizontal motion counts only while Alt is held.
    const int delta = angle.y() != 0 ? angle.y() : (event->modifiers() & Qt::AltModifier ? angle.x() : 0);
    // notches steps one toward zero per pass, emitting one signal each time. For example, 3 gives
    // three mouse_wheel_up signals, and -1 gives one mouse_wheel_down.
    for (std::int64_t notches = wheel_.add(delta); notches != 0; notches += notches > 0 ? -1 : 1) {
        if (notches > 0) {
            emit mouse_wheel_up();
        } else {
            emit mouse_wheel_down();
        }
    }
    // The event is accepted even when no whole notch has built up yet, so the wheel never reaches
    // the parent.
    event->accept();
}

void TimelineWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        drag_x_ = event->position().toPoint().x();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TimelineWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Checking buttons() as well means a move without the left button held never pans, even if
    // dragging_ was left set.
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        const int x = event->position().toPoint().x();
        chart_.set_size(width(), height());
        // Each step pans only the motion since the last step. For example, a press at 100 followed
        // by moves to 108 and then 105 pans +8 and then -3.
        chart_.pan_by_pixels(x - drag_x_);
        drag_x_ = x;
        update();
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void TimelineWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane
