// The main window and the About window, headless: the window as designed, Open, the height, About,
// the ends of the program.
#include "uAbout.h"
#include "uMain.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "example_journal.h"
#include "viewer_window_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Sizes readable in failure messages.
void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << "x" << size.height();
}

namespace orvane {

namespace {

TEST_F(ViewerWindowTest, MainWindowAsDesigned)
{
    // The client area below the menu bar, at creation; the window's frame then sets the height.
    Form1->layout()->activate();
    EXPECT_EQ(Form1->centralWidget()->size(), QSize(1192, 304));
    EXPECT_EQ(Form1->centralWidget()->y(), Form1->MainMenu1->height());

    EXPECT_EQ(Form1->windowTitle(), "Orvane Viewer");
    EXPECT_EQ(Form1->font().family(), "MS Sans Serif");
    EXPECT_EQ(Form1->font().pointSize(), 8);
    EXPECT_EQ(Form1->Chart1->Series1.count(), 0u);

    const QList<QAction*> menus = Form1->MainMenu1->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), "File");
    EXPECT_EQ(menus[1]->text(), "View");
    EXPECT_EQ(menus[2]->text(), "Help");
    const QList<QAction*> file = menus[0]->menu()->actions();
    ASSERT_EQ(file.size(), 3);
    EXPECT_EQ(file[0]->text(), "Open");
    EXPECT_EQ(file[0]->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_TRUE(file[1]->isSeparator());
    EXPECT_EQ(file[1]->objectName(), "N1");
    EXPECT_EQ(file[2]->text(), "Exit");
    EXPECT_EQ(file[2]->shortcut(), QKeySequence("Ctrl+Q"));
    const QList<QAction*> view = menus[1]->menu()->actions();
    ASSERT_EQ(view.size(), 2);
    EXPECT_EQ(view[0]->text(), "Tachograph");
    EXPECT_EQ(view[0]->shortcut(), QKeySequence("Ctrl+T"));
    EXPECT_EQ(view[1]->text(), "Phone dashboard...");
    const QList<QAction*> help = menus[2]->menu()->actions();
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help[0]->text(), "About");
    EXPECT_TRUE(help[0]->shortcut().isEmpty());

    show_active();
    EXPECT_EQ(Form1->Chart1->geometry(), Form1->centralWidget()->rect());  // the chart fills the client area
    EXPECT_EQ(Form1->width(), 1192);
}

TEST_F(ViewerWindowTest, OpenReplacesTheChartAndCancelKeepsIt)
{
    const QString example = write_file("example.ini", example_journal);
    const QString other = write_file("other.ini", "[info0]\r\nstart_time=500\r\n[info1]\r\nstart_time=100\r\n");

    show_active();
    choices_.push_back(example);
    QTest::keyClick(Form1->windowHandle(), Qt::Key_O, Qt::ControlModifier);  // File/Open by its shortcut
    EXPECT_EQ(labels(), (std::vector<std::string>{"su 06:00 (18:20)", "mo 00:20 (03:20)", "mo 03:40 (04:25)"}));
    const auto& points = Form1->Chart1->Series1.points();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].value, 1100);
    EXPECT_EQ(points[0].colour, colour_silver);
    EXPECT_EQ(points[1].colour, colour_black);

    open(std::nullopt);
    EXPECT_EQ(labels().size(), 3u);

    open(other);
    EXPECT_EQ(labels(), (std::vector<std::string>{"mo 01:40 (06:40)"}));

    open(folder_.filePath("missing.ini"));
    EXPECT_TRUE(labels().empty());

    // Every showing starts in the program's folder, however the last one ended.
    ASSERT_EQ(shown_folders_.size(), 4u);
    for (std::size_t i = 0; i < shown_folders_.size(); ++i) {
        EXPECT_EQ(shown_folders_[i], QDir(QCoreApplication::applicationDirPath()).absolutePath());
        EXPECT_EQ(suffixes_[i], "ini");
    }
}

TEST_F(ViewerWindowTest, OpenTakesANameThatIsNotThereWithoutAMessage)
{
    open(write_file("example.ini", example_journal));
    show_active();

    // The user types a name that does not exist (without its extension) and presses Open in the
    // dialog itself. A message box, if one comes, is recorded and closed, and the dialog with it.
    QString message;
    std::optional<QString> chosen;
    Form1->SetFileChooser([&](QFileDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&] {
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    message = box->text();
                    box->close();
                }
            });
            dialog.selectFile(folder_.filePath("missing"));
            static_cast<QDialog&>(dialog).accept();   // the dialog's Open button
            if (dialog.isVisible()) dialog.reject();  // the name was refused
        });
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            chosen = dialog.selectedFiles().constFirst();
        }
        return chosen;
    });
    Form1->Open1Click();

    EXPECT_EQ(message.toStdString(), "");
    // The default extension still applies.
    EXPECT_EQ(chosen.value_or("(cancelled)").toStdString(), folder_.filePath("missing.ini").toStdString());
    EXPECT_TRUE(labels().empty());
}

TEST_F(ViewerWindowTest, HeightSpringsBackTo350)
{
    show_active();
    EXPECT_EQ(Form1->frameGeometry().height(), TForm1::outer_height);

    // The window system resizes the window, as a dragged border or another program would: the
    // size limits the window asks for do not stop it.
    Form1->windowHandle()->resize(900, 600);
    QApplication::processEvents();
    EXPECT_EQ(Form1->frameGeometry().height(), 350);
    EXPECT_EQ(Form1->windowHandle()->height(), Form1->height());
    EXPECT_EQ(Form1->width(), 900);  // the width is free
    EXPECT_EQ(Form1->Chart1->width(), 900);

    Form1->windowHandle()->resize(1100, 200);
    QApplication::processEvents();
    EXPECT_EQ(Form1->frameGeometry().height(), 350);
    EXPECT_EQ(Form1->windowHandle()->height(), Form1->height());
    EXPECT_EQ(Form1->width(), 1100);

    // Even with the size limits gone, the next resize brings the height back.
    Form1->setMinimumHeight(0);
    Form1->setMaximumHeight(QWIDGETSIZE_MAX);
    Form1->resize(1000, 200);
    QApplication::processEvents();
    EXPECT_EQ(Form1->frameGeometry().height(), 350);
    EXPECT_EQ(Form1->width(), 1000);
}

TEST_F(ViewerWindowTest, AboutShowsTheSameTextEachTimeAndBlocksTheMainWindow)
{
    const QString text =
        "Orvane Viewer v 1.0\n\nReading .ini files from\nOrvane tachograph plugin\nfor Euro Truck Simulator 2\n\n"
        "mouse wheel - zoom\nleft mouse button - scroll";
    open(write_file("example.ini", example_journal));
    show_active();
    Form1->Chart1->ZoomPercent(250);
    const ViewRange zoomed = view();

    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        QWidget* modal = nullptr;
        QString shown_text;
        QSize shown_size;
        QSize label_size;
        bool closed_by_escape = false;
        QTimer::singleShot(0, [&] {
            modal = QApplication::activeModalWidget();
            shown_text = Form2->Label1->text();
            shown_size = Form2->size();
            label_size = Form2->Label1->size();
            // A drag on the chart, through the window system as the user's mouse would come.
            QWindow* window = Form1->windowHandle();
            const QPoint centre = Form1->Chart1->mapTo(Form1, Form1->Chart1->rect().center());
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
            QTest::mouseMove(window, centre + QPoint(100, 0));
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre + QPoint(100, 0));
            if (showing == 0) {
                Form2->close();  // the close box
            } else {
                QTest::keyClick(Form2->windowHandle(), Qt::Key_Escape);
                closed_by_escape = !Form2->isVisible();
                Form2->close();  // so that a failure does not hang the test
            }
        });
        Form1->About2Click();  // returns when the About window has closed

        EXPECT_EQ(modal, Form2);
        EXPECT_EQ(shown_text, text);
        EXPECT_EQ(shown_size, QSize(160, 144));  // the client area, which the label fills
        EXPECT_EQ(label_size, QSize(160, 144));
        EXPECT_EQ(closed_by_escape, showing == 1);
        EXPECT_EQ(view().minimum, zoomed.minimum);  // the drag did not reach the chart
        EXPECT_FALSE(Form2->isVisible());
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_EQ(labels().size(), 3u);  // the chart is unchanged
    }
    EXPECT_EQ(Form2->windowTitle(), "Orvane Viewer credits");
    EXPECT_EQ(Form2->Label1->alignment(), Qt::AlignCenter);
    EXPECT_EQ(Form2->font().family(), "Tahoma");
}

TEST_F(ViewerWindowTest, ToolkitSettingsStayInTheTestsOwnHome)
{
    // Qt's file dialog writes its history into the user's configuration folder when it goes; a
    // test run must leave the user's own alone.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    ASSERT_TRUE(config.startsWith(VIEWER_TEST_HOME "/")) << config.toStdString();
    QFile::remove(config + "/QtProject.conf");
    destroy_forms();
    EXPECT_TRUE(QFile::exists(config + "/QtProject.conf"));
}

TEST_F(ViewerWindowTest, ExitCtrlQAndClosingEndTheProgram)
{
    const struct {
        const char* way;
        std::function<void()> end;
    } ways[] = {
        {"File/Exit", [] { Form1->findChild<QAction*>("Exit1")->trigger(); }},
        {"Ctrl+Q", [] { QTest::keyClick(Form1->windowHandle(), Qt::Key_Q, Qt::ControlModifier); }},
        {"close box", [] { Form1->windowHandle()->close(); }},
        {"Exit1Click", [] { Form1->Exit1Click(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        destroy_forms();
        create_forms();
        show_active();

        // The program's loop runs until the main window closes; a guard ends it otherwise.
        bool guard_fired = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            guard_fired = true;
            QApplication::quit();
        });
        guard.start(5000);
        QTimer::singleShot(0, way.end);
        QApplication::exec();
        guard.stop();

        EXPECT_FALSE(guard_fired);
        EXPECT_FALSE(Form1->isVisible());
        EXPECT_FALSE(Form2->isVisible());
    }
}

}  // namespace

}  // namespace orvane
