/*
 * Checks how the presence of a display is judged from QT_QPA_PLATFORM, DISPLAY and
 * WAYLAND_DISPLAY. Two tests change these variables in their own process through ScopedEnv and
 * call HasDisplay and RequireDisplay directly. The last one needs a fresh QApplication for each
 * environment, so it starts a helper program and reads the platform name that it prints.
 */
#include <testsupport/XvfbDisplay.h>
#include <ui/Display.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Sets (or with nullopt unsets) an environment variable for the test's scope, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* nameArg, std::optional<std::string> value) : name(nameArg) {
        // The old value is copied into a string, because changing the variable may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name))
            previous = old;
        // An empty string and nullopt differ here: the first sets the variable to nothing, the
        // second removes it.
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name;
    std::optional<std::string> previous;
};

struct DisplayCase {
    std::optional<std::string> platform, x11, wayland;
    bool hasDisplay;
};

TEST(DisplayTest, AnyPlatformOrDisplayInTheEnvironmentCounts) {
    // Variables set to empty strings count like missing ones, and each of the last three cases
    // shows that one variable alone is enough.
    const DisplayCase cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, false}, {"", "", "", false},
        {"offscreen", std::nullopt, std::nullopt, true},   {std::nullopt, ":0", std::nullopt, true},
        {std::nullopt, std::nullopt, "wayland-0", true},
    };
    for (const DisplayCase& c : cases) {
        ScopedEnv platform("QT_QPA_PLATFORM", c.platform), x11("DISPLAY", c.x11),
            wayland("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(ui::HasDisplay(), c.hasDisplay);
    }
}

TEST(DisplayTest, WithoutADisplayOneLineSaysHowToRunWithoutOne) {
    std::ostringstream err;
    {
        ScopedEnv platform("QT_QPA_PLATFORM", std::nullopt), x11("DISPLAY", std::nullopt),
            wayland("WAYLAND_DISPLAY", std::nullopt);
        EXPECT_FALSE(ui::RequireDisplay("prog", "set QT_QPA_PLATFORM=offscreen to run it invisibly", err));
    }
    EXPECT_EQ(err.str(), "prog: needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set; set "
                         "QT_QPA_PLATFORM=offscreen to run it invisibly\n");
    std::ostringstream none;
    ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    EXPECT_TRUE(ui::RequireDisplay("prog", "anything", none));
    EXPECT_EQ(none.str(), "");
}

// The platform a fresh program's QApplication runs on, started with `environment` (env(1) arguments).
std::string platformWith(const std::string& environment) {
    // The helper is expected beside the running test program, so the working directory does not
    // matter.
    std::string probe =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ui_platform_probe").string();
    // The three variables are removed before the given ones are added, so the tester's own session
    // has no influence. Error output is dropped, which leaves only the platform name.
    std::FILE* pipe = popen(
        ("env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY " + environment + " " + probe + " 2>/dev/null")
            .c_str(),
        "r");
    std::string output;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    pclose(pipe);
    return output;
}

TEST(DisplayTest, WindowsGoOffscreenOnlyWhenThereIsNoDisplayAtAll) {
    // The server has to stay up while the helper connects to it, so it is held for the whole test.
    testsupport::XvfbDisplay x11;
    ASSERT_FALSE(x11.Name().empty()) << "Xvfb did not start";
    EXPECT_EQ(platformWith("DISPLAY=" + x11.Name()), "xcb\n");
    // A platform named outright wins over a display that could be used.
    EXPECT_EQ(platformWith("QT_QPA_PLATFORM=offscreen DISPLAY=" + x11.Name()), "offscreen\n");
    EXPECT_EQ(platformWith(""), "offscreen\n");
}

} // namespace
