// OrvaneViewer: the program's start-up.
#include <QApplication>

#include "uAbout.h"
#include "uMain.h"

int main(int argc, char* argv[])
{
    (void)argc;
    // The viewer takes no command-line arguments: the toolkit sees the program's name alone.
    int arguments = 1;
    QApplication Application(arguments, argv);
    // The desktop entry of a system install (viewer/desktop/): on Wayland it gives the window its
    // icon and its place on the dock.
    QGuiApplication::setDesktopFileName("io.github.hourwatch.OrvaneViewer");

    // The main window, the first form, stands for the program on the taskbar; the About window
    // belongs to it and gets no taskbar entry of its own.
    Form1 = new TForm1();  // runs FormCreate
    Form2 = new TForm2(Form1);

    // Closing the main window, the last one shown, ends the loop.
    Form1->show();
    const int result = Application.exec();
    delete Form1;  // and with it Form2
    return result;
}
