#pragma once

#include "diffhound_resources/DiffhoundResources.h"
#include "testsupport/TempFolder.h"

#include <ui/Resources.h>
#include <ui/ScriptedPrompter.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

// The dialog's tests: the application and Diffhound's resources once, a temporary folder and a scripted
// prompter each.
class DialogFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ui::EnsureQApplication();
        ui::AddResourceModule(DiffhoundResources());
    }

    testsupport::TempFolder dir;
    ui::ScriptedPrompter prompter;
};
