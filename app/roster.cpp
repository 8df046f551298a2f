// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "roster.h"

#include "forms.h"

namespace roster {

void addWindows(tk::Program &program)
{
    program.add(Form1, windows::form1Design());
    program.add(Form2, windows::form2Design());
    program.add(Form3, windows::form3Design());
    program.add(Form4, windows::form4Design());
    program.add(Form5, windows::form5Design());
}

void start(tk::Program &program)
{
    // Where Papyrus is missing, Linux Biolinum carries the labels: a flared
    // sans of the same spirit, narrow enough to keep every caption in its box.
    tk::substituteFont("Papyrus", "Linux Biolinum O");
    addWindows(program);
    program.start(Form1);
}

} // namespace roster
