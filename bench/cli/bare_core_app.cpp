// The references for the command line's start-up time: a Qt program that does nothing, and the
// same linked with Qt's widgets as the program is (bare_linked_app), so that the figure shows
// what loading those libraries costs a verb.
#include <QCoreApplication>

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    return 0;
}
