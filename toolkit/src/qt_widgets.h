// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// For tests and benchmarks: the Qt widgets behind the toolkit's windows.

#include "form.h"
#include "image_control.h"
#include "label_control.h"
#include "line_control.h"
#include "runtime.h"
#include "surface.h"

namespace tk::qt {

inline Form *widget(Window *window)
{
    return static_cast<Form *>(window);
}

inline QWidget *control(Window *window, std::string_view name)
{
    return window ? widget(window)->control(name) : nullptr;
}

} // namespace tk::qt
