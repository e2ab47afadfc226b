// The main window TForm1 on Windows and its handlers.
#include "uMain.h"

#include <commdlg.h>
#include <windowsx.h>

#include <filesystem>
#include <vector>

#include "uAbout.h"
#include "uDashboard.h"
#include "uTachograph.h"
#include "viewer_settings.h"
#include "window_procedure.h"

namespace orvane {

// The main window's menu and wheel handlers act through this object.
TForm1* Form1 = nullptr;

namespace {

// The folder that holds the program file.
std::wstring program_folder()
{
    // Starts at MAX_PATH (260) and doubles while the name fills the buffer, which means it was
    // cut. The sizes go 260, 520, …, 16640, 33280. A name still cut at 33280 gives an empty
    // folder.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // Zero is failure: no folder.
        if (length == 0) {
            return std::wstring();
        }
        if (length < path.size()) {
            const std::wstring file(path.data(), length);
            // The last separator of either kind ends the folder. A name without one gives an empty
            // folder.
            const std::size_t separator = file.find_last_of(L"\\/");
            return separator == std::wstring::npos ? std::wstring() : file.substr(0, separator);
        }
        if (path.size() >= 32768) {
            return std::wstring();
        }
        path.resize(path.size() * 2);
    }
}

// The ids are the Command values handled in WM_COMMAND. The text after the tab only shows the key
// on the right of the item; the keys themselves come from create_accelerators.
HMENU create_main_menu()
{
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, TForm1::Open1, L"Open\tCtrl+O");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);  // N1
    AppendMenuW(file, MF_STRING, TForm1::Exit1, L"Exit\tCtrl+Q");
    HMENU view = CreatePopupMenu();
    AppendMenuW(view, MF_STRING, TForm1::Tachograph1, L"Tachograph\tCtrl+T");
    AppendMenuW(view, MF_STRING, TForm1::Dashboard1, L"Phone dashboard...");
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, TForm1::About2, L"About");
    // Popups appended to the bar are destroyed with it, and the bar is destroyed with the window
    // that takes it.
    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"File");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"View");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"Help");
    return menu;
}

HACCEL create_accelerators()
{
    // The same ids as the menu items, so a key and its item reach the same WM_COMMAND case.
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'O', TForm1::Open1},
        {FVIRTKEY | FCONTROL, 'Q', TForm1::Exit1},
        {FVIRTKEY | FCONTROL, 'T', TForm1::Tachograph1},
    };
    return CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
}

// WS_CLIPCHILDREN keeps the main window's own painting out of the chart child's area.
constexpr DWORD window_style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// The plugins folder, asked for with the Open dialog (the program uses comdlg32 alone): the folder
// of the file the user picks there, hourwatch.ini or any other.
std::optional<std::filesystem::path> ask_for_plugins_folder(HWND owner)
{
    // Zero-filled so the dialog starts with no file name.
    std::vector<wchar_t> file(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = L"The game's plugins folder: choose hourwatch.ini in it";
    // Without OFN_FILEMUSTEXIST, a typed name that is not there is accepted, and its folder is
    // used. OFN_NOCHANGEDIR restores the current directory afterwards.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) {
        return std::nullopt;
    }
    // For example, X\plugins\hourwatch.ini gives X\plugins.
    return std::filesystem::path(file.data()).parent_path();
}

}  // namespace

std::optional<std::wstring> OpenDialog::Execute(HWND owner) const
{
    std::vector<wchar_t> file(32768, L'\0');  // room for the longest path Windows has
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = nullptr;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    // With no folder given (null), the dialog chooses where it starts.
    dialog.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
    dialog.lpstrDefExt = DefaultExt.empty() ? nullptr : DefaultExt.c_str();
    // A name that is not there is taken too: it gives an empty chart, without a message.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) {
        return std::nullopt;
    }
    // The chosen name runs to the first null character in the buffer.
    return std::wstring(file.data());
}

// The default choosers capture this and read Handle only when called, so the dialogs get the
// window created below as owner.
TForm1::TForm1(HINSTANCE instance)
    : choose_file_([this](const OpenDialog& dialog) { return dialog.Execute(Handle); }),
      choose_folder_([this] { return ask_for_plugins_folder(Handle); }), session_(viewer_settings_file())
{
    register_object_class<TForm1>(instance, class_name, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // The chart's class is registered before Chart1 is created below.
    TimelineWindow::register_class(instance);

    MainMenu1 = create_main_menu();
    Accelerators = create_accelerators();

    // The client area is 1192 x 304 at creation; the outer height is then held (WM_GETMINMAXINFO).
    RECT frame{0, 0, client_width, client_height};
    // TRUE counts the menu bar in the frame.
    AdjustWindowRectEx(&frame, window_style, TRUE, 0);
    CreateWindowExW(0, class_name, caption, window_style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                    frame.bottom - frame.top, nullptr, MainMenu1, instance, this);  // WM_NCCREATE sets Handle
    if (Handle == nullptr) {
        DestroyMenu(MainMenu1);  // a menu that no window took
        MainMenu1 = nullptr;
        return;
    }

    // The chart is made only after the main window exists, as its child.
    Chart1 = std::make_unique<TimelineWindow>(Handle, instance);
    Chart1->OnMouseWheelUp = [this] { Chart1MouseWheelUp(); };
    Chart1->OnMouseWheelDown = [this] { Chart1MouseWheelDown(); };
    RECT client{};
    GetClientRect(Handle, &client);
    // No repaint yet; the window is not shown.
    MoveWindow(Chart1->Handle(), 0, 0, client.right, client.bottom, FALSE);

    // Starts with an empty chart, then brings the outer height to 350 if the created frame
    // differs.
    FormCreate();
    FormResize();
}

TForm1::~TForm1()
{
    // The chart object goes first, while its parent window still exists.
    Chart1.reset();
    if (Handle != nullptr) {
        DestroyWindow(Handle);  // and with it the menu
    }
    if (Accelerators != nullptr) {
        DestroyAcceleratorTable(Accelerators);
    }
}

void TForm1::SetFileChooser(FileChooser chooser)
{
    choose_file_ = std::move(chooser);
}

void TForm1::SetFolderChooser(FolderChooser chooser)
{
    choose_folder_ = std::move(chooser);
}

bool TForm1::TranslateShortcut(MSG& msg)
{
    // False once the window is gone, so the message loop then dispatches messages as they come.
    return Handle != nullptr && Accelerators != nullptr && TranslateAcceleratorW(Handle, Accelerators, &msg) != 0;
}

void TForm1::FormCreate()
{
    Chart1->Series1.Clear();
}

void TForm1::FormResize()
{
    // WM_GETMINMAXINFO keeps the user's dragging at 350; a size set some other way is set back.
    RECT outer{};
    // A minimised window's rectangle is not its normal size, so it is left alone.
    if (Handle == nullptr || IsIconic(Handle) || !GetWindowRect(Handle, &outer)) {
        return;
    }
    // A frame set to 1208 x 400 from outside, for example, is set back to 1208 x 350, keeping the
    // width.
    if (outer.bottom - outer.top != outer_height) {
        SetWindowPos(Handle, nullptr, 0, 0, outer.right - outer.left, outer_height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TForm1::Open1Click()
{
    // The dialog starts in the program's folder at every open.
    OpenDialog1.InitialDir = program_folder();
    const std::optional<std::wstring> file_name = choose_file_(OpenDialog1);
    if (!file_name) {
        return;  // cancelled: the chart keeps what it shows
    }
    open_journal(std::filesystem::path(*file_name));
}

void TForm1::open_journal(const std::filesystem::path& file_or_plugins_folder)
{
    if (Chart1 == nullptr) return;
    // The session fills Series1 and Overlay1 from the file or folder.
    session_.open(file_or_plugins_folder, Chart1->Series1, Chart1->Overlay1);
    show_opened_journal();
}

void TForm1::open_at_start(const std::optional<std::filesystem::path>& file_or_plugins_folder)
{
    // Nothing is repainted or followed when open_at_start returns false.
    if (Chart1 != nullptr && session_.open_at_start(file_or_plugins_folder, Chart1->Series1, Chart1->Overlay1)) {
        show_opened_journal();
    }
}

void TForm1::show_opened_journal()
{
    InvalidateRect(Chart1->Handle(), nullptr, FALSE);
    // SetTimer with the same id replaces the running timer, so repeated opens keep one reload
    // timer.
    if (Handle != nullptr) SetTimer(Handle, ReloadTimer1, reload_timer_milliseconds, nullptr);
    // A hidden tachograph is not told the file; Tachograph1Click gives it the session's file when
    // it is shown.
    if (Form3 != nullptr && Form3->Handle != nullptr && IsWindowVisible(Form3->Handle)) {
        Form3->SetStatusFile(session_.status_file());
    }
}

void TForm1::ReloadTimer1Timer()
{
    // The chart is repainted only when follow returns true.
    if (Chart1 != nullptr && session_.follow(Chart1->Series1, Chart1->Overlay1, Chart1->chart())) {
        InvalidateRect(Chart1->Handle(), nullptr, FALSE);
    }
}

void TForm1::Exit1Click()
{
    // WM_CLOSE takes the default path to DestroyWindow and WM_DESTROY, which ends the program.
    if (Handle != nullptr) SendMessageW(Handle, WM_CLOSE, 0, 0);
}

void TForm1::Tachograph1Click()
{
    if (Form3 == nullptr) return;
    // The folder chooser is handed to the session, which decides whether to ask.
    Form3->SetStatusFile(session_.show_tachograph(choose_folder_));
    Form3->Show();
}

void TForm1::Dashboard1Click()
{
    if (Form4 != nullptr) Form4->Show();
}

void TForm1::About2Click()
{
    if (Form2 != nullptr) Form2->ShowModal();
}

void TForm1::Chart1MouseWheelUp()
{
    // Each notch up zooms to 110 percent, each notch down to 90 percent.
    Chart1->ZoomPercent(110);
}

void TForm1::Chart1MouseWheelDown()
{
    Chart1->ZoomPercent(90);
}

LRESULT TForm1::handle_message(HWND window, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_NCCREATE: Handle = window; break;
    case WM_GETMINMAXINFO: {
        // The frame can be dragged wider or narrower, never taller or shorter, also when
        // maximised.
        auto* limits = reinterpret_cast<MINMAXINFO*>(l);
        // All three heights are 350: minimum, maximum and maximised.
        limits->ptMinTrackSize.y = outer_height;
        limits->ptMaxTrackSize.y = outer_height;
        limits->ptMaxSize.y = outer_height;
        return 0;
    }
    case WM_SIZE:
        // The new client width is in the low word of l, the height in the high word.
        if (Chart1 != nullptr && w != SIZE_MINIMIZED) {
            MoveWindow(Chart1->Handle(), 0, 0, LOWORD(l), HIWORD(l), TRUE);  // the chart follows
        }
        // After a SetWindowPos from FormResize, WM_SIZE comes again, but the height then matches,
        // so it stops.
        FormResize();
        return 0;
    case WM_COMMAND:
        // Nothing of this object is touched after a handler: Exit1Click destroys the window.
        switch (LOWORD(w)) {
        case Open1: Open1Click(); return 0;
        case Exit1: Exit1Click(); return 0;
        case Tachograph1: Tachograph1Click(); return 0;
        case Dashboard1: Dashboard1Click(); return 0;
        case About2: About2Click(); return 0;
        default: break;
        }
        break;
    case WM_TIMER:
        if (w == ReloadTimer1) {
            ReloadTimer1Timer();
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
        // The main window has the focus: the wheel turns the chart wherever the mouse is.
        if (Chart1 != nullptr) Chart1->mouse_wheel(GET_WHEEL_DELTA_WPARAM(w));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);  // closing the main window ends the program
        return 0;
    // From here on, the handlers that test Handle do nothing.
    case WM_NCDESTROY: Handle = nullptr; break;
    default: break;
    }
    return DefWindowProcW(window, message, w, l);
}

}  // namespace orvane
