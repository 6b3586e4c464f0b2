#include <QApplication>

#include "CTermbenchApp.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    CTermbenchApp app;
    return app.Run();
}
