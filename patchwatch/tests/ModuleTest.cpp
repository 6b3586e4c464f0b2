// Loads the built libpatchwatch.so into a host that does not contain it otherwise.
#include <gtest/gtest.h>
#include <ui/Resources.h>

#include <dlfcn.h>
#include <filesystem>

namespace {

TEST(ExtensionModuleTest, LibraryAddsItsResourcesWhenLoadedAndRemovesThemWhenUnloaded) {
    // The library lies in ../lib beside this test program's bin folder.
    auto library = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "lib" /
                   "libpatchwatch.so";
    EXPECT_EQ(ui::FindDialogTemplate(9000), nullptr);
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    const ui::DialogTemplate* tip = ui::FindDialogTemplate(9000);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->caption, "Zentrilo AutoUpdate");
    ASSERT_EQ(dlclose(handle), 0);
    EXPECT_EQ(ui::FindDialogTemplate(9000), nullptr);
}

} // namespace
