// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// The credits window: who made the game and where to write. Like the
// instructions window it only ever hides itself.

#include "forms.h"

#include "tk/program.h"

namespace windows {

namespace {

void Label5_Click(tk::Window &self)
{
    self.program().Hide(Form5);
}

void Label6_Click(tk::Window &self)
{
    tk::Program &program = self.program();
    program.Hide(Form5);
    program.Show(Form4);
}

// Front first: both links lie over the bottom of the request for mail.
constexpr tk::ControlDesign kControls[] = {
    LabelRow{
        "Label6", "Instructions", 3000, 2880, 1335, 375, kWhite, Left, 11.25, kBold, &Label6_Click},
    LabelRow{"Label5", "Back to the game", 1440, 2640, 1095, 735, kDarkBlue, Left, 11.25, kBold,
        &Label5_Click},
    LabelRow{"Label4",
        "Please Email me if you have any suggestions about improving the game, ideas for "
        "another game, or whatever comments you may want to make. ",
        120, 1680, 4575, 1215, tk::kButtonText, Left, 9.75, kBold},
    LabelRow{"Label3", "Email: corvel@example.com", 240, 1080, 4095, 495, tk::kButtonText, Left,
        14.25, kBold},
    LabelRow{"Label2", "Made by Corvel. ", 1320, 600, 2295, 495, kBlue, Left, 14.25, kBold},
    LabelRow{
        "Label1", "Tarnwick Credits", 240, 120, 4215, 495, tk::kButtonText, Centre, 14.25, kBold},
};

constexpr tk::WindowDesign kForm5{
    .caption = "Credits",
    .tells = true,
    .clientWidth = 4680,
    .clientHeight = 3465,
    .left = 2805,
    .top = 2160,
    .picture = kSkyJpeg,
    .icon = kIcon,
    .labelFont = kLabelFont,
    .controls = kControls,
};

} // namespace

const tk::WindowDesign &form5Design()
{
    return kForm5;
}

} // namespace windows
