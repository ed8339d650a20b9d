#include "ide/RootMacro.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Any of the three root macros names the folder of the version written,
// in that version's own spelling; a version that defines another's name as
// its own variable keeps that one.
TEST(RootMacroTest, EachRootMacroIsWrittenInTheSpellingOfTheVersionItGoesInto)
{
    const auto none = [](const std::string&) { return std::optional<std::string>(); };
    const auto definesDelphi = [](const std::string& name) {
        return name == "DELPHI" ? std::optional<std::string>("C:\\D7") : std::nullopt;
    };
    const std::size_t d7 = 3, cb6 = 5, d2007 = 8, xe = 11;
    const struct {
        const char* Entry;
        const char* ForDelphi7;
        const char* ForCBuilder6;
        const char* ForDelphi2007;
    } rows[] = {
        {"$(DELPHI)\\Lib", "$(DELPHI)\\Lib", "$(BCB)\\Lib", "$(BDS)\\Lib"},
        {"$(BCB)\\Lib", "$(DELPHI)\\Lib", "$(BCB)\\Lib", "$(BDS)\\Lib"},
        {"$(bds)\\Lib", "$(DELPHI)\\Lib", "$(BCB)\\Lib", "$(bds)\\Lib"},  // its own, as it is
        {"$(BDSCOMMONDIR)\\Bpl", "$(BDSCOMMONDIR)\\Bpl", "$(BDSCOMMONDIR)\\Bpl", "$(BDSCOMMONDIR)\\Bpl"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Entry);
        const TRegistryText entry = TRegistryText::FromString(row.Entry);
        EXPECT_EQ(TRootSpelling(IdeVersions[d7], none).Spelled(entry).Text(), row.ForDelphi7);
        EXPECT_EQ(TRootSpelling(IdeVersions[cb6], none).Spelled(entry).Text(), row.ForCBuilder6);
        EXPECT_EQ(TRootSpelling(IdeVersions[d2007], none).Spelled(entry).Text(), row.ForDelphi2007);
        EXPECT_EQ(TRootSpelling(IdeVersions[xe], none).Spelled(entry).Text(), row.ForDelphi2007);
        EXPECT_EQ(WithCommonRoot(entry).Text(), TRootSpelling(IdeVersions[d7], none).Spelled(entry).Text());
    }
    // Delphi XE with a DELPHI of its own keeps it; the other names are still its root.
    const TRootSpelling own(IdeVersions[xe], definesDelphi);
    EXPECT_EQ(own.Spelled(TRegistryText::FromString("$(DELPHI)\\Lib")).Text(), "$(DELPHI)\\Lib");
    EXPECT_EQ(own.Spelled(TRegistryText::FromString("$(BCB)\\Lib")).Text(), "$(BDS)\\Lib");
    EXPECT_TRUE(own.NamesRoot("bds"));
    EXPECT_FALSE(own.NamesRoot("DELPHI"));
}

}  // namespace
