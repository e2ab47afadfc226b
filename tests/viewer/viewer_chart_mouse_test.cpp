// The chart of the main window under the mouse, headless: the wheel zooms by whole notches, a drag
// with the left button pans and stops at the ends of the data.
#include "timeline_widget.h"
#include "uMain.h"

#include <QEvent>

#include "example_journal.h"
#include "viewer_window_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane {

namespace {

TEST_F(ViewerWindowTest, WheelZoomsInThenOutByWholeNotches)
{
    open(write_file("example.ini", example_journal));
    show_active();
    wheel(120);
    EXPECT_NEAR(view().width(), example_total / 1.1, 1e-6);
    wheel(-120);
    EXPECT_NEAR(view().width(), example_total, 1e-6);
    EXPECT_NEAR(view().minimum, 0, 1e-6);

    // A high-resolution wheel: a notch in three steps.
    wheel(40);
    wheel(40);
    EXPECT_NEAR(view().width(), example_total, 1e-6);
    wheel(40);
    EXPECT_NEAR(view().width(), example_total / 1.1, 1e-6);

    // A turn the other way starts afresh: what was left of a notch the other way does not eat it.
    wheel(105);
    wheel(-120);
    EXPECT_NEAR(view().width(), example_total, 1e-6);
    wheel(-105);
    wheel(120);
    EXPECT_NEAR(view().width(), example_total / 1.1, 1e-6);
}

TEST_F(ViewerWindowTest, WheelGivesANotchPerTurnWhateverTheKeysAndTheMousePosition)
{
    open(write_file("example.ini", example_journal));
    show_active();
    const double w = Form1->Chart1->width();
    const double h = Form1->Chart1->height();
    const struct {
        const char* what;
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        QPointF at;
        int notches;  // in: positive
    } cases[] = {
        {"two notches in one event", {0, 240}, Qt::NoModifier, {w / 2, h / 2}, 2},
        {"Ctrl, at the left edge", {0, 120}, Qt::ControlModifier, {2, h / 2}, 1},
        {"Shift, at the top right", {0, -120}, Qt::ShiftModifier, {w - 2, 2}, -1},
        {"Alt, which some systems report sideways", {120, 0}, Qt::AltModifier, {w / 4, h - 2}, 1},
        {"a sideways wheel without Alt", {120, 0}, Qt::NoModifier, {w / 2, h / 2}, 0},
        {"Ctrl+Shift, three notches out", {0, -360}, Qt::ControlModifier | Qt::ShiftModifier, {w - 2, h - 2}, -3},
    };
    double width = example_total;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wheel(c.angle, c.modifiers, c.at);
        width /= std::pow(1.1, c.notches);
        EXPECT_NEAR(view().width(), width, 1e-6);
        EXPECT_NEAR((view().minimum + view().maximum) / 2, example_total / 2, 1e-6);  // about the centre
    }
}

TEST_F(ViewerWindowTest, DragPansAndStopsAtTheEndsOfTheData)
{
    open(write_file("example.ini", example_journal));
    show_active();
    Form1->Chart1->ZoomPercent(250);
    const ViewRange zoomed = view();

    mouse(QEvent::MouseButtonPress, 600, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, 650, Qt::NoButton, Qt::LeftButton);
    EXPECT_LT(view().minimum, zoomed.minimum);  // dragged right: earlier minutes come into view
    EXPECT_NEAR(view().width(), zoomed.width(), 1e-6);
    mouse(QEvent::MouseMove, 5000, Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(view().minimum, 0, 1e-6);
    mouse(QEvent::MouseMove, -5000, Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(view().maximum, example_total, 1e-6);
    mouse(QEvent::MouseButtonRelease, -5000, Qt::LeftButton, Qt::NoButton);

    // Without the button held the mouse moves nothing; the right button does not drag.
    const ViewRange after = view();
    mouse(QEvent::MouseMove, 600, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, 600, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseMove, 900, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(view().minimum, after.minimum);
}

}  // namespace

}  // namespace orvane
