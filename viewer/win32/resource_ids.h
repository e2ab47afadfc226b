// The numbers of the program's resources (OrvaneViewer.rc), shared by the resource script and the
// code that loads them.
#pragma once

// The program's icon: Explorer shows the first one of the file, and the windows show it too.
#define ORVANE_VIEWER_ICON 1
