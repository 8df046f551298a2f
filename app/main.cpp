#include "roster.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    tk::Program program;
    roster::start(program);
    return application.exec();
}
