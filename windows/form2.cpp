// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// The result window of "x": announces the win and leads back to the board
// or out of the program.

#include "forms.h"

#include "tk/program.h"

namespace windows {

namespace {

// The winner text is set here rather than in the design, so every fresh
// load of the window writes it again.
void Form_Load(tk::Window &self)
{
    self.label("Label1").setCaption(" X WINS!");
}

// The board was already reset by the win; showing it is all that is left.
void Label3_Click(tk::Window &self)
{
    tk::Program &program = self.program();
    program.Show(Form1);
    program.Unload(Form2);
}

void Label2_Click(tk::Window &self)
{
    self.program().End();
}

// Front first.
constexpr tk::ControlDesign kControls[] = {
    LabelRow{
        "Label3", "Play Again?", 360, 2280, 1815, 495, kRed, Left, 14.25, kBold, &Label3_Click},
    LabelRow{"Label2", "End Game?", 2520, 2280, 1815, 495, tk::kButtonText, Left, 14.25, kBold,
        &Label2_Click},
    LabelRow{"Label1", "", 1080, 600, 2535, 735, kBlue, Left, 24, kBold},
};

constexpr tk::WindowDesign kForm2{
    .caption = "X Has Won!",
    .tells = true,
    .clientWidth = 4680,
    .clientHeight = 3195,
    .left = 2775,
    .top = 2490,
    .picture = kSkyJpeg,
    .icon = kIcon,
    .labelFont = kLabelFont,
    .controls = kControls,
    .onLoad = &Form_Load,
    // The board is hidden behind this window and nothing else leads back to
    // it, so closing the window does what "Play Again?" does.
    .onFrameClose = &Label3_Click,
};

} // namespace

const tk::WindowDesign &form2Design()
{
    return kForm2;
}

} // namespace windows
