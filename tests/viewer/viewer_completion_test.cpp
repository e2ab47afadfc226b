// The Open dialog on a real X server under a window manager, used as a new user would: Ctrl+O,
// the full path of a journal typed into the name box, Return. The name box's completion list must
// close with the dialog, not stay over the chart taking the next mouse input.
#include "timeline_widget.h"
#include "uAbout.h"
#include "uMain.h"
#include "uTachograph.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "example_journal.h"

#include <gtest/gtest.h>

namespace orvane {

namespace {

// Every popup list on screen, wherever it came from.
int visible_popup_lists()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget->isVisible() && qobject_cast<QAbstractItemView*>(widget) != nullptr;
    }
    return count;
}

TEST(CompletionListTest, ClosesWithTheOpenDialog)
{
    if (QGuiApplication::platformName() != "xcb") {
        GTEST_SKIP() << "needs an X server (run under xvfb-run); platform is "
                     << QGuiApplication::platformName().toStdString();
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Two names that share a beginning, so that the list has something to offer.
    for (const char* name : {"hourwatch.ini", "hourwatch_old.ini"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(example_journal);
    }
    const QString path = folder.filePath("hourwatch.ini");

    Form1 = new TForm1();  // the real dialog: no chooser is set
    Form2 = new TForm2(Form1);
    Form3 = new TForm3(Form1);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));

    // The dialog runs its own loop: the typing happens from a timer once it is up.
    bool typed = false;
    QTimer typist;
    typist.setInterval(50);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        QFileDialog* dialog = Form1->OpenDialog1;
        auto* name_box = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (typed || !dialog->isVisible() || name_box == nullptr || !QTest::qWaitForWindowActive(dialog)) {
            return;
        }
        typed = true;
        name_box->setFocus();
        for (const QChar c : path) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QTest::qWait(5);
        }
        QTest::qWait(500);  // the folder's listing arrives, the list shows what fits
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    typist.start();
    QTimer::singleShot(0, [] { QTest::keyClick(Form1->windowHandle(), Qt::Key_O, Qt::ControlModifier); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return typed && !Form1->OpenDialog1->isVisible(); }, 20000));
    typist.stop();

    EXPECT_EQ(Form1->Chart1->Series1.count(), 3u);  // the chart appeared
    // Whatever arrives late (the listing of the folder) has had its time.
    QTest::qWait(1000);
    EXPECT_EQ(visible_popup_lists(), 0);

    delete Form1;
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
}

}  // namespace

}  // namespace orvane
