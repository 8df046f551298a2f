// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "tk/design.h"

// The program's five windows. Each exists once, and every handler reaches
// it by its name.
inline constexpr tk::WindowId Form1{1}; // the board
inline constexpr tk::WindowId Form2{2}; // X has won
inline constexpr tk::WindowId Form3{3}; // O has won
inline constexpr tk::WindowId Form4{4}; // instructions
inline constexpr tk::WindowId Form5{5}; // credits

namespace windows {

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
