// The window class and procedure of windows that each stand for one C++ object: the object is
// given as CreateWindowExW's last argument, kept with the window from WM_NCCREATE on, and every
// message goes to its handle_message. Messages before WM_NCCREATE, or after the object let go of
// the window, get the default handling.
#pragma once

#include <windows.h>

#include "resource_ids.h"

namespace orvane {

template <typename Object>
LRESULT CALLBACK object_window_procedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_NCCREATE) {
        auto* object = static_cast<Object*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    }
    auto* object = reinterpret_cast<Object*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (object == nullptr) {
        return DefWindowProcW(window, message, w, l);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);  // the object may outlive its window
    }
    return object->handle_message(window, message, w, l);
}

// Registers the window class name, whose windows stand for objects of Object, with the program's
// icon (none in a program without it, such as a test). Registering it again fails harmlessly: true
// then too.
template <typename Object>
bool register_object_class(HINSTANCE instance, const wchar_t* name, HBRUSH background, UINT style = 0)
{
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = style;
    window_class.lpfnWndProc = object_window_procedure<Object>;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(ORVANE_VIEWER_ICON));
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = background;
    window_class.lpszClassName = name;
    return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace orvane
