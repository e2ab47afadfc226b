// OrvaneViewer: the program's start-up.
//
//   OrvaneViewer [--dashboard [--port N] [--bind ADDRESS]] [--] [FILE_OR_PLUGINS_FOLDER]
//
// The file opens in the chart, else the journal opened last (viewer_command_line.h). With
// --dashboard the phone dashboard serves at once and one line on standard output says where:
// "Dashboard: http://ADDRESS:PORT/d/KEY/". Without it, the dashboard serves again when the user
// left it serving.
#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "uAbout.h"
#include "uDashboard.h"
#include "uMain.h"
#include "uTachograph.h"
#include "viewer_command_line.h"

int main(int argc, char* argv[])
{
    const orvane::ViewerCommandLine line =
        orvane::parse_viewer_command_line(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::fprintf(stderr, "OrvaneViewer: %s\n%s\n", line.error.c_str(), orvane::viewer_usage);
        return 2;
    }
    // The toolkit sees the program's name alone: the arguments are the viewer's.
    int arguments = 1;
    QApplication Application(arguments, argv);
    // The desktop entry of a system install (viewer/desktop/): on Wayland it gives the window its
    // icon and its place on the dock.
    QGuiApplication::setDesktopFileName("io.github.hourwatch.OrvaneViewer");

    // The main window, the first form, stands for the program on the taskbar; the other windows
    // belong to it and get no taskbar entries of their own.
    orvane::Form1 = new orvane::TForm1();  // runs FormCreate
    orvane::Form2 = new orvane::TForm2(orvane::Form1);
    orvane::Form3 = new orvane::TForm3(orvane::Form1);  // a window of its own, beside the chart
    orvane::Form4 = new orvane::TForm4(orvane::Form1->session().dashboard(), orvane::Form1);

    // Closing the main window, the last one shown, ends the loop; the dashboard stops with it.
    orvane::Form1->show();
    // The journal first: the dashboard serves it from its first answer on.
    orvane::Form1->open_at_start(line.file_or_plugins_folder);
    // With --dashboard, where it serves or why it cannot; else as the user left it, and when it
    // cannot, its window says why not once opened.
    const orvane::StartServing served = orvane::Form1->session().serve_at_start(line);
    if (!served.error.empty()) {
        std::fprintf(stderr, "OrvaneViewer: the dashboard cannot serve: %s\n", served.error.c_str());
        delete orvane::Form1;
        return 1;
    }
    if (!served.url.empty()) {
        std::printf("Dashboard: %s\n", served.url.c_str());
        std::fflush(stdout);
    }

    const int result = Application.exec();
    delete orvane::Form1;  // and with it the other forms
    return result;
}
