#include <ui/Display.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Sets (or with nullopt unsets) an environment variable for the test's scope, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* nameArg, std::optional<std::string> value) : name(nameArg) {
        if (const char* old = std::getenv(name))
            previous = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> previous;
};

struct DisplayCase {
    std::optional<std::string> platform, x11, wayland;
    bool hasDisplay;
};

TEST(DisplayTest, AnyPlatformOrDisplayInTheEnvironmentCounts) {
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

} // namespace
