// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// Window designs as data: one row per control, positions and sizes in twips
// (1440 to the inch, 15 to a pixel at 96 dots per inch), colours as
// (red, green, blue) or a system role, texts exactly as they are shown.
// Nothing here depends on the windowing library.

#include <memory>
#include <span>
#include <string_view>
#include <variant>

namespace tk {

class Window;
class Image;
class WindowData;

// Names one window of the program. The roster gives each window its id.
enum class WindowId : int {};

// Every event handler runs with the window that raised the event.
using Handler = void (*)(Window &self);
// A drop passes the control under the pointer and the dragged control; the
// drop position is not passed because nothing uses it.
using DropHandler = void (*)(Window &self, Image &target, Image &dragged);

struct Colour {
    enum class Role { None, ButtonText, WindowBackground };
    int red = 0;
    int green = 0;
    int blue = 0;
    Role role = Role::None;

    static constexpr Colour rgb(int r, int g, int b) { return {r, g, b, Role::None}; }
    static constexpr Colour system(Role role) { return {0, 0, 0, role}; }
};

inline constexpr Colour kButtonText = Colour::system(Colour::Role::ButtonText);

enum class Alignment { Left, Centre };
enum class BorderStyle { None, FixedSingle };
enum class DragMode { Manual, Automatic };

inline constexpr int kRegular = 400;
inline constexpr int kBold = 700;

// A label: transparent, no border, wraps at spaces inside its fixed box and
// cuts off what does not fit. A click anywhere inside the box is its click.
struct LabelDesign {
    std::string_view name;
    std::string_view caption;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    Colour foreColour = kButtonText;
    Alignment alignment = Alignment::Left;
    double fontSize = 8.25; // points
    int fontWeight = kRegular;
    Handler onClick = nullptr;
};

// An image. Pictures are resource paths; an empty path is no picture.
struct ImageDesign {
    std::string_view name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string_view picture;
    // Off: the picture keeps its natural size and the control fits itself
    // to it, keeping its top-left corner. On: the picture fills the box.
    bool stretch = false;
    BorderStyle borderStyle = BorderStyle::None;
    DragMode dragMode = DragMode::Manual;
    std::string_view dragIcon;
    std::string_view tag;
    DropHandler onDragDrop = nullptr;
    // What a screen reader calls the image. One that takes drops adds what
    // it holds: its Tag in capitals, or "empty".
    std::string_view accessibleName;
    // What a screen reader adds when the image has the focus: for one that
    // can be dragged, how the keyboard moves it. The toolkit puts the last
    // move and whose turn it is before it.
    std::string_view accessibleDescription;
};

// A straight line between two points, `width` pixels wide. It is a drawing
// only: the pointer over it is over the window's bare surface.
struct LineDesign {
    std::string_view name;
    Colour colour;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int width = 1; // pixels
};

// Ticks every `interval` milliseconds from the window's load until its
// unload, visible or hidden.
struct TimerDesign {
    std::string_view name;
    int interval = 0;
    Handler onTimer = nullptr;
};

using ControlDesign = std::variant<TimerDesign, LabelDesign, ImageDesign, LineDesign>;

struct MenuItemDesign {
    std::string_view name;
    std::string_view caption; // "&" marks the access key
    Handler onClick = nullptr;
};

struct MenuDesign {
    std::string_view name;
    std::string_view caption;
    std::span<const MenuItemDesign> items;
};

struct WindowDesign {
    std::string_view caption;
    // What a screen reader calls the window, where that differs from its
    // caption; empty: the caption.
    std::string_view accessibleName;
    // What a screen reader adds on the window, beyond what it shows.
    std::string_view accessibleDescription;
    // A window that only tells something: screen readers are told it is an
    // alert, and read its texts as it opens.
    bool tells = false;
    int clientWidth = 0;
    int clientHeight = 0;
    // Where the client area's top-left corner goes when the window is built.
    int left = 0;
    int top = 0;
    BorderStyle borderStyle = BorderStyle::FixedSingle;
    bool minButton = false;
    bool maxButton = false;
    std::string_view picture; // the background, drawn at its natural size
    std::string_view icon;
    // The family every label of the window asks for; where it is not
    // installed the toolkit falls back to a face of its own choosing.
    std::string_view labelFont;
    std::span<const ControlDesign> controls; // front first
    std::span<const MenuDesign> menus;
    Handler onLoad = nullptr;
    Handler onMouseMove = nullptr;
    // What closing the window from its frame does; without it the window is
    // unloaded.
    Handler onFrameClose = nullptr;
    // Builds what the window's handlers keep with one loaded window; it is
    // built after the controls, before the Load handler, and dropped with
    // the window.
    std::unique_ptr<WindowData> (*makeData)(Window &window) = nullptr;
};

// The one place where twips become pixels (device-independent, so that a
// high-density screen scales the whole design).
constexpr int twipsToPixels(int twips)
{
    return (2 * twips + 15) / 30;
}

} // namespace tk
