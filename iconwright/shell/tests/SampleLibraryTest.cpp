/*
 * Guards the sample symbol library that other tests start from: the stored copy must equal the
 * generated one byte for byte, and its content must be varied enough to exercise the editor. The
 * second test loads it through the CSymbolManager singleton, which it releases before and after so
 * that no symbols pass between tests.
 */
#include <set>

#include <gtest/gtest.h>

#include "sketchery/CSymbol.h"
#include "support/ShellFixture.h"

namespace {

// The copy kept in samples/ is what the generator writes.
TEST(SampleLibraryTest, KeptCopyMatchesTheGeneratorsOutput) {
    const std::string kept = shelltest::ReadAll(std::filesystem::path(ICONWRIGHT_SOURCE_DIR) /
                                                "samples/Resource/SymbolLibrary.xml");
    // Two empty strings would compare equal, so an empty kept copy has to fail first.
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(shelltest::ReadAll(shelltest::SampleLibrary()), kept);
}

TEST(SampleLibraryTest, HoldsEveryObjectKindGluePointsAndSeveralStates) {
    CSymbolManager::Release();
    CSymbolManager* library = CSymbolManager::Instance();
    library->SetFilePath(shelltest::SampleLibrary().parent_path().string() + "/");
    ASSERT_EQ(library->Load(), 1) << library->GetLastError();
    EXPECT_GE(library->GetSymbolCount(), 12);
    std::set<short> types;
    std::set<short> kinds;
    std::set<int> states;
    // Identifiers must run from 1 to the maximum without a gap, since a missing one stops the
    // test.
    for (unsigned id = 1; id <= library->GetMaxID(); ++id) {
        const CSymbol* symbol = library->FindSymbol(id);
        ASSERT_NE(symbol, nullptr) << id;
        types.insert(symbol->GetType());
        EXPECT_GT(symbol->GetGluePointNumber(), 0) << symbol->GetName();
        for (const auto& object : symbol->GetDrawList()) {
            kinds.insert(object->GetType());
            states.insert(object->GetState());
        }
    }
    EXPECT_GE(types.size(), 5u);
    EXPECT_EQ(kinds, (std::set<short>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_GE(states.size(), 3u);
    CSymbolManager::Release();
}

} // namespace
