// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// The fixture of the tests that play the whole program: each test function
// gets a fresh program, started as a player finds it.

#include "play.h"

#include <QObject>
#include <QTest>

#include <memory>

class ProgramTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<tk::Runtime> program;

private slots:
    void initTestCase() { driver::quietPlatform(); }
    void init() { QVERIFY(play::start(program)); }
    void cleanup() { play::stop(program); }
};
