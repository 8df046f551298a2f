// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// For tests and benchmarks: the Qt widgets behind the toolkit's windows.

#include "form.h"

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
