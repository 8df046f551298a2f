// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// The result window of "o". It follows the design of the "x" window but is
// its own table: here Label2 plays again and Label3 ends the program, and
// "End Game?" is plain black rather than the system's button-text colour.

#include "forms.h"

#include "tk/program.h"

namespace windows {

namespace {

void Form_Load(tk::Window &self)
{
    self.label("Label1").setCaption("O WINS!");
}

void Label3_Click(tk::Window &self)
{
    self.program().End();
}

void Label2_Click(tk::Window &self)
{
    tk::Program &program = self.program();
    program.Show(Form1);
    program.Unload(Form3);
}

// Front first.
constexpr tk::ControlDesign kControls[] = {
    LabelRow{
        "Label3", "End Game?", 2520, 2280, 1815, 495, kBlack, Left, 14.25, kBold, &Label3_Click},
    LabelRow{
        "Label2", "Play Again?", 360, 2280, 1815, 495, kRed, Centre, 14.25, kBold, &Label2_Click},
    LabelRow{"Label1", "", 1200, 480, 2535, 735, kBlue, Left, 21.75, kBold},
};

constexpr tk::WindowDesign kForm3{
    .caption = "O Has Won!",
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
    // As on the "x" window: closing it does what "Play Again?" does.
    .onFrameClose = &Label2_Click,
};

} // namespace

const tk::WindowDesign &form3Design()
{
    return kForm3;
}

} // namespace windows
