// The reference for the command line's start-up time: a Qt program that does nothing.
#include <QCoreApplication>

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    return 0;
}
