// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// The yardstick for bench/run.sh: the least a Qt Widgets program can be
// that shows what the board window shows first, one fixed 391 x 335 client
// area painted with the sky picture at its natural size. Whatever the game
// costs beyond this is the game's own.
//
// With --clock it also keeps a one-second clock in a label, so that the
// idle figure can be set against a program that does the same periodic work.
// With --text it also shows a menu bar and one bold title in the labels'
// font from the start, so that start-up and memory can be set against a
// program that pays for fonts as the game must. With --letter it shows only
// one letter in that font: the least that any text on screen costs.

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QResource>
#include <QTime>
#include <QTimer>
#include <QWidget>

namespace {

class SkyWindow final : public QWidget {
public:
    SkyWindow()
        : m_sky(QStringLiteral(":/sky.bmp"))
    {
        setWindowTitle(QStringLiteral("tarnwick-baseline"));
        setFixedSize(391, 335);
        // The game follows every pointer motion over its surface; tracking
        // here too makes both programs receive the same motion events.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_sky);
    }

private:
    QPixmap m_sky;
};

// The labels' face is not the system's: the game carries it in its
// resources and adds it to the font database at start. The bare window's
// texts are drawn in that face too, read where it lies in the program as
// the game reads it; without it they would fall back to a system face, and
// the yardstick would not pay what the game's captions and clock pay.
QFont labelsFont(int pixels)
{
    static const bool added = [] {
        // Stored uncompressed, so the bytes lie in the program as they are.
        const QResource face(QStringLiteral(":/fonts/LinBiolinum_RB.otf"));
        return face.isValid()
            && QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                   reinterpret_cast<const char *>(face.data()), face.size()))
            >= 0;
    }();
    if (!added)
        qFatal("tarnwick_bench_baseline: the labels' face is not in the resources");
    // Asked for as the game asks: the design's family only where the system
    // has it.
    static const QStringList families = QFontDatabase::hasFamily(QStringLiteral("Papyrus"))
        ? QStringList{QStringLiteral("Papyrus"), QStringLiteral("Linux Biolinum O")}
        : QStringList{QStringLiteral("Linux Biolinum O")};
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef Q_OS_LINUX
    // As in the game: with no session bus, D-Bus would try to launch one
    // (fork, then dbus-launch where it is installed) just to ask about a
    // global menu bar and accessibility. The yardstick would then pay for a
    // daemon that the game never starts, and its start-up would depend on
    // whether dbus-launch is on the machine.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#endif
    QApplication application(argc, argv);
    SkyWindow window;
    // Clear of the game's windows, so both can share one screen.
    window.move(600, 400);

    if (application.arguments().contains(QStringLiteral("--clock"))) {
        auto *clock = new QLabel(&window);
        clock->setFont(labelsFont(13)); // the game's clock: 9.75 points, bold
        clock->setGeometry(112, 312, 89, 17);
        auto *timer = new QTimer(&window);
        QObject::connect(timer, &QTimer::timeout, clock,
            [clock] { clock->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); });
        timer->start(1000);
    }

    const bool text = application.arguments().contains(QStringLiteral("--text"));
    if (text) {
        auto *menus = new QMenuBar(&window);
        menus->setNativeMenuBar(false);
        menus->addMenu(QStringLiteral("&File"));
        menus->addMenu(QStringLiteral("&Help"));
        menus->setGeometry(0, 0, 391, menus->sizeHint().height());
    }
    if (text || application.arguments().contains(QStringLiteral("--letter"))) {
        auto *title = new QLabel(text ? QStringLiteral("Tarnwick") : QStringLiteral("X"), &window);
        title->setFont(labelsFont(29));
        title->setGeometry(8, 20, 265, 41);
    }

    window.show();
    return application.exec();
}
