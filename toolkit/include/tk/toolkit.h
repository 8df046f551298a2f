// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// What the window units see of the toolkit: windows reached by id, their
// controls reached by name, and the five window operations. No Qt here.

#include "tk/design.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tk {

class Program;

// A loaded picture. Controls that show one picture share the object, so
// its handle names it: equal for shared pictures, 0 for no picture.
class Picture;
using PictureRef = std::shared_ptr<const Picture>;
using PictureHandle = std::uint32_t;

class Image {
public:
    virtual std::string_view name() const = 0;
    virtual PictureRef picture() const = 0;
    // Shows that very picture object; with stretch off the control fits its
    // size to the picture.
    virtual void setPicture(PictureRef picture) = 0;
    virtual PictureHandle pictureHandle() const = 0;
    virtual std::string tag() const = 0;
    virtual void setTag(std::string_view tag) = 0;
    virtual bool enabled() const = 0;
    // A disabled image takes no pointer input, so it cannot be dragged.
    virtual void setEnabled(bool enabled) = 0;

protected:
    ~Image() = default;
};

class Label {
public:
    virtual std::string_view name() const = 0;
    virtual std::string caption() const = 0;
    virtual void setCaption(std::string_view caption) = 0;

protected:
    ~Label() = default;
};

// What a window unit keeps with one loaded window of its own (see
// WindowDesign::makeData).
class WindowData {
public:
    virtual ~WindowData() = default;
};

class Window {
public:
    virtual Program &program() const = 0;
    virtual WindowId id() const = 0;
    // Controls by their design names; asking for a name the design lacks is
    // a programming error.
    virtual Image &image(std::string_view name) const = 0;
    virtual Label &label(std::string_view name) const = 0;
    // What the design's makeData built; nullptr where it has none.
    virtual WindowData *data() const = 0;
    // Words for a screen reader on what the last move here brought about,
    // heard with that move: where the focus comes back to a token, or,
    // where this window goes away first, as the window shown meanwhile
    // opens. The next move or a fresh load forgets them.
    virtual void tellScreenReader(std::string_view words) = 0;

protected:
    ~Window() = default;
};

// The current time of day as text, without a date, in a form that fits the
// clock label it is meant for on one line.
std::string timeOfDay(const Label &clock);

} // namespace tk
