// Prints the window-system platform that ui::EnsureQApplication chooses in this environment.
#include <ui/WinApp.h>

#include <QGuiApplication>

#include <cstdio>

int main() {
    ui::EnsureQApplication();
    std::printf("%s\n", qPrintable(QGuiApplication::platformName()));
    return 0;
}
