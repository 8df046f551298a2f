// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// The instructions window: one long text, a link to the credits and a way
// back to the game. It never unloads itself; its links only hide it, and a
// close from the frame only unloads it, so the next Show builds it afresh.

#include "forms.h"

#include "tk/program.h"

namespace windows {

namespace {

// Seven pieces, one after the other; the runs of spaces between the
// paragraphs are part of the text and are kept as they are.
// clang-format off
constexpr std::string_view kInstructions =
    "This is a two player game. The first person to start, picks which letter he will use and drags his or her letter of choice to one of the boxes inside the red square. Then the next player, who's letter is the opposite from the first player's, drags his or her letter into a box."
    "            " // twelve spaces
    "The object of the game is to get three same letters in a row, which can be arranged horizontally, vertically, and diagonally. When the object of the game is reached, a window will pop up, tell you who has won, and gives you an option to play again or end the game."
    "                       " // twenty-three spaces
    "If the squares in the red box have all filled up and there isn't a winner, then the game is over and a stalemate is reached. When a this happens, click the "
    "\"new game\""
    " button and the squares in the red box will be ready to continue a new game.";
// clang-format on
static_assert(kInstructions.size() == 818);

// Back to the game hides this window only: the board may be hidden behind a
// result window, and must stay so.
void Label4_Click(tk::Window &self)
{
    self.program().Hide(Form4);
}

void Label5_Click(tk::Window &self)
{
    tk::Program &program = self.program();
    program.Hide(Form4);
    program.Show(Form5);
}

// Front first: the two links lie over the bottom strip of the text.
constexpr tk::ControlDesign kControls[] = {
    LabelRow{"Label5", "To The Credits", 4200, 4800, 1335, 615, kWhite, Centre, 9.75, kBold,
        &Label5_Click},
    LabelRow{"Label4", "Back to    the game.", 2880, 4800, 1095, 615, kDarkBlue, Centre, 9.75,
        kBold, &Label4_Click},
    LabelRow{"Label3", kInstructions, 240, 960, 5895, 3855, tk::kButtonText, Left, 9.75, kRegular},
    LabelRow{
        "Label2", "How to play Tarnwick", 1920, 600, 2535, 255, kDarkRed, Centre, 9.75, kRegular},
    LabelRow{"Label1", "Tarnwick Instructions", 1320, 120, 3855, 375, kGreen, Centre, 14.25, kBold},
};

constexpr tk::WindowDesign kForm4{
    .caption = "Form4",
    // The caption stays the design's; a screen reader hears what the window is.
    .accessibleName = "Tarnwick instructions",
    // The text teaches the mouse; the keys are told to screen readers alone.
    .accessibleDescription
    = "From the keyboard: Tab moves between the squares, the tokens and "
      "the buttons, Space picks up a token, the arrows carry it, Space "
      "puts it down, and Escape puts it back or closes a window like this one.",
    .tells = true,
    .clientWidth = 6465,
    .clientHeight = 5580,
    .left = 1845,
    .top = 1425,
    .picture = kSkyJpeg,
    .icon = kIcon,
    .labelFont = kLabelFont,
    .controls = kControls,
};

} // namespace

const tk::WindowDesign &form4Design()
{
    return kForm4;
}

} // namespace windows
