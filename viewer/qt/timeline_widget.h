// Chart1's widget: paints what TimelineChart lays out and forwards the mouse to it.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "timeline_chart.h"

class QPainter;

namespace orvane {

class TimelineWidget : public QWidget {
    Q_OBJECT

public:
    explicit TimelineWidget(QWidget* parent = nullptr);

    TimelineSeries Series1;  // the timeline: Clear and Add, repainted after every change
    ChartOverlay Overlay1;   // drawn over it: the time axis, the legend, the entry in force, the marks

    TimelineChart& chart() { return chart_; }

    // Zooms about the centre of the view and repaints (110 in, 90 out).
    void ZoomPercent(double percent);

    // Paints the chart at the widget's current size (also used to paint into an image).
    void paint_chart(QPainter& painter);

signals:
    // One per wheel notch, the high-resolution deltas added up to whole notches.
    void mouse_wheel_up();
    void mouse_wheel_down();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void update_text_metrics();
    void paint_overlay(QPainter& painter, const ChartLayout& layout);
    // The label of a point, turned upright, painted once per open file and font.
    const QImage& label_image(std::size_t point, const PixelRect& box, qreal pixel_ratio);
    // A text of the overlay, painted once per font and pixel ratio: a pan step paints some thirty.
    const QImage& text_image(const std::string& text, const PixelRect& box, qreal pixel_ratio);

    TimelineChart chart_{Series1, Overlay1};
    WheelNotches wheel_;                                   // the wheel's turns not yet worth a notch
    bool dragging_ = false;                                // the left button went down on the chart
    int drag_x_ = 0;                                       // where the last drag step ended
    std::vector<QImage> label_images_;                     // per point; null until first shown
    std::uint64_t label_images_revision_ = 0;              // the series' revision they were painted for
    qreal label_images_ratio_ = 1;                         // and the device's pixel ratio
    std::unordered_map<std::string, QImage> text_images_;  // the overlay's texts, by text
    qreal text_images_ratio_ = 1;                          // the pixel ratio they were painted at
};

}  // namespace orvane
