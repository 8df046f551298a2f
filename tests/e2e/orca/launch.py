# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT

"""Runs Debian's Orca as its own command does, with two changes so that it
lives beside the other Orcas on the machine: it neither refuses to start
while another Orca of the user runs nor takes the process name "orca", by
which that Orca's --replace would kill it. Arguments are Orca's own."""

import importlib.machinery
import sys
import types

loader = importlib.machinery.SourceFileLoader("orca_command", "/usr/bin/orca")
command = types.ModuleType(loader.name)
command.__file__ = loader.path
loader.exec_module(command)
command.otherOrcas = lambda: []
command.setProcessName = lambda name: None
sys.argv[0] = "orca"
sys.exit(command.main())
