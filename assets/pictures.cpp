// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// Deliberately empty: a static library needs one source of its own. The
// pictures are compiled in by qt_add_resources in CMakeLists.txt.
