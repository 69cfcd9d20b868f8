#pragma once
// The game's window on Windows: the frame enlarged by a whole factor, centred on black, drawn
// with GDI's StretchDIBits; resizable, with full screen on Alt+Enter and F11 (the window's keys,
// which never reach the game). The window procedure collects what the hand does as inputs, which
// the host takes between its waits.
#include <windows.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hosts/key_map.h"
#include "hosts/picture_layout.h"
#include "hosts/win32/win32_keys.h"

namespace pimu {

struct WindowInput {
  enum class Kind { Key, Text, Motion, Buttons, Close, Left, FocusLost, Resized };
  explicit WindowInput(Kind k) : kind(k) {}
  Kind kind;
  DeskKey key = DeskKey::Other;
  DeskModifiers mods;
  std::string text;  // Text: UTF-8
  int x = 0, y = 0;  // Motion: window pixels
  int buttons = 0;   // Buttons: bit 0 left, bit 1 right
};

class Win32Window {
 public:
  // scale 0 picks the largest factor whose window fits the desktop's work area; a larger one is
  // lowered to it. Throws std::runtime_error when no window can be opened.
  Win32Window(int scale, bool fullscreen);
  ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Shows a frame of kFrameWidth x kFrameHeight pixels (0xRRGGBB, which is GDI's own order).
  // Only the parts `changed` differ from the frame shown before and only they are drawn; all of
  // it is drawn when there are none.
  void Present(const std::vector<std::uint32_t>& frame, std::span<const PixelRect> changed = {});
  void ToggleFullScreen();
  void Hide();
  // Reads the messages that came; the inputs they gave wait in Inputs().
  void Pump();
  // Sleeps until a message comes or milliseconds have passed.
  void Wait(int milliseconds);
  std::deque<WindowInput>& Inputs() { return inputs_; }
  // The picture in window pixels; one screen pixel is Scale() window pixels.
  PixelRect PictureInWindow() const { return picture_; }
  int Scale() const { return picture_.w / kFrameWidth; }
  // Over the picture the game draws its own pointer; elsewhere (and after the end) Windows' one.
  void ShowSystemPointer(bool shown);
  void PlacePointer(int x, int y);
  void ErrorBox(const std::string& utf8Text);
  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  void Relayout();
  void Paint(HDC dc);
  // Draws a part of the frame (in frame pixels), enlarged where the picture lies.
  void DrawPart(HDC dc, PixelRect part);
  void Add(WindowInput input) { inputs_.push_back(std::move(input)); }

  HWND window_ = nullptr;
  std::vector<std::uint32_t> frame_;
  PixelRect picture_{0, 0, kFrameWidth, kFrameHeight};
  std::deque<WindowInput> inputs_;
  int buttons_ = 0;
  bool systemPointer_ = true;
  bool tracking_ = false;  // Windows tells when the pointer leaves
  bool fullScreen_ = false;
  WINDOWPLACEMENT windowed_{};
  TypedText typed_;
};

}  // namespace pimu
