// OrvaneViewer: the program's start-up.
#include <QApplication>

#include "uAbout.h"
#include "uMain.h"
#include "uTachograph.h"

int main(int argc, char* argv[])
{
    (void)argc;
    // The viewer takes no command-line arguments: the toolkit sees the program's name alone.
    int arguments = 1;
    QApplication Application(arguments, argv);
    // The desktop entry of a system install (viewer/desktop/): on Wayland it gives the window its
    // icon and its place on the dock.
    QGuiApplication::setDesktopFileName("io.github.hourwatch.OrvaneViewer");

    // The main window, the first form, stands for the program on the taskbar; the About and
    // tachograph windows belong to it and get no taskbar entries of their own.
    orvane::Form1 = new orvane::TForm1();  // runs FormCreate
    orvane::Form2 = new orvane::TForm2(orvane::Form1);
    orvane::Form3 = new orvane::TForm3(orvane::Form1);  // a window of its own, beside the chart

    // Closing the main window, the last one shown, ends the loop.
    orvane::Form1->show();
    const int result = Application.exec();
    delete orvane::Form1;  // and with it Form2 and Form3
    return result;
}
