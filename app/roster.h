// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "program.h"

namespace roster {

// Puts the five windows into `program`.
void addWindows(tk::Program &program);

// Everything main does before the event loop: fonts, the roster, and the
// start-up window loaded and shown.
void start(tk::Program &program);

} // namespace roster
