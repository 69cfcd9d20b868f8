/*
 * Opens one Win32 window, turns its messages into a queue of WindowInput values and draws the
 * game's frame into it with GDI. Pump dispatches messages on the calling thread, so Procedure,
 * Handle and the host share inputs_, picture_ and frame_ without a lock. Relayout decides where
 * the enlarged picture lies, and Paint, DrawPart and Scale all work from that rectangle. Present
 * draws at once and keeps a copy of the frame, from which a later WM_PAINT can restore the window
 * without the host.
 */
#include "hosts/win32/win32_window.h"

#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "hosts/win32/win32_keys.h"

namespace pimu {
namespace {

constexpr const wchar_t* kClassName = L"PimuWindow";
constexpr const wchar_t* kTitle = L"Pimu \u2013 Vier in einer Reihe";
constexpr const wchar_t* kErrorTitle = L"Pimu \u2013 Fehler";
constexpr int kIconResource = 1;  // packaging/windows/pimu.rc
constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kFullScreenStyle = WS_POPUP;

// Asks for the length first, then converts into a string of that size. The byte count is passed
// explicitly, so no terminating null is counted; an empty text gives size 0 and an empty result.
std::wstring Wide(const std::string& utf8) {
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
  return text;
}

// The window size whose inside holds the picture at scale.
SIZE WindowSizeFor(int scale) {
  RECT r{0, 0, kFrameWidth * scale, kFrameHeight * scale};
  ::AdjustWindowRectEx(&r, kWindowedStyle, FALSE, 0);
  // The rectangle has grown outwards from 0,0, so left and top are negative now and the size is
  // the difference.
  return {r.right - r.left, r.bottom - r.top};
}

// Tries the next factor until it no longer fits: if 3 fits and 4 is too tall, the result is 3.
// Factor 1 is never tested, so it is the result even on a desktop too small for it.
int LargestScaleOnDesktop() {
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int scale = 1;
  while (true) {
    SIZE next = WindowSizeFor(scale + 1);
    if (next.cx > work.right - work.left || next.cy > work.bottom - work.top) return scale;
    ++scale;
  }
}

// Both buttons held give 3; the Shift and Ctrl flags in the same word are dropped.
int ButtonsOf(WPARAM w) {
  return ((w & MK_LBUTTON) ? 1 : 0) | ((w & MK_RBUTTON) ? 2 : 0);
}

}  // namespace

Win32Window::Win32Window(int scale, bool fullscreen) {
  // GetWindowPlacement needs the length filled in before ToggleFullScreen calls it.
  windowed_.length = sizeof windowed_;
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &Win32Window::Procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
  windowClass.hIconSm = windowClass.hIcon;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kClassName;
  ::RegisterClassExW(&windowClass);

  const int largest = LargestScaleOnDesktop();
  if (scale == 0) scale = largest;
  if (scale > largest) scale = largest;
  const SIZE size = WindowSizeFor(scale);
  // Messages reach Procedure before this call returns; `this` travels along so that WM_NCCREATE
  // can tie the window to its object.
  window_ = ::CreateWindowExW(0, kClassName, kTitle, kWindowedStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              size.cx, size.cy, nullptr, nullptr, instance, this);
  if (!window_) {
    throw std::runtime_error("kein Fenster (ohne Anzeige: pimu --headless)");
  }
  ::ShowWindow(window_, SW_SHOWNORMAL);
  // Only after the window is shown as a normal one, so that the placement saved for the way back
  // is the windowed one.
  if (fullscreen) ToggleFullScreen();
  Relayout();
  ::UpdateWindow(window_);
}

Win32Window::~Win32Window() {
  // DestroyWindow still sends messages to Procedure, which is fine here because the members
  // outlive the destructor's body. It must run on the thread that made the window.
  if (window_) ::DestroyWindow(window_);
}

LRESULT CALLBACK Win32Window::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(l);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    // Handle uses window_ for messages that come while CreateWindowExW is still running.
    static_cast<Win32Window*>(create->lpCreateParams)->window_ = window;
  }
  auto* self = reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // A few messages come even before WM_NCCREATE, when no object is stored yet.
  if (!self) return ::DefWindowProcW(window, message, w, l);
  return self->Handle(message, w, l);
}

LRESULT Win32Window::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CLOSE:
      // Returning 0 keeps Windows from destroying the window; the host decides when it ends.
      Add(WindowInput(WindowInput::Kind::Close));
      return 0;
    case WM_SIZE:
      Relayout();
      Add(WindowInput(WindowInput::Kind::Resized));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // Paint covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint also marks the area as drawn; without it WM_PAINT would come again and again.
      HDC dc = ::BeginPaint(window_, &paint);
      Paint(dc);
      ::EndPaint(window_, &paint);
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      WindowInput input(WindowInput::Kind::Key);
      input.key = DeskKeyOfVirtualKey(w);
      input.mods = HeldModifiers();
      if (input.key != DeskKey::Other) Add(input);
      // F10 and Alt would open the window's menu, Alt+F4 closes it as everywhere.
      if (message == WM_SYSKEYDOWN && w == VK_F4) break;
      return 0;
    }
    case WM_SYSCHAR:
      return 0;  // no beep for Alt+Enter
    case WM_CHAR: {
      WindowInput input(WindowInput::Kind::Text);
      // U+1F600 comes as D83D, which gives no text and so no input, then as DE00, which completes
      // it. The first byte is compared as unsigned because the bytes of an umlaut would be
      // negative in a signed char and be dropped.
      input.text = typed_.Add(static_cast<wchar_t>(w));
      // Keys that type control characters are the desk keys above.
      if (!input.text.empty() && static_cast<unsigned char>(input.text[0]) >= 0x20) Add(input);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (!tracking_) {
        // A request is good for one WM_MOUSELEAVE, so the first motion after it asks anew. If the
        // call fails, tracking_ stays false and the next motion tries again.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window_, 0};
        tracking_ = ::TrackMouseEvent(&track);
      }
      WindowInput input(WindowInput::Kind::Motion);
      // The signed macros matter while the mouse is captured: 5 pixels left of the window must be
      // -5, not 65531.
      input.x = GET_X_LPARAM(l);
      input.y = GET_Y_LPARAM(l);
      Add(input);
      return 0;
    }
    case WM_MOUSELEAVE:
      tracking_ = false;
      Add(WindowInput(WindowInput::Kind::Left));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
      // Held while down, so a button let go outside the window is still seen.
      const int buttons = ButtonsOf(w);
      // Capture lasts from the first button down to the last one up: left, then right, then left
      // let go, then right let go gives 1, 3, 2, 0, with capture taken at 1 and released at 0.
      if (buttons != 0 && buttons_ == 0) ::SetCapture(window_);
      if (buttons == 0 && buttons_ != 0) ::ReleaseCapture();
      buttons_ = buttons;
      WindowInput input(WindowInput::Kind::Buttons);
      input.buttons = buttons;
      Add(input);
      return 0;
    }
    case WM_KILLFOCUS:
      Add(WindowInput(WindowInput::Kind::FocusLost));
      return 0;
    case WM_SETCURSOR:
      // Only the inside of the window hides the pointer; the borders fall through to Windows,
      // which shows its resize arrows there.
      if (LOWORD(l) == HTCLIENT && !systemPointer_) {
        ::SetCursor(nullptr);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, w, l);
}

void Win32Window::Relayout() {
  RECT client{};
  ::GetClientRect(window_, &client);
  const int w = client.right - client.left, h = client.bottom - client.top;
  picture_ = PictureRect(w, h, FittingScale(w, h));
  ::InvalidateRect(window_, nullptr, FALSE);
}

void Win32Window::Paint(HDC dc) {
  RECT client{};
  ::GetClientRect(window_, &client);
  // The upper and lower bars take the full width, the side bars just the picture's height, so none
  // overlap. For a 640x400 picture at 180,150 in a 1000x700 window, the upper bar ends at y 150
  // and the right one begins at x 820.
  HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  // The bars around the picture.
  const RECT bars[] = {
      {client.left, client.top, client.right, picture_.y},
      {client.left, picture_.y + picture_.h, client.right, client.bottom},
      {client.left, picture_.y, picture_.x, picture_.y + picture_.h},
      {picture_.x + picture_.w, picture_.y, client.right, picture_.y + picture_.h},
  };
  for (const RECT& bar : bars) {
    if (bar.right > bar.left && bar.bottom > bar.top) ::FillRect(dc, &bar, black);
  }
  // Before the first Present frame_ is empty, and DrawPart would read past its end.
  if (frame_.size() != static_cast<std::size_t>(kFrameWidth) * kFrameHeight) return;
  DrawPart(dc, PixelRect{0, 0, kFrameWidth, kFrameHeight});
}

void Win32Window::DrawPart(HDC dc, PixelRect part) {
  // The bitmap handed over is the part's rows alone, drawn whole in height: where GDI counts a
  // source's first row from (the top or the bottom) then makes no difference.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  // The full frame width, even for a narrow part: it tells GDI how far apart the rows lie, while
  // part.x picks the columns.
  info.bmiHeader.biWidth = kFrameWidth;
  info.bmiHeader.biHeight = -part.h;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const int scale = Scale();
  // For a part with y 10 and h 5, the bitmap begins at frame row 10 and is 5 rows high, hence
  // source row 0 below.
  const std::uint32_t* rows = frame_.data() + static_cast<std::size_t>(part.y) * kFrameWidth;
  ::SetStretchBltMode(dc, COLORONCOLOR);
  ::StretchDIBits(dc, picture_.x + part.x * scale, picture_.y + part.y * scale, part.w * scale,
                  part.h * scale, part.x, 0, part.w, part.h, rows, &info, DIB_RGB_COLORS, SRCCOPY);
}

void Win32Window::Present(const std::vector<std::uint32_t>& frame,
                          std::span<const PixelRect> changed) {
  HDC dc = ::GetDC(window_);
  // The first call has nothing to compare with, so the size test sends it to the full drawing even
  // if parts are given.
  if (!changed.empty() && frame_.size() == frame.size()) {
    for (const PixelRect& part : changed) {
      for (int y = part.y; y < part.y + part.h; ++y) {
        // Parts are not clipped: each must lie inside the frame.
        const std::size_t row = static_cast<std::size_t>(y) * kFrameWidth + part.x;
        std::copy_n(frame.begin() + row, part.w, frame_.begin() + row);
      }
      DrawPart(dc, part);
    }
  } else {
    // Stored before Paint, which draws from frame_.
    frame_ = frame;
    Paint(dc);
    // All of the window is drawn; a part drawn alone leaves what Windows asked for to its paint.
    ::ValidateRect(window_, nullptr);
  }
  ::ReleaseDC(window_, dc);
}

void Win32Window::ToggleFullScreen() {
  if (!fullScreen_) {
    ::GetWindowPlacement(window_, &windowed_);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    ::SetWindowLongPtrW(window_, GWL_STYLE, kFullScreenStyle | WS_VISIBLE);
    // The whole monitor, not its work area, so the taskbar is covered too.
    const RECT& r = monitor.rcMonitor;
    ::SetWindowPos(window_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  } else {
    ::SetWindowLongPtrW(window_, GWL_STYLE, kWindowedStyle | WS_VISIBLE);
    ::SetWindowPlacement(window_, &windowed_);
    ::SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  }
  fullScreen_ = !fullScreen_;
  // The size changes above may already have come through Handle as WM_SIZE, leaving Resized inputs
  // in the queue; this call makes picture_ right in any case before the caller reads it.
  Relayout();
}

void Win32Window::Hide() {
  ::ShowWindow(window_, SW_HIDE);
}

void Win32Window::Pump() {
  // TranslateMessage is what makes WM_CHAR out of key presses; without it no Text input would
  // come.
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// Negative times become 0, since -1 as a DWORD would mean waiting forever. Messages are left in
// the queue, so Pump has to follow.
void Win32Window::Wait(int milliseconds) {
  ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::max(milliseconds, 0)),
                                QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void Win32Window::ShowSystemPointer(bool shown) {
  if (systemPointer_ == shown) return;
  // Set before the pointer is moved, because WM_SETCURSOR reads it.
  systemPointer_ = shown;
  POINT at;
  ::GetCursorPos(&at);
  ::SetCursorPos(at.x, at.y);  // asks the window for its pointer again
}

void Win32Window::PlacePointer(int x, int y) {
  // Takes the same window pixels that Motion reports; Windows wants screen coordinates.
  POINT at{x, y};
  ::ClientToScreen(window_, &at);
  ::SetCursorPos(at.x, at.y);
}

// Blocks until the box is closed. Its own message loop still reaches Procedure, so inputs can
// gather meanwhile; KeepShown clears them afterwards.
void Win32Window::ErrorBox(const std::string& utf8Text) {
  ::MessageBoxW(window_, Wide(utf8Text).c_str(), kErrorTitle, MB_OK | MB_ICONERROR);
}

}  // namespace pimu
