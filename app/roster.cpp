// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "roster.h"

#include "forms.h"

namespace roster {

// The roster is filled before start below, so every window is already in the runtime when Form1,
// the start-up window, is started.
void addWindows(tk::Runtime &runtime)
{
    runtime.add(Form1, windows::form1Design());
    runtime.add(Form2, windows::form2Design());
    runtime.add(Form3, windows::form3Design());
    runtime.add(Form4, windows::form4Design());
    runtime.add(Form5, windows::form5Design());
}

void start(tk::Runtime &runtime)
{
    addWindows(runtime);
    runtime.start(Form1);
}

} // namespace roster
