/*
 * Prompts go to the prompter last set, or to a built-in Qt one when none is; SetPrompter hands
 * back the old one for restoring.
 */
#include "ui/Prompter.h"

#include "QtPrompter.h"

namespace ui {

namespace {

Prompter*& current() {
    static Prompter* p = nullptr;
    return p;
}

} // namespace

Prompter& GetPrompter() {
    static QtPrompter qtPrompter;
    return current() ? *current() : qtPrompter;
}

Prompter* SetPrompter(Prompter* prompter) {
    Prompter* old = current();
    current() = prompter;
    return old;
}

} // namespace ui
