// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "runtime.h"

namespace roster {

// Puts the five windows into `runtime`.
void addWindows(tk::Runtime &runtime);

// Everything main does before the event loop: the roster, and the start-up
// window loaded and shown.
void start(tk::Runtime &runtime);

} // namespace roster
