// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "tk/design.h"

#include <array>
#include <string_view>

// The program's five windows. Each exists once, and every handler reaches
// it by its name.
inline constexpr tk::WindowId Form1{1}; // the board, titled "Tarnwick"
inline constexpr tk::WindowId Form2{2}; // "X Has Won!", the result of a line of x
inline constexpr tk::WindowId Form3{3}; // "O Has Won!", the result of a line of o
inline constexpr tk::WindowId Form4{4}; // the instructions, titled "Form4"
inline constexpr tk::WindowId Form5{5}; // "Credits"

// What the controls are, by the names the designs give them (each window
// numbers its own, so Label3 of Form1 is not Label3 of Form2):
//
// Form1, the board
//   Image1, Image2    the X and O token sources, dragged onto the squares
//   Image3 to Image11 the nine squares, in kSquares below
//   Label1            the title "Tarnwick"
//   Label2, Label3    " End     Game" and "New Game", both clickable
//   Label4, Label5    "The Time Is :" and the clock that Timer1 renews
//   Line1 to Line4    the red frame; Line5 to Line8 the green grid
//   mnufile, mnuhelp  the menus: mnuexit; mnuinstructions, mnucredits
// Form2 and Form3, the results
//   Label1            " X WINS!" or "O WINS!", written by the Load handler
//   "Play Again?"     Label3 of Form2, Label2 of Form3
//   "End Game?"       Label2 of Form2, Label3 of Form3
// Form4, the instructions
//   Label1, Label2    the headings; Label3 the text of the instructions
//   Label4, Label5    "Back to    the game." and "To The Credits"
// Form5, the credits
//   Label1 to Label4  the heading, the author, the address, the invitation to write
//   Label5, Label6    "Back to the game" and "Instructions"

namespace windows {

// A square of the board: its control and the place a screen reader names.
struct Square {
    std::string_view name;
    std::string_view place;
};

// The nine squares in reading order: rows from the top, columns from the
// left. The bottom row runs Image11, Image10, Image9.
inline constexpr std::array<Square, 9> kSquares{{
    {"Image3", "Row 1, column 1"},
    {"Image4", "Row 1, column 2"},
    {"Image5", "Row 1, column 3"},
    {"Image6", "Row 2, column 1"},
    {"Image7", "Row 2, column 2"},
    {"Image8", "Row 2, column 3"},
    {"Image11", "Row 3, column 1"},
    {"Image10", "Row 3, column 2"},
    {"Image9", "Row 3, column 3"},
}};

// The square of that name; a name that is no square does not compile where
// it is asked for in a constant expression.
constexpr const Square &squareNamed(std::string_view name)
{
    for (const Square &square : kSquares) {
        if (square.name == name)
            return square;
    }
    throw "no such square";
}

const tk::WindowDesign &form1Design();
const tk::WindowDesign &form2Design();
const tk::WindowDesign &form3Design();
const tk::WindowDesign &form4Design();
const tk::WindowDesign &form5Design();

// The vocabulary of the design tables.
using tk::Colour;
using LabelRow = tk::LabelDesign;
using enum tk::Alignment;
using tk::kBold;
using tk::kRegular;

// The colours the designs name, as (red, green, blue).
inline constexpr Colour kBlack = Colour::rgb(0, 0, 0);
inline constexpr Colour kWhite = Colour::rgb(255, 255, 255);
inline constexpr Colour kRed = Colour::rgb(255, 0, 0);
inline constexpr Colour kDarkRed = Colour::rgb(192, 0, 0);
inline constexpr Colour kGreen = Colour::rgb(0, 128, 0);
inline constexpr Colour kLightGreen = Colour::rgb(128, 255, 128);
inline constexpr Colour kBlue = Colour::rgb(0, 0, 255);
inline constexpr Colour kDarkBlue = Colour::rgb(0, 0, 192);
inline constexpr Colour kPurple = Colour::rgb(128, 0, 128);

// Shared by every window.
inline constexpr std::string_view kSkyBitmap = ":/sky.bmp";
inline constexpr std::string_view kSkyJpeg = ":/sky.jpg";
inline constexpr std::string_view kIcon = ":/icon.png";
inline constexpr std::string_view kLabelFont = "Papyrus";

} // namespace windows
