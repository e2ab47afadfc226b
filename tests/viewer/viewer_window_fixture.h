// The fixture of the viewer's window tests: the main window and the About window made afresh for
// each test, a scratch folder for journals, and the Open dialog answered from a queue of choices.
#pragma once

#include "timeline_widget.h"
#include "uAbout.h"
#include "uMain.h"
#include "uTachograph.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// Each test gets new forms from SetUp and loses them in TearDown, while the scratch folder, and
// the settings file in it, lasts as long as the fixture object.
class ViewerWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The ASSERT ends the test before any form is made if the temporary folder could not be
        // created.
        ASSERT_TRUE(folder_.isValid());
        create_forms();
    }

    void TearDown() override { destroy_forms(); }

    void create_forms()
    {
        Form1 = new TForm1();
        Form2 = new TForm2(Form1);
        Form3 = new TForm3(Form1);
        // The viewer's own settings of this test: kept over a restart of the forms, never the user's.
        Form1->session().use_settings_file(settings_file());
        // The chooser notes the folder and suffix the viewer gave the dialog before changing its
        // folder, so tests see what the viewer set. It takes answers from choices_ oldest first,
        // and an empty queue answers nullopt, as a cancel would.
        Form1->SetFileChooser([this](QFileDialog& dialog) {
            shown_folders_.push_back(dialog.directory().absolutePath());
            suffixes_.push_back(dialog.defaultSuffix());
            dialog.setDirectory(QDir::rootPath());  // the user wanders off
            std::optional<QString> choice;
            if (!choices_.empty()) {
                choice = choices_.front();
                choices_.pop_front();
            }
            return choice;
        });
    }

    void destroy_forms()
    {
        delete Form1;  // and Form2 and Form3 with it
        // The globals are cleared because the windows they point at were freed by the delete
        // above.
        Form1 = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
    }

    std::filesystem::path settings_file() const
    {
        // encodeName gives the name in the local 8-bit file name encoding, and the viewer's
        // settings go in a config subfolder of the scratch folder.
        return std::filesystem::path(QFile::encodeName(folder_.path()).constData()) / "config" / "OrvaneViewer.ini";
    }

    static std::filesystem::path to_path(const QString& name)
    {
        return std::filesystem::path(QFile::encodeName(name).constData());
    }

    QString write_file(const QString& name, const QByteArray& text)
    {
        // QFile closes the file when it goes out of scope, before the path is returned, so the
        // viewer reads the whole text.
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    void open(const std::optional<QString>& choice)
    {
        // The answer is queued before the click so the chooser finds it when Open1Click asks;
        // nullopt stands for a cancelled dialog.
        choices_.push_back(choice);
        Form1->Open1Click();
    }

    void show_active()
    {
        Form1->show();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    std::vector<std::string> labels() const
    {
        std::vector<std::string> out;
        for (const ChartPoint& point : Form1->Chart1->Series1.points()) out.push_back(point.label);
        return out;
    }

    ViewRange view() const { return Form1->Chart1->chart().view(); }

    // The angle is in eighths of a degree, as Qt counts it, so 120 is one notch, sent to the
    // chart's centre with no keys held.
    void wheel(int angle) { wheel(QPoint(0, angle), Qt::NoModifier, chart_centre()); }

    void wheel(QPoint angle, Qt::KeyboardModifiers modifiers, QPointF at)
    {
        QWheelEvent event(at, Form1->Chart1->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Form1->Chart1, &event);
    }

    QPointF chart_centre() const { return QPointF(Form1->Chart1->width() / 2.0, Form1->Chart1->height() / 2.0); }

    void mouse(QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // Only x varies, and y stays at the chart's vertical middle.
        const QPointF at(x, Form1->Chart1->height() / 2.0);
        QMouseEvent event(type, at, Form1->Chart1->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(Form1->Chart1, &event);
    }

    QTemporaryDir folder_;
    std::deque<std::optional<QString>> choices_;
    std::vector<QString> shown_folders_;
    std::vector<QString> suffixes_;
};

}  // namespace orvane
