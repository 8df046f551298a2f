// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

namespace display {

// Where no display can be reached, Qt ends the program through qFatal: an
// abort, a core dump and a page about platform plugins, for what is only a
// missing or refused display. Called first thing in main, before the
// QApplication exists, this makes that one plain line on stderr and exit
// status 1: at once where nothing in the environment or on the command line
// names a display, and otherwise when Qt fails to connect while the
// QApplication is constructed. What Qt and the libraries under it print
// during that construction is held back until the display is open, then
// shown as usual.
void refuseWithoutDisplay(int argc, char *argv[]);

} // namespace display
