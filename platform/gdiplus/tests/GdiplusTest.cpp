/*
 * Checks that each start-up has its own token and life, and that refused start-ups give none.
 */
#include <gdiplus/Gdiplus.h>

#include <gtest/gtest.h>

TEST(GdiplusTest, StartupGivesATokenThatShutdownEnds) {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::ULONG_PTR a = 0, b = 0;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&a, &input, nullptr), Gdiplus::Ok);
    ASSERT_EQ(Gdiplus::GdiplusStartup(&b, &input, nullptr), Gdiplus::Ok);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Gdiplus::GdiplusIsStarted(a));
    // Ending `a` twice must not touch `b`: each token is erased by its own value, with no shared
    // count of start-ups.
    Gdiplus::GdiplusShutdown(a);
    Gdiplus::GdiplusShutdown(a); // a repeated shut-down does nothing
    EXPECT_FALSE(Gdiplus::GdiplusIsStarted(a));
    EXPECT_TRUE(Gdiplus::GdiplusIsStarted(b));
    Gdiplus::GdiplusShutdown(b);
}

TEST(GdiplusTest, BadStartupsAreRefused) {
    Gdiplus::GdiplusStartupInput input;
    EXPECT_EQ(Gdiplus::GdiplusStartup(nullptr, &input, nullptr), Gdiplus::InvalidParameter);
    Gdiplus::ULONG_PTR token = 0;
    input.GdiplusVersion = 2;
    EXPECT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::UnsupportedGdiplusVersion);
    // The version is checked before a token is written, so the caller's zero stays.
    EXPECT_EQ(token, 0u);
}
