// Loads the built libraries into a host that does not contain them otherwise.
#include <gtest/gtest.h>
#include <ui/Resources.h>

#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace {

// The libraries lie in ../lib beside this test program's bin folder.
std::string builtLibrary(const char* name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "lib" / name)
        .string();
}

TEST(ExtensionModuleTest, DialogModuleAddsItsResourcesWhenLoadedAndRemovesThemWhenUnloaded) {
    // The starting point: were the dialog already part of this program, finding it after dlopen
    // would prove nothing.
    EXPECT_EQ(ui::FindDialogTemplate(9000), nullptr);
    void* handle = dlopen(builtLibrary("libpatchwatch-ui.so.1").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    const ui::DialogTemplate* tip = ui::FindDialogTemplate(9000);
    // Valid only until dlclose, which takes the template away.
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->caption, "Zentrilo AutoUpdate");
    EXPECT_NE(dlsym(handle, "PatchwatchRunUpdateTip"), nullptr);
    ASSERT_EQ(dlclose(handle), 0);
    EXPECT_EQ(ui::FindDialogTemplate(9000), nullptr);
}

TEST(ExtensionModuleTest, CheckerLibraryLoadsNoDialogUntilTheTipIsShown) {
    void* handle = dlopen(builtLibrary("libpatchwatch.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    EXPECT_EQ(ui::FindDialogTemplate(9000), nullptr);
    // RTLD_NOLOAD loads nothing and returns a handle only for a library already in the process, so
    // null shows that the checker library did not bring the dialog module with it.
    EXPECT_EQ(dlopen("libpatchwatch-ui.so.1", RTLD_NOW | RTLD_NOLOAD), nullptr);
    ASSERT_EQ(dlclose(handle), 0);
}

} // namespace
