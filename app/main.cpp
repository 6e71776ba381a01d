#include <QApplication>

#include "app/module1.h"

int main(int argc, char** argv) {
    // Qt wants the arguments; the program itself reads no command line.
    QApplication application(argc, argv);
    return Module1::Main();
}
